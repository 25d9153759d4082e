#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Reflection {

// The invoke targets that scene data fills (a target object and a published method name).
void RegisterReflectionTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Reflection
