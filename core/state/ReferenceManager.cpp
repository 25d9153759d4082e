/*
 * Turns engine objects into one-byte ids and back, so that a state record can name an object in a
 * single value. Each lookup tries the shared global tables first; objects and game objects then
 * fall back to the tables of one scene's manager, while materials and textures stop there. The
 * scene managers sit in a registry keyed by scene handle, and a lookup that needs a missing
 * manager finds or creates it on the way. The record functions at the end only join these lookups
 * to a writer or reader. Failures are logged and give id 0 or null, so a record keeps its layout
 * even when a reference can't be resolved.
 */
#include "core/state/ReferenceManager.h"

#include <memory>
#include <string>

#include "core/managers/ManagerRoot.h"
#include "core/utility/ArrayExtensions.h"
#include "core/utility/GameObjectExtensions.h"
#include "core/utility/GameObjectUtility.h"
#include "core/utility/TextFormat.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"

namespace CorvaneCore::LegacyManagers {

using State::ReferenceId;
using Utility::FormatText;

namespace {
engine::Ref<Reference::GlobalReferences> g_globalReferences;
ReferenceManager::GlobalReferencesLoader g_loader;

void ArgumentNull(std::string_view argument) {
    engine::Logger::Error(FormatText(ReferenceManager::ARGUMENT_NULL_ERROR_FORMAT, {argument}));
}
void IdZero(std::string_view kind) {
    engine::Logger::Error(FormatText(ReferenceManager::CAN_NOT_GET_WITH_ID_ZERO_ERROR_FORMAT, {kind}));
}
// With kind "texture" and what "Sky" the line reads "texture: 'Sky' was not found". Like the two
// helpers above it only logs; the caller still has to return 0 or null itself.
void NotFound(std::string_view kind, std::string_view what) {
    engine::Logger::Error(FormatText(ReferenceManager::NOT_FOUND_ERROR_FORMAT, {kind, what}));
}
}  // namespace

// ---------------------------------------------------------------- global tables

Reference::GlobalReferences* ReferenceManager::GlobalReferences() {
    // Tested on each call, so the tables are fetched again once the reference has become empty,
    // either through SetGlobalReferencesLoader or because the asset is gone.
    if (!g_globalReferences) {
        Reference::GlobalReferences* loaded =
            g_loader ? g_loader(GLOBAL_REFERENCES_RESOURCES_PATH)
                     : engine::Resources::Load<Reference::GlobalReferences>(GLOBAL_REFERENCES_RESOURCES_PATH);
        if (!loaded) {
            // No asset: empty tables, owned by the runtime like any loaded asset.
            auto fresh = std::make_unique<Reference::GlobalReferences>();
            fresh->name = "GlobalReferences";
            // The raw pointer has to be taken before the move below, which leaves fresh empty.
            loaded = fresh.get();
            engine::Runtime::Get().Own(std::move(fresh));
        }
        g_globalReferences = loaded;
    }
    return g_globalReferences.Get();
}

void ReferenceManager::SetGlobalReferencesLoader(GlobalReferencesLoader loader) {
    g_loader = std::move(loader);
    // Without this reset, tables that are already cached would keep being served and the new
    // loader would not be asked.
    g_globalReferences.Reset();
}

// ---------------------------------------------------------------- writing

ReferenceId ReferenceManager::GetId(const engine::Object* obj) {
    if (!obj) {
        ArgumentNull("obj");
        return 0;
    }
    ReferenceId id = 0;
    if (GlobalReferences()->TryGetId(obj, id)) return id;
    return GetLocalId(obj);
}

ReferenceId ReferenceManager::GetLocalId(const engine::Object* obj) {
    // A plain object carries no scene to ask for, so the active scene's tables are used. The id is
    // only meaningful to a reader whose context or scene argument leads to that same scene.
    ReferenceManager* manager = GetInstance(engine::Scenes::Active());
    return manager ? manager->GetLocalIdInternal(obj) : 0;
}

ReferenceId ReferenceManager::GetId(const engine::GameObject* gameObject) {
    if (!gameObject) {
        ArgumentNull("gameObject");
        return 0;
    }
    ReferenceId id = 0;
    if (GlobalReferences()->TryGetId(gameObject, id)) return id;
    return GetLocalId(gameObject);
}

ReferenceId ReferenceManager::GetLocalId(const engine::GameObject* gameObject) {
    // A null game object gives 0 here without an error line; GetId has already reported it when
    // the call came from there.
    ReferenceManager* manager = gameObject ? GetInstance(gameObject->GetScene()) : nullptr;
    return manager ? manager->GetLocalIdInternal(gameObject) : 0;
}

ReferenceId ReferenceManager::GetMaterialId(const engine::Object* material) {
    if (!material) {
        ArgumentNull(MATERIAL_NAME);
        return 0;
    }
    ReferenceId id = 0;
    if (GlobalReferences()->TryGetMaterialId(material, id)) return id;
    // There is no local table to fall back to, so a material missing from the global table is
    // written as 0 and reads back as null.
    NotFound(MATERIAL_NAME, material->name);
    return 0;
}

ReferenceId ReferenceManager::GetTextureId(const engine::Object* texture) {
    if (!texture) {
        ArgumentNull(TEXTURE_NAME);
        return 0;
    }
    ReferenceId id = 0;
    if (GlobalReferences()->TryGetTextureId(texture, id)) return id;
    NotFound(TEXTURE_NAME, texture->name);
    return 0;
}

// ---------------------------------------------------------------- reading

engine::Scene* ReferenceManager::SceneOf(const engine::Object* object) {
    if (auto* go = dynamic_cast<const engine::GameObject*>(object)) return go->GetScene();
    if (auto* component = dynamic_cast<const engine::Component*>(object))
        return component->GetGameObject() ? component->GetGameObject()->GetScene() : nullptr;
    return nullptr;
}

engine::Object* ReferenceManager::GetObject(ReferenceId id, const engine::Object* context) {
    // A null context is refused before the id is looked at, so even a global id, which needs no
    // scene, gives null here.
    if (!context) {
        ArgumentNull("context");
        return nullptr;
    }
    return GetObject(id, SceneOf(context));
}

engine::Object* ReferenceManager::GetObject(ReferenceId id, engine::Scene* scene) {
    if (id == 0) {
        IdZero(OBJECT_NAME);
        return nullptr;
    }
    engine::Object* obj = nullptr;
    // A negative id the global table doesn't know also goes on to the local lookup, where the
    // range check rejects it and logs the error.
    if (GlobalReferences()->TryGet(id, obj)) return obj;
    return GetLocalObject(id, scene);
}

engine::Object* ReferenceManager::GetLocalObject(ReferenceId id, engine::Scene* scene) {
    // This may create the scene's manager. A new one has empty tables, so the lookup then ends in
    // the error for an unknown local id.
    ReferenceManager* manager = GetInstance(scene);
    return manager ? manager->GetLocalObjectInternal(id) : nullptr;
}

engine::GameObject* ReferenceManager::GetGameObject(ReferenceId id, const engine::Object* context) {
    if (!context) {
        ArgumentNull("context");
        return nullptr;
    }
    return GetGameObject(id, SceneOf(context));
}

engine::GameObject* ReferenceManager::GetGameObject(ReferenceId id, engine::Scene* scene) {
    if (id == 0) {
        IdZero(GAME_OBJECT_NAME);
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    if (GlobalReferences()->TryGet(id, go)) return go;
    return GetLocalGameObject(id, scene);
}

engine::GameObject* ReferenceManager::GetLocalGameObject(ReferenceId id, engine::Scene* scene) {
    ReferenceManager* manager = GetInstance(scene);
    return manager ? manager->GetLocalGameObjectInternal(id) : nullptr;
}

engine::Object* ReferenceManager::GetMaterial(ReferenceId id) {
    if (id == 0) {
        IdZero(MATERIAL_NAME);
        return nullptr;
    }
    engine::Object* material = nullptr;
    if (GlobalReferences()->TryGetMaterial(id, material)) return material;
    NotFound(MATERIAL_NAME, std::to_string(id));
    return nullptr;
}

engine::Object* ReferenceManager::GetTexture(ReferenceId id) {
    if (id == 0) {
        IdZero(TEXTURE_NAME);
        return nullptr;
    }
    engine::Object* texture = nullptr;
    if (GlobalReferences()->TryGetTexture(id, texture)) return texture;
    NotFound(TEXTURE_NAME, std::to_string(id));
    return nullptr;
}

// ---------------------------------------------------------------- registry

std::unordered_map<int, engine::Ref<ReferenceManager>>& ReferenceManager::Instances() {
    // Entries are not erased when a scene goes away; Registered decides whether one still counts,
    // and EnsureExistence or Start overwrites a stale one.
    static std::unordered_map<int, engine::Ref<ReferenceManager>> instances;
    return instances;
}

ReferenceManager* ReferenceManager::Registered(const engine::Scene* scene) {
    if (!scene) return nullptr;
    auto& map = Instances();
    // Uses find rather than the index operator, so asking about a scene doesn't add an empty entry
    // for it.
    auto it = map.find(scene->Handle());
    if (it == map.end()) return nullptr;
    ReferenceManager* manager = it->second.Get();
    // A handle of an earlier run may be reused by a new scene; only a manager that still lives in it counts.
    if (!manager || !manager->GetGameObject() || manager->GetGameObject()->GetScene() != scene) return nullptr;
    return manager;
}

bool ReferenceManager::HasInstance(const engine::Scene* scene) { return Registered(scene) != nullptr; }

void ReferenceManager::EnsureExistence(engine::Scene* scene) {
    if (!scene || HasInstance(scene)) return;
    ReferenceManager* manager = nullptr;
    for (ReferenceManager* found : GameObjectUtility::FindComponentsInScene<ReferenceManager>(scene)) {
        // Skips managers already on their way out, such as a duplicate that Start has just told to
        // destroy itself. Among the rest the first one found wins.
        if (!found->IsDestroyRequested()) {
            manager = found;
            break;
        }
    }
    if (!manager) manager = engine::GameObject::Create("ReferenceManager", scene)->AddComponent<ReferenceManager>();
    // Registering here means that the manager's own Start finds itself in the registry and changes
    // nothing.
    Instances()[scene->Handle()] = manager;
    manager->Initialize();
}

ReferenceManager* ReferenceManager::GetInstance(engine::Scene* scene) {
    EnsureExistence(scene);
    return Registered(scene);
}

ReferenceManager* ReferenceManager::GetInstance(const engine::Object* sender) {
    if (!sender) {
        engine::Logger::Error("sender may not be null");
        return nullptr;
    }
    return GetInstance(SceneOf(sender));
}

// There are three cases: no valid manager is registered, so this one takes the place; another one
// is, so this one goes; or this one was already registered by an earlier lookup, and nothing is
// left to do.
void ReferenceManager::Start() {
    engine::Scene* scene = GetGameObject()->GetScene();
    ReferenceManager* registered = Registered(scene);
    if (!registered) {
        Instances()[scene->Handle()] = this;
        Initialize();
    } else if (registered != this) {
        if (!gameObjects.empty() || !objects.empty())
            engine::Logger::Error("Multiple Reference Managers in scene. This is CRITICAL!");
        else engine::Logger::Warning("Multiple Reference Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void ReferenceManager::Initialize() {
    // The scene root belongs to the active scene; a manager of another loaded scene stays where it is, so it
    // remains part of (and dies with) its own scene.
    if (Utility::GameObjectExtensions::IsPartOfActiveScene(GetGameObject()))
        GetTransform()->SetParent(ManagerRoot::SceneRoot(), true);
}

// ---------------------------------------------------------------- records

void ReferenceManager::Write(State::IWriter& writer, const engine::Object* engineObject) {
    // One signed byte is written whatever the outcome, 0 for a null or unknown object. Records
    // have no tags, so skipping the byte would shift every value after it.
    writer.Write(static_cast<int8_t>(GetId(engineObject)));
}
void ReferenceManager::Write(State::IWriter& writer, const engine::GameObject* gameObject) {
    writer.Write(static_cast<int8_t>(GetId(gameObject)));
}
void ReferenceManager::WriteMaterial(State::IWriter& writer, const engine::Object* material) {
    writer.Write(static_cast<int8_t>(GetMaterialId(material)));
}
void ReferenceManager::WriteTexture(State::IWriter& writer, const engine::Object* texture) {
    writer.Write(static_cast<int8_t>(GetTextureId(texture)));
}

engine::Object* ReferenceManager::ReadObject(State::IReader& reader, const engine::Object* context) {
    // The byte is read before the context is checked, so a null context still leaves the reader at
    // the next value.
    ReferenceId id = reader.ReadSByte();
    return GetObject(id, context);
}
engine::Object* ReferenceManager::ReadObject(State::IReader& reader, engine::Scene* scene) {
    ReferenceId id = reader.ReadSByte();
    return GetObject(id, scene);
}
engine::GameObject* ReferenceManager::ReadGameObject(State::IReader& reader, const engine::Object* context) {
    ReferenceId id = reader.ReadSByte();
    return GetGameObject(id, context);
}
engine::GameObject* ReferenceManager::ReadGameObject(State::IReader& reader, engine::Scene* scene) {
    ReferenceId id = reader.ReadSByte();
    return GetGameObject(id, scene);
}
engine::Object* ReferenceManager::ReadMaterial(State::IReader& reader) { return GetMaterial(reader.ReadSByte()); }
engine::Object* ReferenceManager::ReadTexture(State::IReader& reader) { return GetTexture(reader.ReadSByte()); }

// ---------------------------------------------------------------- local tables

ReferenceId ReferenceManager::IndexToId(int index) {
    // Index 126 gives 127, the largest signed byte. Index 127 would need 128, which wraps to -128
    // and would read back as global position 127 (the bitwise NOT of -128), so it is refused.
    if (index < 0 || index > 126) {
        engine::Logger::Error("Index " + std::to_string(index) + " is not within id range");
        return 0;
    }
    return static_cast<ReferenceId>(index + 1);
}

ReferenceId ReferenceManager::GetLocalIdInternal(const engine::Object* obj) const {
    // A linear search that returns the first match: an object listed at positions 2 and 5 is
    // written as id 3, and either id reads back the same object.
    const int index = Utility::ArrayExtensions::IndexOf(objects, obj);
    if (index < 0) {
        NotFound(OBJECT_NAME, obj ? obj->name : std::string("null"));
        return 0;
    }
    return IndexToId(index);
}

ReferenceId ReferenceManager::GetLocalIdInternal(const engine::GameObject* gameObject) const {
    const int index = Utility::ArrayExtensions::IndexOf(gameObjects, gameObject);
    if (index < 0) {
        NotFound(OBJECT_NAME, gameObject ? gameObject->name : std::string("null"));
        return 0;
    }
    return IndexToId(index);
}

engine::Object* ReferenceManager::GetLocalObjectInternal(ReferenceId id) const {
    if (id == 0) {
        IdZero(OBJECT_NAME);
        return nullptr;
    }
    // With three entries, ids 1 to 3 map to positions 0 to 2, while 4 and any negative id fall
    // through to the error. An empty slot within the range returns null without an error line.
    if (id >= 1 && id <= static_cast<int>(objects.size())) return objects[static_cast<size_t>(id - 1)].Get();
    engine::Logger::Error(FormatText(CAN_NOT_GET_LOCAL_WITH_ID_ERROR_FORMAT, {OBJECT_NAME, std::to_string(id)}));
    return nullptr;
}

engine::GameObject* ReferenceManager::GetLocalGameObjectInternal(ReferenceId id) const {
    if (id == 0) {
        IdZero(GAME_OBJECT_NAME);
        return nullptr;
    }
    if (id >= 1 && id <= static_cast<int>(gameObjects.size())) return gameObjects[static_cast<size_t>(id - 1)].Get();
    engine::Logger::Error(FormatText(CAN_NOT_GET_LOCAL_WITH_ID_ERROR_FORMAT, {GAME_OBJECT_NAME, std::to_string(id)}));
    return nullptr;
}

// An id is just a position in one of these two tables, so reordering them or removing an entry
// changes what the ids in existing records refer to. Appending keeps the old ids valid.
void ReferenceManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ReferenceManager, Behaviour>("ReferenceManager")
        .Field("gameObjects", &ReferenceManager::gameObjects)
        .Field("objects", &ReferenceManager::objects);
}

}  // namespace CorvaneCore::LegacyManagers
