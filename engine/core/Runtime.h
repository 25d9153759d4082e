#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Backends.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class ObjectStore;
class SceneStore;

struct RuntimeOptions {
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;  // the virtual clock's frame length
    std::shared_ptr<Clock> clock;      // null: a virtual clock when headless, else the real clock
};

// The engine's live state and its frame loop: clocks, systems, behaviour lists, routines and backends, with the
// objects in an ObjectStore and the scenes in a SceneStore (reached through RuntimeAccess). One at a time; tests make
// a fresh one per test.
class Runtime {
public:
    static Runtime& Get();
    static bool Exists();
    // Makes the runtime (destroying any previous one).
    static Runtime& Create(const RuntimeOptions& options = {});
    static void Shutdown();

    ~Runtime();

    // One frame in the engine's order. Returns false once the application asked to quit.
    bool Frame();
    // Runs frames until quit or `frames` frames (negative: until quit).
    int Run(int frames);
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }

    // Application notifications, forwarded to every live behaviour.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Systems. Each runs in the stages it declares (EngineSystem::Stages), in the fixed stage order.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        stagesDirty_ = true;
        systemSlots_.clear();
        return raw;
    }
    // The first system that is a T, null when none; the answer is kept per type until the systems change, so
    // services look their system up here on every use rather than keeping a pointer of their own.
    template <class T>
    T* GetSystem() const {
        static const size_t slot = NextSystemSlot();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<T*>(systemSlots_[slot]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
                systemSlots_[slot] = t;
                return t;
            }
        return nullptr;
    }
    // The system of that type in the runtime there is, null when there is none (no runtime is made for it).
    template <class T>
    static T* FindSystem() {
        return Exists() ? Get().GetSystem<T>() : nullptr;
    }
    // The platform backends of this runtime; they die with it, after its objects and systems.
    engine::Backends& Backends() { return backends_; }
    // A backend that presents frames at the display's refresh (vertical sync) sets this while it does; the frame
    // loop then leaves the pacing to it instead of sleeping to the target frame rate (FramePacer).
    void SetPresentationPaces(bool paces) { presentationPaces_ = paces; }
    bool PresentationPaces() const { return presentationPaces_; }

    // Objects. The runtime owns what it is given (an asset made in code) until it is destroyed.
    void Own(std::unique_ptr<Object> object);
    // Every scene object, scene load order then hierarchy pre-order.
    std::vector<GameObject*> AllObjectsInOrder(bool includeInactive) const;
    RoutineScheduler& Routines() { return routines_; }

    // Scenes.
    Scene* PersistentScene();
    // Loads a scene now (between frames): for start-up and tests. Asked for from inside the engine's calls it is
    // applied at the end of the frame instead, as Scenes::Load, since the old scene's objects may be in use.
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Clock state read by Time.
    struct Clocks {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
        float fixedDeltaTime = Time::DEFAULT_FIXED_STEP;
        float timeScale = 1, maximumDeltaTime = Time::DEFAULT_MAXIMUM_DELTA;
        double fixedAccumulator = 0;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    Clocks& GetClocks() { return clocks_; }
    Clock& GetClock() { return *clock_; }
    bool Headless() const { return options_.headless; }

    Event<> frameStarted;

private:
    // The engine reaches the runtime's parts and its behaviour lists there (engine/core/RuntimeAccess.h).
    friend class RuntimeAccess;

    explicit Runtime(const RuntimeOptions& options);
    void RunGuiPass();
    // Tells every system that a component is going away outside the destroy path (a replaced transform).
    void NotifyComponentDestroyed(Component* component);
    // Tells every system, once, of the components of a tree going away together.
    void NotifyComponentsDestroyed(const std::vector<Component*>& components);
    // Behaviours taking part in the frame.
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    // Calls `call` (named `name` in the log when it throws) on every live, active and enabled behaviour.
    void ForEachBehaviour(std::string_view name, const std::function<void(Behaviour*)>& call);
    void RunStarts();
    void RunFixedSteps();
    // The systems taking part in `stage`, in their order.
    const std::vector<EngineSystem*>& StageSystems(EngineStage stage);
    void RebuildStages();
    void CallList(int list, void (Behaviour::*call)());
    void CompactLists();
    void DropSystems();
    // Runs one step of the frame as a walk of its own, its exceptions logged under `name`.
    template <class F>
    void Walk(std::string_view name, F&& step);
    // Each system in the order added, also those added meanwhile (the list may grow while it is walked).
    template <class F>
    void ForEachSystem(F&& call) {
        for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
    }

    RuntimeOptions options_;
    // First, so it is destroyed last: objects and systems may hold backend resources until they go.
    engine::Backends backends_;
    std::shared_ptr<Clock> clock_;
    Clocks clocks_;
    double lastClockSeconds_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;

    // The objects and how they go; destroyed after the systems and the routines, as the objects' own holders were.
    std::unique_ptr<ObjectStore> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted at the end of a frame
    // Behaviours that override each per-frame call (update, physics step, after-frame, GUI), creation order.
    std::vector<Behaviour*> callLists_[4];
    std::vector<Behaviour*> pendingStarts_;
    bool listsDirty_ = false;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // GetSystem's answers by type (a slot per type, handed out on first use), dropped whenever the systems change.
    static size_t NextSystemSlot();
    mutable std::vector<EngineSystem*> systemSlots_;
    std::vector<EngineSystem*> stageSystems_[ENGINE_STAGE_COUNT];
    bool stagesDirty_ = false;
    bool presentationPaces_ = false;

    // Last, so the scenes go first, as they always did.
    std::unique_ptr<SceneStore> scenes_;
};

// Held by each of the engine's walks that call into components: the frame's stages and each system's part in them,
// creation, activation, enabling, scene loads, application notices. While any is held, Object::DestroyImmediate
// takes what it destroys out at once and frees it when the outermost walk ends, so a walk never holds a freed
// object whatever the calls it makes destroy. Walks nest; holding one without a runtime does nothing.
class EngineWalk {
public:
    EngineWalk();
    explicit EngineWalk(Runtime& runtime);
    ~EngineWalk();
    EngineWalk(const EngineWalk&) = delete;
    EngineWalk& operator=(const EngineWalk&) = delete;

private:
    Runtime* runtime_;
};

}  // namespace engine
