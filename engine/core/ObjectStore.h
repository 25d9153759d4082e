#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scene;

// The runtime's objects: who owns them, their instance ids and creation order, and every way they go (deferred
// destroys, delayed ones, and destroys at once, which wait for the engine walk in progress). docs/engine.md,
// Teardown, tells the rules this keeps.
class ObjectStore {
public:
    // Loops of destroy calls that keep destroying more objects end after this many rounds.
    static constexpr int MAX_DESTROY_ROUNDS = 64;

    explicit ObjectStore(Runtime& runtime) : runtime_(runtime) {}
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // A new root object of `scene` (null: the active scene, else the persistent one). A scene being unloaded gets
    // none: the object goes to a live scene, with a warning line.
    GameObject* NewGameObject(std::string_view name, Scene* scene);
    void Own(std::unique_ptr<Object> object);
    void RequestDestroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    // Destroys a scene object's tree now, with its destroy calls or (a scene that cannot be built) without.
    void DestroyGameObjectNow(GameObject* object, bool runCallbacks);
    // The end of the frame's destroys: the delayed ones that are due, then the deferred ones.
    void ProcessDestroys();
    // Frees every object still owned (shutdown, after the scenes were emptied).
    void Clear() { owned_.clear(); }

    int NextCreationOrder() { return ++lastCreationOrder_; }

    // Engine walks (EngineWalk): while one is in progress, DestroyImmediate takes objects out at once and frees
    // them when the outermost walk ends.
    void BeginWalk() { ++walkDepth_; }
    void EndWalk();
    bool InWalk() const { return walkDepth_ > 0; }
    // Forgets the walks in progress (a runtime shut down from inside its own calls); what they hold goes with it.
    void AbandonWalks() { walkDepth_ = 0; }

private:
    // Takes an object (a scene object with its whole tree) out at once: it reads as destroy-requested, lookups and
    // the engine's calls skip it, and its tree is fixed until it is freed.
    void TakeOut(Object* object);
    // Frees what DestroyImmediate took out, with the destroy calls, until no more is asked for.
    void RunTeardowns();
    void DestroyOne(Object* object);

    Runtime& runtime_;
    int lastCreationOrder_ = 0;
    std::unordered_map<int, std::unique_ptr<Object>> owned_;
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<Ref<Object>> destroyQueue_;
    // What DestroyImmediate took out while an engine walk (or a teardown) was in progress: freed once it is over,
    // so no walk ever reaches a freed object.
    std::vector<Ref<Object>> teardownQueue_;
    int walkDepth_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine
