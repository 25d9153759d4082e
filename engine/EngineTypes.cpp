#include "engine/EngineTypes.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // The value kinds data can name by type (build metadata, value stores).
    registry.Primitive<bool>("bool", PrimitiveKind::Bool);
    registry.Primitive<char>("char", PrimitiveKind::Char);
    registry.Primitive<std::string>("string", PrimitiveKind::String);
    registry.Primitive<int8_t>("int8", PrimitiveKind::Int8);
    registry.Primitive<uint8_t>("uint8", PrimitiveKind::UInt8);
    registry.Primitive<int16_t>("int16", PrimitiveKind::Int16);
    registry.Primitive<uint16_t>("uint16", PrimitiveKind::UInt16);
    registry.Primitive<int32_t>("int32", PrimitiveKind::Int32);
    registry.Primitive<uint32_t>("uint32", PrimitiveKind::UInt32);
    registry.Primitive<int64_t>("int64", PrimitiveKind::Int64);
    registry.Primitive<uint64_t>("uint64", PrimitiveKind::UInt64);
    registry.Primitive<float>("float32", PrimitiveKind::Float32);
    registry.Primitive<double>("float64", PrimitiveKind::Float64);

    // The scene object types are registered here rather than next to each class: the registry is built on them,
    // so engine/core stays below it.
    registry.Register<Object>("Object");
    registry.Register<GameObject, Object>("GameObject").Method("SetActive", &GameObject::SetActive);
    registry.Register<Component, Object>("Component");
    registry.Register<Transform, Component>("Transform");
    registry.Register<Behaviour, Component>("Behaviour").Method("SetEnabled", &Behaviour::SetEnabled);
    Resources::RegisterTypes(registry);
    // Bases and the transform are never made by name: every object has exactly one transform.
    for (const char* name : {"Object", "Component", "Transform", "Behaviour"}) {
        auto* info = const_cast<TypeInfo*>(registry.TryFind(name));
        info->createComponent = nullptr;
        info->createObject = nullptr;
    }
}

}  // namespace engine
