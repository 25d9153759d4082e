/*
 * Keeps the list of controls and drives them through creation, touches, submission and
 * destruction. The list, the current manager and the safe area are shared static state, so
 * controls can register before any manager exists. Each frame hands every touch to the controls
 * first and lets them submit afterwards, so what they send reflects the whole frame's touches.
 */
#include "engine/touch/TouchManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/touch/TouchControl.h"

namespace engine {

namespace {
struct TouchesState {
    std::vector<Ref<TouchControl>> controls;
    Ref<TouchManager> instance;
    std::optional<Rect> safeArea;
};
TouchesState& TouchData() {
    static TouchesState s;
    // Registered once, on first use; the callback replaces the list, the instance and the safe
    // area together.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { TouchData() = TouchesState{}; });
    return s;
}
bool ManagerOn() {
    TouchManager* m = TouchData().instance.Get();
    return m && m->IsActiveAndEnabled();
}
}  // namespace

TouchManager* TouchManager::Instance() { return TouchData().instance.Get(); }

const Camera* TouchManager::Camera() {
    TouchManager* m = Instance();
    return m ? m->touchCamera.Get() : nullptr;
}

bool TouchManager::ControlsEnabled() { return ManagerOn(); }

Rect TouchManager::SafeArea() {
    if (TouchData().safeArea) return *TouchData().safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}
void TouchManager::SetSafeArea(const Rect& area) { TouchData().safeArea = area; }
void TouchManager::ResetSafeArea() { TouchData().safeArea.reset(); }

// Drops controls that no longer exist, then returns a copy, so a callback that registers or
// unregisters a control cannot invalidate the caller's loop.
std::vector<Ref<TouchControl>> TouchManager::Controls() {
    auto& list = TouchData().controls;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<TouchControl>& c) { return !c; }), list.end());
    return list;
}

void TouchManager::Register(TouchControl* control) {
    auto& list = TouchData().controls;
    // A second registration must not create the control's pictures again.
    if (std::find(list.begin(), list.end(), Ref<TouchControl>(control)) != list.end()) return;
    list.push_back(Ref<TouchControl>(control));
    // With the manager off, creation waits for OnEnable, which goes through the whole list.
    if (ManagerOn()) control->CreateControl();
}

void TouchManager::Unregister(TouchControl* control) {
    auto& list = TouchData().controls;
    auto it = std::find(list.begin(), list.end(), Ref<TouchControl>(control));
    if (it == list.end()) return;
    list.erase(it);
    if (ManagerOn()) {
        control->DestroyControl();
        // The control has already left the list, so Update will not reach it again; this submit is
        // what sends the release of a button that was held.
        control->SubmitControlState(0, 0.0f);
    }
}

void TouchManager::OnEnable() {
    // Set before the controls are created, so Camera() already answers from this manager.
    TouchData().instance = this;
    Gamepad::QueueConnect(TOUCH_DEVICE, "Touch Controls");
    for (auto& c : Controls())
        if (c) c->CreateControl();
}

void TouchManager::OnDisable() {
    // The order matters: destroying ends the held touches, submitting queues their releases, and
    // only then is the device disconnected.
    for (auto& c : Controls())
        if (c) c->DestroyControl();
    ++updateTick;
    for (auto& c : Controls())
        if (c) c->SubmitControlState(updateTick, Time::UnscaledDeltaTime());
    Gamepad::QueueDisconnect(TOUCH_DEVICE);
    // Another manager enabled in the meantime stays the current one.
    if (TouchData().instance.Get() == this) TouchData().instance = nullptr;
}

void TouchManager::Update() {
    const auto controls = Controls();
    for (const Touch& touch : Input::Touches()) {
        for (auto& c : controls) {
            // Tested for each touch, since an earlier callback may have destroyed the control.
            if (!c) continue;
            switch (touch.phase) {
                case TouchPhase::Began: c->TouchBegan(touch); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: c->TouchMoved(touch); break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled: c->TouchEnded(touch); break;
            }
        }
    }
    ++updateTick;
    for (auto& c : controls)
        if (c) c->SubmitControlState(updateTick, Time::UnscaledDeltaTime());
}

void TouchManager::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchManager, Behaviour>("TouchManager").Field("touchCamera", &TouchManager::touchCamera);
}

}  // namespace engine
