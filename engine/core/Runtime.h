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
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

struct RuntimeOptions {
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;  // the virtual clock's frame length
    std::shared_ptr<Clock> clock;      // null: a virtual clock when headless, else the real clock
};

// The engine's live state: objects, scenes, the frame loop. One at a time; tests make a fresh one per test.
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
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void RunGuiPass();
    // Tells every system that a component is going away outside the destroy path (a replaced transform).
    void NotifyComponentDestroyed(Component* component) {
        for (auto& system : systems_) system->ComponentDestroyed(component);
    }

    // The platform backends of this runtime; they die with it, after its objects and systems.
    engine::Backends& Backends() { return backends_; }
    // A backend that presents frames at the display's refresh (vertical sync) sets this while it does; the frame
    // loop then leaves the pacing to it instead of sleeping to the target frame rate (FramePacer).
    void SetPresentationPaces(bool paces) { presentationPaces_ = paces; }
    bool PresentationPaces() const { return presentationPaces_; }

    // Objects.
    GameObject* NewGameObject(std::string_view name, Scene* scene);
    void Own(std::unique_ptr<Object> object);
    void RequestDestroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    // Every scene object, scene load order then hierarchy pre-order.
    std::vector<GameObject*> AllObjectsInOrder(bool includeInactive) const;
    int NextInstanceId() { return ++lastInstanceId_; }
    int NextCreationOrder() { return ++lastCreationOrder_; }

    // Behaviours taking part in the frame.
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    RoutineScheduler& Routines() { return routines_; }
    void ForEachBehaviour(const std::function<void(Behaviour*)>& call);

    // Scenes.
    Scene* NewScene(const std::string& name, const std::string& path, int buildIndex);
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    Scene* PersistentScene();
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    void MoveToPersistent(GameObject* root);
    struct SceneRequest {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<void> prepared;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        Scene* unload = nullptr;                    // an unload request instead of a load
        int preparedFrame = -1;
    };
    void QueueSceneRequest(SceneRequest request);
    // Loads a scene now (between frames): for start-up and tests.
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
    explicit Runtime(const RuntimeOptions& options);
    void RunStarts();
    void RunFixedSteps();
    // The systems taking part in `stage`, in their order.
    const std::vector<EngineSystem*>& StageSystems(EngineStage stage);
    void RebuildStages();
    void CallList(int list, void (Behaviour::*call)());
    void ProcessDestroys();
    void ProcessSceneRequests();
    bool ApplySceneRequest(SceneRequest& request);
    void UnloadScene(Scene* scene);
    // Destroys every root of the scene, also roots that its objects' destroy calls add.
    void DestroyRoots(Scene& scene);
    // The scene new objects go to when the one asked for is being unloaded.
    Scene* LiveScene();
    void DestroyOne(Object* object);
    void DestroyGameObjectNow(GameObject* object, bool runCallbacks);
    void CompactLists();

    RuntimeOptions options_;
    // First, so it is destroyed last: objects and systems may hold backend resources until they go.
    engine::Backends backends_;
    std::shared_ptr<Clock> clock_;
    Clocks clocks_;
    double lastClockSeconds_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    int lastInstanceId_ = 0;
    int lastCreationOrder_ = 0;
    int lastSceneHandle_ = 0;

    std::unordered_map<int, std::unique_ptr<Object>> owned_;
    std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted at the end of a frame
    // Behaviours that override each per-frame call (update, physics step, after-frame, GUI), creation order.
    std::vector<Behaviour*> callLists_[4];
    std::vector<Behaviour*> pendingStarts_;
    bool listsDirty_ = false;
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<Ref<Object>> destroyQueue_;
    // Immediate destroys asked for by destroy calls: they run once the teardown in progress is over, so it never
    // frees what that teardown still walks.
    std::vector<Ref<Object>> teardownQueue_;
    int teardownDepth_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> stageSystems_[ENGINE_STAGE_COUNT];
    bool stagesDirty_ = false;
    bool presentationPaces_ = false;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::vector<SceneRequest> sceneRequests_;
};

}  // namespace engine
