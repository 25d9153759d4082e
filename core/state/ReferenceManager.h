#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/state/GlobalReferences.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/state/ReferenceId.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::LegacyManagers {

// Turns engine objects into one-byte ids for state records and back. One manager per scene holds that scene's
// local tables; GlobalReferences holds the tables shared by all scenes, and is searched first. Materials and
// textures only have global tables. Failures are error lines with id 0 or null; nothing throws.
class ReferenceManager : public engine::Behaviour {
public:
    // The id lookups below share the name; keep the component's own accessor visible.
    using engine::Component::GetGameObject;

    static constexpr std::string_view GLOBAL_REFERENCES_RESOURCES_PATH = "Reference/Global";
    static constexpr std::string_view OBJECTS_NULL_ERROR = "objects is null";
    static constexpr std::string_view GAME_OBJECTS_NULL_ERROR = "gameobjects is null";
    static constexpr std::string_view NOT_FOUND_ERROR_FORMAT = "{0}: '{1}' was not found";
    static constexpr std::string_view ARGUMENT_NULL_ERROR_FORMAT = "argument '{0}' may not be null";
    static constexpr std::string_view CAN_NOT_GET_WITH_ID_ZERO_ERROR_FORMAT = "can not get {0} with id: 0";
    static constexpr std::string_view CAN_NOT_GET_LOCAL_WITH_ID_ERROR_FORMAT = "can not get local {0} with id: {1}";
    static constexpr std::string_view OBJECT_NAME = "object";
    static constexpr std::string_view GAME_OBJECT_NAME = "game object";
    static constexpr std::string_view MATERIAL_NAME = "material";
    static constexpr std::string_view TEXTURE_NAME = "texture";

    // The scene's tables, filled by its data. Position i has the id i + 1 (1..127).
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::vector<engine::Ref<engine::Object>> objects;

    // The global tables: loaded once from the built-in resource "Reference/Global" (or through the loader a test
    // installed), or empty ones when there is none. Kept until the asset is destroyed.
    static Reference::GlobalReferences* GlobalReferences();
    // Replaces the read of the built-in resource (tests); null restores it. Installing one forgets the tables
    // loaded so far.
    using GlobalReferencesLoader = std::function<Reference::GlobalReferences*(std::string_view path)>;
    static void SetGlobalReferencesLoader(GlobalReferencesLoader loader);

    // Writing: global id first, else the local id (objects in the active scene's tables, scene objects in
    // their own scene's tables).
    static State::ReferenceId GetId(const engine::Object* obj);
    static State::ReferenceId GetId(const engine::GameObject* gameObject);
    static State::ReferenceId GetLocalId(const engine::Object* obj);
    static State::ReferenceId GetLocalId(const engine::GameObject* gameObject);
    static State::ReferenceId GetMaterialId(const engine::Object* material);
    static State::ReferenceId GetTextureId(const engine::Object* texture);

    // Reading: the global table for negative ids, else the local table of the context's scene (a component or
    // scene object) or of the given scene.
    static engine::Object* GetObject(State::ReferenceId id, const engine::Object* context);
    static engine::Object* GetObject(State::ReferenceId id, engine::Scene* scene);
    static engine::GameObject* GetGameObject(State::ReferenceId id, const engine::Object* context);
    static engine::GameObject* GetGameObject(State::ReferenceId id, engine::Scene* scene);
    static engine::Object* GetLocalObject(State::ReferenceId id, engine::Scene* scene);
    static engine::GameObject* GetLocalGameObject(State::ReferenceId id, engine::Scene* scene);
    static engine::Object* GetMaterial(State::ReferenceId id);
    static engine::Object* GetTexture(State::ReferenceId id);

    // The scene's manager, found or made (as "ReferenceManager" under "Managers (Scene)") and registered.
    static ReferenceManager* GetInstance(engine::Scene* scene);
    static ReferenceManager* GetInstance(const engine::Object* sender);
    static bool HasInstance(const engine::Scene* scene);
    static void EnsureExistence(engine::Scene* scene);
    // Scene handle to its registered manager.
    static std::unordered_map<int, engine::Ref<ReferenceManager>>& Instances();

    static void Write(State::IWriter& writer, const engine::Object* engineObject);
    static void Write(State::IWriter& writer, const engine::GameObject* gameObject);
    static void WriteMaterial(State::IWriter& writer, const engine::Object* material);
    static void WriteTexture(State::IWriter& writer, const engine::Object* texture);
    static engine::Object* ReadObject(State::IReader& reader, const engine::Object* context);
    static engine::Object* ReadObject(State::IReader& reader, engine::Scene* scene);
    static engine::GameObject* ReadGameObject(State::IReader& reader, const engine::Object* context);
    static engine::GameObject* ReadGameObject(State::IReader& reader, engine::Scene* scene);
    static engine::Object* ReadMaterial(State::IReader& reader);
    static engine::Object* ReadTexture(State::IReader& reader);

    // Local ids: position + 1 for 0..126, else the error "Index {0} is not within id range" and 0.
    static State::ReferenceId IndexToId(int index);
    static int IdToIndex(State::ReferenceId id) { return static_cast<int>(id) - 1; }

    // Hangs the manager under its scene's "Managers (Scene)" root, keeping its world placement.
    void Initialize();
    State::ReferenceId GetLocalIdInternal(const engine::Object* obj) const;
    State::ReferenceId GetLocalIdInternal(const engine::GameObject* gameObject) const;
    engine::Object* GetLocalObjectInternal(State::ReferenceId id) const;
    engine::GameObject* GetLocalGameObjectInternal(State::ReferenceId id) const;

    // One registry per scene: a later manager of the same scene removes itself (its object stays), warning, or
    // logging a CRITICAL error when its own tables hold references that are now unreachable.
    void Start() override;

private:
    static ReferenceManager* Registered(const engine::Scene* scene);
    static engine::Scene* SceneOf(const engine::Object* object);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::LegacyManagers
