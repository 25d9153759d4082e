#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Logger.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/ProcessState.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::unique_ptr<Runtime> g_runtime;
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
    if (r.objects_->InWalk()) {
        // Only a caller inside the engine's own calls can get here; what the walks hold goes with the runtime.
        Logger::Error("The runtime was shut down from inside one of its own calls.");
        r.objects_->AbandonWalks();
    }
    r.routines_.Clear();
    r.scenes_->EmptyAll();
    r.routines_.Clear();
    TaskFrames::DestroyAll();
    r.objects_->Clear();
    r.DropSystems();
    g_runtime.reset();
}

Runtime::Runtime(const RuntimeOptions& options)
    : options_(options), objects_(std::make_unique<ObjectStore>(*this)), scenes_(std::make_unique<SceneStore>(*this)) {
    clock_ = options.clock;
    if (!clock_) {
        if (options.headless) clock_ = std::make_shared<VirtualClock>(options.frameSeconds);
        else clock_ = std::make_shared<RealClock>();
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

// ---------------------------------------------------------------- objects and scenes

void Runtime::Own(std::unique_ptr<Object> object) { objects_->Own(std::move(object)); }

std::vector<GameObject*> Runtime::AllObjectsInOrder(bool includeInactive) const {
    return scenes_->AllObjectsInOrder(includeInactive);
}

Scene* Runtime::PersistentScene() { return scenes_->Persistent(); }

bool Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) { return scenes_->LoadNow(name, mode); }

void Runtime::NotifyComponentDestroyed(Component* component) {
    ForEachSystem([component](EngineSystem& system) { system.ComponentDestroyed(component); });
}

void Runtime::NotifyComponentsDestroyed(const std::vector<Component*>& components) {
    if (components.empty()) return;
    ForEachSystem([&components](EngineSystem& system) {
        system.ComponentsDestroyed(components.data(), components.size());
    });
}

EngineWalk::EngineWalk() : runtime_(Runtime::Exists() ? &Runtime::Get() : nullptr) {
    if (runtime_) RuntimeAccess::Objects(*runtime_).BeginWalk();
}

EngineWalk::EngineWalk(Runtime& runtime) : runtime_(&runtime) { RuntimeAccess::Objects(*runtime_).BeginWalk(); }

EngineWalk::~EngineWalk() {
    // A runtime shut down from inside its own calls is gone by now.
    if (runtime_ && Runtime::Exists() && &Runtime::Get() == runtime_) RuntimeAccess::Objects(*runtime_).EndWalk();
}

// ---------------------------------------------------------------- behaviours

namespace {
constexpr unsigned LIST_BITS[4] = {CALLBACK_UPDATE, CALLBACK_FIXED_UPDATE, CALLBACK_LATE_UPDATE, CALLBACK_GUI};
constexpr std::string_view LIST_CALLS[4] = {"Update", "FixedUpdate", "LateUpdate", "OnGUI"};
enum { LIST_UPDATE = 0, LIST_FIXED = 1, LIST_LATE = 2, LIST_GUI = 3 };
}  // namespace

void Runtime::RegisterBehaviour(Behaviour* behaviour) {
    if (RuntimeAccess::ListIndex(*behaviour) >= 0) return;
    RuntimeAccess::ListIndex(*behaviour) = static_cast<int>(behaviours_.size());
    behaviours_.push_back(behaviour);
    for (int l = 0; l < 4; ++l) {
        if (!(behaviour->CallbackMask() & LIST_BITS[l])) continue;
        RuntimeAccess::CallIndex(*behaviour, l) = static_cast<int>(callLists_[l].size());
        callLists_[l].push_back(behaviour);
    }
}

void Runtime::UnregisterBehaviour(Behaviour* behaviour) {
    int index = RuntimeAccess::ListIndex(*behaviour);
    if (index >= 0 && index < static_cast<int>(behaviours_.size()) && behaviours_[index] == behaviour) {
        behaviours_[index] = nullptr;
        listsDirty_ = true;
    }
    RuntimeAccess::ListIndex(*behaviour) = -1;
    for (int l = 0; l < 4; ++l) {
        int i = RuntimeAccess::CallIndex(*behaviour, l);
        if (i >= 0 && i < static_cast<int>(callLists_[l].size()) && callLists_[l][i] == behaviour)
            callLists_[l][i] = nullptr;
        RuntimeAccess::CallIndex(*behaviour, l) = -1;
    }
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), behaviour, static_cast<Behaviour*>(nullptr));
}

void Runtime::QueueStart(Behaviour* behaviour) {
    // A behaviour out of the frame's lists (destroyed at once) never starts.
    if (RuntimeAccess::StartQueued(*behaviour) || behaviour->HasStarted() || RuntimeAccess::ListIndex(*behaviour) < 0)
        return;
    RuntimeAccess::StartQueued(*behaviour) = true;
    pendingStarts_.push_back(behaviour);
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        RuntimeAccess::ListIndex(*b) = static_cast<int>(out);
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    for (int l = 0; l < 4; ++l) {
        auto& list = callLists_[l];
        size_t kept = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            RuntimeAccess::CallIndex(*b, l) = static_cast<int>(kept);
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
        RuntimeAccess::StartQueued(*b) = false;
        // Disabled again before its first frame: it starts when it is next enabled.
        if (!b->HasStarted() && b->IsActiveAndEnabled()) RuntimeAccess::Start(*b);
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
    objects_->ProcessDestroys();
    scenes_->ProcessRequests();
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

}  // namespace engine
