#pragma once

#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class ObjectStore;
class SceneStore;

// The engine's own way into the runtime and into the core classes' bookkeeping: the runtime's parts (its object
// store and its scenes), its behaviour lists, and what only the engine may change on an object, a component, a
// scene or a transform. Each of those classes names this one as its only friend, so this is the whole list of
// what the engine reaches past their public interfaces. Game code and the libraries above never need it; a test
// that does reaches the internals here.
class RuntimeAccess {
public:
    // ---- the runtime's parts
    static ObjectStore& Objects(Runtime& runtime) { return *runtime.objects_; }
    static SceneStore& Scenes(Runtime& runtime) { return *runtime.scenes_; }

    // ---- the runtime's behaviour lists and system notices
    static void RegisterBehaviour(Runtime& runtime, Behaviour* behaviour) { runtime.RegisterBehaviour(behaviour); }
    static void UnregisterBehaviour(Runtime& runtime, Behaviour* behaviour) { runtime.UnregisterBehaviour(behaviour); }
    static void QueueStart(Runtime& runtime, Behaviour* behaviour) { runtime.QueueStart(behaviour); }
    // Tells every system that a component is going away (a destroy, or a replaced transform).
    static void NotifyComponentDestroyed(Runtime& runtime, Component* component) {
        runtime.NotifyComponentDestroyed(component);
    }
    // The same for the components of a tree going away together, one notice per system.
    static void NotifyComponentsDestroyed(Runtime& runtime, const std::vector<Component*>& components) {
        runtime.NotifyComponentsDestroyed(components);
    }
    // Calls `call` (named `name` in the log when it throws) on every live, active and enabled behaviour.
    template <class F>
    static void ForEachBehaviour(Runtime& runtime, std::string_view name, F&& call) {
        runtime.ForEachBehaviour(name, std::forward<F>(call));
    }

    // ---- objects and components
    // Called by the runtime when the object is really going away (before the memory is freed).
    static void DestroyNow(Object& object) { object.DestroyNow(); }
    static void SetCreationOrder(Component& component, int order) { component.creationOrder_ = order; }
    static void Awake(Component& component) { component.RunAwake(); }
    static void Activate(Component& component, bool active) { component.RunActivate(active); }
    static void Start(Behaviour& behaviour) { behaviour.RunStart(); }
    // The behaviour's slots in the runtime's lists (-1: not in it) and whether its first-frame call is queued.
    static int& ListIndex(Behaviour& behaviour) { return behaviour.runtimeIndex_; }
    static int& CallIndex(Behaviour& behaviour, int list) { return behaviour.callIndex_[list]; }
    static bool& StartQueued(Behaviour& behaviour) { return behaviour.startQueued_; }

    // ---- scene objects
    static void SetScene(GameObject& object, Scene* scene) { object.scene_ = scene; }
    // A template's tree never gets calls; it is copied by Instantiate.
    static void MarkTemplate(GameObject& object) { object.MarkTemplate(); }
    static void MarkTearingDown(GameObject& object) { object.tearingDown_ = true; }
    static void MarkTeardownRunning(GameObject& object) { object.teardownRunning_ = true; }
    // Only the runtime takes components off, after their destroy calls and the systems' notice.
    static void RemoveComponent(GameObject& object, Component* component) { object.RemoveComponent(component); }

    // ---- scenes
    static void AddRoot(Scene& scene, GameObject* object, int index = -1) { scene.AddRoot(object, index); }
    static void RemoveRoot(Scene& scene, GameObject* object) { scene.RemoveRoot(object); }
    static void SetLoaded(Scene& scene, bool loaded) { scene.loaded_ = loaded; }
    static void SetPersistent(Scene& scene, bool persistent) { scene.persistent_ = persistent; }
    static void SetUnloading(Scene& scene, bool unloading) { scene.unloading_ = unloading; }

    // ---- the hierarchy
    static void AddChild(Transform& parent, Transform* child, int index = -1) { parent.AddChild(child, index); }
    static void RemoveChild(Transform& parent, Transform* child) { parent.RemoveChild(child); }
    static void SetParentRaw(Transform& transform, Transform* parent) { transform.parent_ = parent; }
    // Takes `old`'s place in the hierarchy: its pose, parent (at the same sibling index) and children. `old` is
    // left without parent or children.
    static void TakeOver(Transform& transform, Transform& old) { transform.TakeOver(old); }

    // ---- operations and tasks
    static void SetProgress(AsyncOperation& operation, float progress) { operation.progress_ = progress; }
    static void Complete(AsyncOperation& operation, bool failed = false) { operation.Complete(failed); }
    // The shared state of a task, which routines await and tests compare.
    template <class TaskType>
    static const auto& TaskState(const TaskType& task) {
        return task.state_;
    }
};

}  // namespace engine
