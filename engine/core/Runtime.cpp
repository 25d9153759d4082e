#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::unique_ptr<Runtime> g_runtime;
// Loops of destroy calls that keep destroying more objects end after this many rounds.
constexpr int MAX_DESTROY_ROUNDS = 64;
// Immediate destroys that destroy calls chain onto one another end after this many.
constexpr size_t MAX_CHAINED_DESTROYS = 100000;
}  // namespace

template <class F>
void Runtime::Walk(std::string_view name, F&& step) {
    EngineWalk walk(*this);
    GuardedCall(nullptr, name, step);
}

Runtime& Runtime::Get() {
    if (!g_runtime) Create();
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

Runtime& Runtime::Create(const RuntimeOptions& options) {
    Shutdown();
    // Whatever earlier runtimes left in the process's state goes back to its start first.
    ProcessState::ResetAll();
    g_runtime.reset(new Runtime(options));
    return *g_runtime;
}

void Runtime::Shutdown() {
    if (!g_runtime) return;
    // Tear down while the runtime is still reachable: destroy calls may look things up.
    Runtime& r = *g_runtime;
    if (r.walkDepth_ > 0) {
        // Only a caller inside the engine's own calls can get here; what the walks hold goes with the runtime.
        Logger::Error("The runtime was shut down from inside one of its own calls.");
        r.walkDepth_ = 0;
    }
    r.routines_.Clear();
    // Destroy calls may make objects in any scene; every scene is emptied, with its destroy calls, until none has
    // roots left.
    auto anyRoots = [&r] {
        for (auto& scene : r.scenes_)
            if (scene->RootCount() > 0) return true;
        return r.persistent_ && r.persistent_->RootCount() > 0;
    };
    for (int round = 0; round < MAX_DESTROY_ROUNDS && anyRoots(); ++round) {
        for (size_t i = 0; i < r.scenes_.size(); ++i) r.DestroyRoots(*r.scenes_[i]);
        if (r.persistent_) r.DestroyRoots(*r.persistent_);
    }
    r.routines_.Clear();
    TaskFrames::DestroyAll();
    r.owned_.clear();
    r.DropSystems();
    g_runtime.reset();
}

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
    clock_ = options.clock;
    if (!clock_) {
        if (options.headless)
            clock_ = std::make_shared<VirtualClock>(options.frameSeconds);
        else
            clock_ = std::make_shared<RealClock>();
    }
    lastClockSeconds_ = clock_->Seconds();
}

// A runtime still alive when the process ends (no Shutdown) drops its systems the same way.
Runtime::~Runtime() { DropSystems(); }

void Runtime::DropSystems() {
    // One at a time, in the order added, each out of the list before it goes: a system going may still look the
    // others up, and never finds itself or one gone before it.
    while (!systems_.empty()) {
        auto system = std::move(systems_.front());
        systems_.erase(systems_.begin());
        stagesDirty_ = true;
        systemSlots_.clear();
        system.reset();
    }
}

size_t Runtime::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::NewGameObject(std::string_view name, Scene* scene) {
    auto object = std::make_unique<GameObject>();
    GameObject* raw = object.get();
    raw->name = std::string(name);
    raw->GetTransform()->creationOrder_ = NextCreationOrder();
    if (scene == nullptr) scene = activeScene_ ? activeScene_ : PersistentScene();
    if (scene->IsUnloading()) {
        // A scene being unloaded is freed right after its roots: an object put there would outlive it.
        Scene* live = LiveScene();
        Logger::Warning("'" + raw->name + "' was made while scene '" + scene->Name() + "' was being unloaded; it goes "
                        "to scene '" + live->Name() + "'.");
        scene = live;
    }
    raw->InternalSetScene(scene);
    scene->InternalAddRoot(raw);
    owned_.emplace(raw->GetInstanceID(), std::move(object));
    return raw;
}

Scene* Runtime::LiveScene() {
    if (activeScene_ && !activeScene_->IsUnloading()) return activeScene_;
    for (auto& scene : scenes_)
        if (scene->IsLoaded() && !scene->IsUnloading()) return scene.get();
    return PersistentScene();
}

void Runtime::Own(std::unique_ptr<Object> object) {
    int id = object->GetInstanceID();
    owned_.emplace(id, std::move(object));
}

void Runtime::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), clocks_.time + delay});
        return;
    }
    if (object->IsDestroyRequested()) return;
    object->control_->destroyRequested = true;
    destroyQueue_.push_back(Ref<Object>(object));
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object || !object->Control()->object) return;
    if (dynamic_cast<Transform*>(object)) {
        Logger::Error("Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    // Already taken out: it goes with the teardown that took it, once.
    if (object->control_->destroyedAtOnce) return;
    TakeOut(object);
    teardownQueue_.push_back(Ref<Object>(object));
    // Inside a walk (or a teardown) it is freed once that is over; the walk picks it up.
    if (walkDepth_ == 0) RunTeardowns();
}

void Runtime::EndWalk() {
    if (--walkDepth_ > 0 || teardownQueue_.empty()) return;
    RunTeardowns();
}

void Runtime::TakeOut(Object* object) {
    auto takeOut = [this](Object* o, bool requested) {
        if (requested) o->control_->destroyRequested = true;
        o->control_->destroyedAtOnce = true;
        // Out of the frame's lists and its routines stopped now, so no walk calls it again; its disable and destroy
        // calls come with its teardown.
        if (auto* behaviour = dynamic_cast<Behaviour*>(o)) {
            UnregisterBehaviour(behaviour);
            routines_.StopAll(behaviour);
        }
    };
    auto* root = dynamic_cast<GameObject*>(object);
    if (!root) {
        takeOut(object, true);
        return;
    }
    // The tree's objects read as destroy-requested and are gone for lookups (IsTearingDown); their components stay
    // as they are until their own destroy calls, so the exits the systems send when they drop the tree reach every
    // behaviour of it, and each finds its siblings meanwhile.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        takeOut(o, true);
        o->tearingDown_ = true;
        for (auto& c : o->Components()) takeOut(c.get(), false);
        for (Transform* child : o->GetTransform()->Children()) stack.push_back(child->GetGameObject());
    }
}

void Runtime::RunTeardowns() {
    // Destroys that the destroy calls ask for join the queue and are freed in this loop, after the teardown in
    // progress, so it never frees what that teardown still walks.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(walkDepth_);
    size_t i = 0;
    for (; i < teardownQueue_.size() && i < MAX_CHAINED_DESTROYS; ++i) {
        if (Object* o = teardownQueue_[i].Get()) DestroyOne(o);
    }
    if (i < teardownQueue_.size()) {
        Logger::Error("Destroy calls kept destroying more objects at once; the rest go at the end of the frame.");
        for (size_t k = i; k < teardownQueue_.size(); ++k)
            if (Object* o = teardownQueue_[k].Get()) {
                o->control_->destroyedAtOnce = false;
                destroyQueue_.push_back(teardownQueue_[k]);
            }
    }
    teardownQueue_.clear();
}

void Runtime::NotifyComponentDestroyed(Component* component) {
    ForEachSystem([component](EngineSystem& system) { system.ComponentDestroyed(component); });
}

void Runtime::DestroyOne(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go, true);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject* owner = component->GetGameObject();
        // A component of an object being torn down goes with its object.
        if (owner && owner->IsTearingDown()) return;
        NotifyComponentDestroyed(component);
        component->DestroyNow();
        if (owner) owner->RemoveComponent(component);
    } else {
        object->DestroyNow();
        owned_.erase(object->GetInstanceID());
    }
}

void Runtime::DestroyGameObjectNow(GameObject* object, bool runCallbacks) {
    TakeOut(object);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->teardownRunning_ = true;
        auto& children = o->GetTransform()->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    // From here on the tree is fixed: components cannot be added, parents not changed, and destroys asked for by
    // the calls below wait until the tree is gone. So the lists walked here stay valid.
    if (runCallbacks) {
        // Systems drop the whole tree first, so pairs, voices and the like end while every behaviour of the tree
        // can still hear of it; then the tree's destroy calls, parent first, in component order.
        for (GameObject* o : subtree)
            for (auto& c : o->Components()) NotifyComponentDestroyed(c.get());
        for (GameObject* o : subtree) {
            auto& components = o->Components();
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].get();
                c->control_->destroyRequested = true;
                c->DestroyNow();
            }
        }
    }
    // Detach the root, then free the tree leaves first.
    Transform* t = object->GetTransform();
    Ref<GameObject> formerParent;
    if (Transform* parent = t->Parent()) {
        parent->InternalRemoveChild(t);
        t->InternalSetParentRaw(nullptr);
        if (runCallbacks) formerParent = parent->GetGameObject();
    } else if (Scene* scene = object->GetScene()) {
        scene->InternalRemoveRoot(object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto owned = owned_.find(o->GetInstanceID());
        if (owned != owned_.end()) {
            auto holder = std::move(owned->second);
            owned_.erase(owned);
            holder.reset();
        }
    }
    // The parent hears that it lost a child once the child is gone.
    if (GameObject* parent = formerParent.Get(); parent && !parent->IsTearingDown())
        SendToHandlers<ITransformHierarchyHandler>(parent,
                                                   [](ITransformHierarchyHandler& h) { h.OnTransformChildrenChanged(); });
}

void Runtime::ProcessDestroys() {
    double now = clocks_.time;
    for (auto& delayed : delayedDestroys_) {
        if (delayed.object && delayed.at <= now) {
            Object* o = delayed.object.Get();
            delayed.object.Reset();
            RequestDestroy(o, 0);
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    for (int round = 0; round < MAX_DESTROY_ROUNDS && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            DestroyImmediate(o);
        }
    }
    if (!destroyQueue_.empty()) {
        Logger::Error("Destroy calls kept destroying more objects; the rest go next frame.");
    }
    // Tasks bound to an owner destroyed this frame complete as canceled now, not whenever (if ever) what they
    // wait for completes.
    TaskFrames::CancelOrphans();
}

std::vector<GameObject*> Runtime::AllObjectsInOrder(bool includeInactive) const {
    std::vector<GameObject*> out;
    auto walk = [&](const Scene& scene) {
        std::vector<GameObject*> stack;
        auto& roots = scene.RootObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!includeInactive && !o->ActiveSelf()) continue;
            // Destroyed at once, or going with its tree: gone for lookups, with its whole subtree.
            if (o->IsTearingDown()) continue;
            out.push_back(o);
            auto& children = o->GetTransform()->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
        }
    };
    if (persistent_) walk(*persistent_);
    for (auto& scene : scenes_) walk(*scene);
    return out;
}

// ---------------------------------------------------------------- behaviours

namespace {
constexpr unsigned LIST_BITS[4] = {CALLBACK_UPDATE, CALLBACK_FIXED_UPDATE, CALLBACK_LATE_UPDATE, CALLBACK_GUI};
constexpr std::string_view LIST_CALLS[4] = {"Update", "FixedUpdate", "LateUpdate", "OnGUI"};
enum { LIST_UPDATE = 0, LIST_FIXED = 1, LIST_LATE = 2, LIST_GUI = 3 };
}  // namespace

void Runtime::RegisterBehaviour(Behaviour* behaviour) {
    if (behaviour->runtimeIndex_ >= 0) return;
    behaviour->runtimeIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(behaviour);
    for (int l = 0; l < 4; ++l) {
        if (!(behaviour->CallbackMask() & LIST_BITS[l])) continue;
        behaviour->callIndex_[l] = static_cast<int>(callLists_[l].size());
        callLists_[l].push_back(behaviour);
    }
}

void Runtime::UnregisterBehaviour(Behaviour* behaviour) {
    int index = behaviour->runtimeIndex_;
    if (index >= 0 && index < static_cast<int>(behaviours_.size()) && behaviours_[index] == behaviour) {
        behaviours_[index] = nullptr;
        listsDirty_ = true;
    }
    behaviour->runtimeIndex_ = -1;
    for (int l = 0; l < 4; ++l) {
        int i = behaviour->callIndex_[l];
        if (i >= 0 && i < static_cast<int>(callLists_[l].size()) && callLists_[l][i] == behaviour)
            callLists_[l][i] = nullptr;
        behaviour->callIndex_[l] = -1;
    }
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), behaviour, static_cast<Behaviour*>(nullptr));
}

void Runtime::QueueStart(Behaviour* behaviour) {
    // A behaviour out of the frame's lists (destroyed at once) never starts.
    if (behaviour->startQueued_ || behaviour->HasStarted() || behaviour->runtimeIndex_ < 0) return;
    behaviour->startQueued_ = true;
    pendingStarts_.push_back(behaviour);
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        b->runtimeIndex_ = static_cast<int>(out);
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    for (int l = 0; l < 4; ++l) {
        auto& list = callLists_[l];
        size_t kept = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            b->callIndex_[l] = static_cast<int>(kept);
            list[kept++] = b;
        }
        list.resize(kept);
    }
}

void Runtime::ForEachBehaviour(std::string_view name, const std::function<void(Behaviour*)>& call) {
    EngineWalk walk(*this);
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->IsActiveAndEnabled() && !b->IsDestroyRequested()) GuardedCall(b, name, [&] { call(b); });
    }
}

void Runtime::RunStarts() {
    EngineWalk walk(*this);
    // Walked in place, so a behaviour taken out by an earlier call (its slot is cleared) is never reached.
    // Components made during these calls queue behind and start next frame.
    const size_t count = pendingStarts_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = pendingStarts_[i];
        if (!b) continue;
        b->startQueued_ = false;
        // Disabled again before its first frame: it starts when it is next enabled.
        if (!b->HasStarted() && b->IsActiveAndEnabled()) b->InternalStart();
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Runtime::CallList(int list, void (Behaviour::*call)()) {
    EngineWalk walk(*this);
    // Behaviours made during the calls join next frame; the list may grow while we walk it.
    size_t count = callLists_[list].size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = callLists_[list][i];
        if (b && b->HasStarted() && b->IsActiveAndEnabled()) GuardedCall(b, LIST_CALLS[list], [&] { (b->*call)(); });
    }
}

void Runtime::RunGuiPass() { CallList(LIST_GUI, &Behaviour::OnGUI); }

// ---------------------------------------------------------------- frame

void Runtime::RunFixedSteps() {
    auto& c = clocks_;
    if (c.timeScale <= 0 || c.fixedDeltaTime <= 0) return;
    while (c.fixedAccumulator >= c.fixedDeltaTime - 1e-9) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        CallList(LIST_FIXED, &Behaviour::FixedUpdate);
        Walk("physics-step routines", [this] { routines_.ResumeFixedStep(); });
        const auto& systems = StageSystems(EngineStage::Physics);
        for (size_t i = 0, n = systems.size(); i < n; ++i)
            Walk("FixedStep", [&] { systems[i]->FixedStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
    }
}

const std::vector<EngineSystem*>& Runtime::StageSystems(EngineStage stage) {
    if (stagesDirty_) RebuildStages();
    return stageSystems_[static_cast<int>(stage)];
}

void Runtime::RebuildStages() {
    stagesDirty_ = false;
    for (int s = 0; s < ENGINE_STAGE_COUNT; ++s) {
        auto stage = static_cast<EngineStage>(s);
        auto& list = stageSystems_[s];
        list.clear();
        for (auto& system : systems_)
            if (system->Stages() & StageBit(stage)) list.push_back(system.get());
        std::stable_sort(list.begin(), list.end(), [stage](EngineSystem* a, EngineSystem* b) {
            return a->StageOrder(stage) < b->StageOrder(stage);
        });
    }
}

bool Runtime::Frame() {
    if (quitRequested_) return false;
    auto& c = clocks_;

    // Clocks. The cap is on the scaled delta, so a long frame at a high time scale still runs at most
    // MaximumDeltaTime() worth of physics steps; the unscaled delta is capped the same way on its own.
    clock_->Tick();
    double nowSeconds = clock_->Seconds();
    float realDelta = static_cast<float>(nowSeconds - lastClockSeconds_);
    lastClockSeconds_ = nowSeconds;
    if (realDelta < 0) realDelta = 0;
    c.realtime += realDelta;
    float unscaled = std::min(realDelta, c.maximumDeltaTime);
    c.unscaledDeltaTime = unscaled;
    c.unscaledTime += unscaled;
    c.deltaTime = std::min(realDelta * c.timeScale, c.maximumDeltaTime);
    c.time += c.deltaTime;
    c.smoothDeltaTime = c.smoothDeltaTime * 0.8f + c.deltaTime * 0.2f;
    c.fixedAccumulator += c.deltaTime;

    // Systems added during a stage take part from the next stage on; a stage's list is walked by index, since a
    // list is only rebuilt when a stage begins.
    // Each system's part in a stage is a walk of its own, and a call of its own when it throws.
    auto runStage = [this](EngineStage stage, std::string_view name, auto&& call) {
        const auto& list = StageSystems(stage);
        for (size_t i = 0, n = list.size(); i < n; ++i) Walk(name, [&] { call(list[i]); });
    };

    // 1. platform events, then this frame's input from them (the input system listens to frameStarted).
    runStage(EngineStage::PlatformEvents, "PlatformEvents", [](EngineSystem* s) { s->PlatformEvents(); });
    Walk("frameStarted", [this] { frameStarted.Invoke(); });
    // First-frame calls.
    RunStarts();
    // 2. physics steps.
    RunFixedSteps();
    // 3. frame calls, then routines.
    CallList(LIST_UPDATE, &Behaviour::Update);
    Walk("routines", [this] { routines_.ResumeFrame(); });
    runStage(EngineStage::Frame, "FrameUpdate", [&](EngineSystem* s) { s->FrameUpdate(c.deltaTime); });
    // 4. animation.
    runStage(EngineStage::Animation, "Animate", [&](EngineSystem* s) { s->Animate(c.deltaTime); });
    // 5. after-frame calls.
    CallList(LIST_LATE, &Behaviour::LateUpdate);
    runStage(EngineStage::AfterFrame, "AfterFrame", [&](EngineSystem* s) { s->AfterFrame(c.deltaTime); });
    // 6. cameras and drawing.
    runStage(EngineStage::Drawing, "Render", [](EngineSystem* s) { s->Render(); });
    // 7. the GUI, then end-of-frame routines.
    const auto& guiSystems = StageSystems(EngineStage::Gui);
    if (std::none_of(guiSystems.begin(), guiSystems.end(), [](EngineSystem* s) { return s->DrivesGui(); }))
        RunGuiPass();
    runStage(EngineStage::Gui, "Gui", [](EngineSystem* s) { s->Gui(); });
    Walk("end-of-frame routines", [this] { routines_.ResumeEndOfFrame(); });
    // 8. destroys, then scene changes.
    ProcessDestroys();
    ProcessSceneRequests();
    runStage(EngineStage::FrameEnd, "FrameEnd", [](EngineSystem* s) { s->FrameEnd(); });
    CompactLists();
    ++c.frameCount;
    return !quitRequested_;
}

int Runtime::Run(int frames) {
    int ran = 0;
    while ((frames < 0 || ran < frames) && !quitRequested_) {
        Frame();
        ++ran;
    }
    if (quitRequested_) NotifyQuit();
    return ran;
}

void Runtime::RequestQuit() { quitRequested_ = true; }

void Runtime::NotifyPause(bool paused) {
    ForEachBehaviour("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Runtime::NotifyFocus(bool focused) {
    ForEachBehaviour("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Runtime::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    ForEachBehaviour("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- scenes

Scene* Runtime::NewScene(const std::string& name, const std::string& path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, path, buildIndex, ++lastSceneHandle_));
    return scenes_.back().get();
}

void Runtime::SetActiveScene(Scene* scene) {
    if (scene == activeScene_) return;
    Scene* previous = activeScene_;
    activeScene_ = scene;
    Walk("activeSceneChanged", [&] { Scenes::ActiveSceneChanged().Invoke(previous, scene); });
}

Scene* Runtime::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, ++lastSceneHandle_);
        persistent_->InternalSetLoaded(true);
        persistent_->InternalSetPersistent(true);
    }
    return persistent_.get();
}

void Runtime::MoveToPersistent(GameObject* root) {
    Scene* target = PersistentScene();
    if (root->GetScene() == target) return;
    if (Scene* scene = root->GetScene()) scene->InternalRemoveRoot(root);
    target->InternalAddRoot(root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->InternalSetScene(target);
        for (Transform* child : o->GetTransform()->Children()) stack.push_back(child->GetGameObject());
    }
}

void Runtime::QueueSceneRequest(SceneRequest request) { sceneRequests_.push_back(std::move(request)); }

void Runtime::DestroyRoots(Scene& scene) {
    // A destroy call may destroy, add or move roots: each round takes the roots as they are then.
    for (int round = 0; round < MAX_DESTROY_ROUNDS && scene.RootCount() > 0; ++round) {
        std::vector<Ref<GameObject>> roots(scene.RootObjects().begin(), scene.RootObjects().end());
        for (auto& root : roots)
            if (GameObject* o = root.Get(); o && o->GetScene() == &scene && !o->GetTransform()->Parent())
                DestroyImmediate(o);
    }
    if (scene.RootCount() == 0) return;
    Logger::Error("Destroy calls kept making objects in scene '" + scene.Name() + "'; the rest go without calls.");
    while (scene.RootCount() > 0) DestroyGameObjectNow(scene.RootObjects().front(), false);
}

void Runtime::UnloadScene(Scene* scene) {
    scene->InternalSetUnloading(true);
    DestroyRoots(*scene);
    scene->InternalSetLoaded(false);
    Walk("sceneUnloaded", [&] { Scenes::SceneUnloaded().Invoke(scene); });
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> holder;
    if (it != scenes_.end()) {
        holder = std::move(*it);
        scenes_.erase(it);
    }
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

bool Runtime::ApplySceneRequest(SceneRequest& request) {
    // A load that cannot be made still ends: a routine or task awaiting it goes on, seeing it failed.
    auto fail = [&request](const std::string& message) {
        Logger::Error(message);
        if (request.operation) request.operation->InternalComplete(true);
        return false;
    };
    SceneSource* source = Scenes::Source();
    std::string path;
    int buildIndex = -1;
    if (!source || !source->Find(request.name, path, buildIndex))
        return fail("Scene '" + request.name + "' couldn't be loaded because it has not been added to the build "
                    "settings or the scene file could not be found.");
    std::string error;
    if (!request.prepared) request.prepared = source->Prepare(request.name, error);
    if (!request.prepared) return fail("Scene '" + request.name + "' couldn't be loaded: " + error);
    if (request.mode == LoadSceneMode::Single) {
        for (Scene* old : [&] {
                 std::vector<Scene*> list;
                 for (auto& s : scenes_) list.push_back(s.get());
                 return list;
             }())
            UnloadScene(old);
        // Destroys requested by the unloaded objects' destroy calls go now, before the new scene exists.
        ProcessDestroys();
    }
    Scene* scene = NewScene(request.name, path, buildIndex);
    if (!source->Build(request.prepared, *scene, error)) {
        // Never bring up half a scene: drop what was made without any calls.
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) DestroyGameObjectNow(root, false);
        std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
        return fail("Scene '" + request.name + "' couldn't be built: " + error);
    }
    scene->InternalSetLoaded(true);
    if (request.mode == LoadSceneMode::Single || !activeScene_) SetActiveScene(scene);
    clocks_.levelLoadTime = clocks_.time;
    {
        // One walk for the whole creation: an object that a creation call destroys at once is skipped by the rest
        // and freed after the scene-loaded notice.
        EngineWalk walk(*this);
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) root->RunCreation();
        GuardedCall(nullptr, "sceneLoaded", [&] { Scenes::SceneLoaded().Invoke(scene, request.mode); });
    }
    if (request.operation) request.operation->InternalComplete();
    return true;
}

void Runtime::ProcessSceneRequests() {
    if (sceneRequests_.empty()) return;
    std::vector<SceneRequest> remaining;
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (auto& request : requests) {
        if (request.unloadHandle != 0) {
            // By handle: a scene that went meanwhile (a single-mode load this frame) is not mistaken for a new one
            // made at its address.
            auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                   [&](auto& s) { return s->Handle() == request.unloadHandle; });
            if (it != scenes_.end()) UnloadScene(it->get());
            if (request.operation) request.operation->InternalComplete();
            continue;
        }
        if (!request.operation) {
            ApplySceneRequest(request);
            continue;
        }
        // Asynchronous: read the scene on the first frame end after the request, then wait for activation.
        if (!request.prepared) {
            std::string error;
            SceneSource* source = Scenes::Source();
            request.prepared = source ? source->Prepare(request.name, error) : nullptr;
            if (!request.prepared) {
                Logger::Error("Scene '" + request.name + "' couldn't be loaded: " +
                              (source ? error : std::string("no scene source is installed")));
                request.operation->InternalComplete(true);
                continue;
            }
            request.preparedFrame = clocks_.frameCount;
            request.operation->InternalSetProgress(0.9f);
            remaining.push_back(std::move(request));
            continue;
        }
        if (request.operation->AllowSceneActivation() && request.preparedFrame < clocks_.frameCount) {
            ApplySceneRequest(request);
        } else {
            remaining.push_back(std::move(request));
        }
    }
    for (auto& r : sceneRequests_) remaining.push_back(std::move(r));
    sceneRequests_ = std::move(remaining);
}

bool Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    SceneRequest request;
    request.name = name;
    request.mode = mode;
    if (walkDepth_ > 0) {
        // The old scene's objects may be what the walk in progress holds: the load waits for the frame's end.
        Logger::Warning("Scene '" + name + "' was asked to load at once from inside the engine's calls; it loads at "
                        "the end of the frame.");
        if (!Scenes::Exists(name))
            return ApplySceneRequest(request);  // says why, changes nothing
        QueueSceneRequest(std::move(request));
        return true;
    }
    return ApplySceneRequest(request);
}

}  // namespace engine
