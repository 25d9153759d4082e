/*
 * Merges pad, keyboard, mouse and touch input into one set of static values that other code reads.
 * Start loads the key bindings, and until then the bound names are empty and match no key. Each
 * Update first follows the pause state of a level, then rebuilds axes and actions from the
 * devices, lets the keyboard override them, and last eases Movement toward the new axes. That
 * order matters, because each step reads what the one before it wrote. The flag set by
 * ToggleVirtualJoystick decides whether screen taps count as input, and the two trigger flags are
 * shared by TriggerAxis and the places that clear them.
 */
#include "game/ui/input/ControllerHandler.h"

#include <cmath>
#include <string_view>

#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/SettingKeys.h"

using engine::Gamepad;
using engine::Input;
using engine::KeyCode;

bool ControllerHandler::useVirtualJoystick = false;
ControllerHandler::ControlType ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
float ControllerHandler::JoyHorizontal = 0.0f;
float ControllerHandler::JoyVertical = 0.0f;
float ControllerHandler::RightJoyHorizontal = 0.0f;
float ControllerHandler::RightJoyVertical = 0.0f;
engine::Vector3 ControllerHandler::Movement;
bool ControllerHandler::Interact = false;
bool ControllerHandler::Submit = false;
bool ControllerHandler::Pause = false;
bool ControllerHandler::Back = false;

std::string ControllerHandler::keyboardUp;
std::string ControllerHandler::keyboardDown;
std::string ControllerHandler::keyboardLeft;
std::string ControllerHandler::keyboardRight;
std::string ControllerHandler::keyboardZoomOut;
std::string ControllerHandler::keyboardZoomIn;
std::string ControllerHandler::keyboardInteract;
std::string ControllerHandler::keyboardFastforward;
std::string ControllerHandler::keyboardPause;
bool ControllerHandler::isMobile = false;

// False until that trigger has reported something other than the false rest value; while it is
// false, TriggerAxis reads that value as 0 on the pad concerned.
bool ControllerHandler::osxRightTriggerInitialized = false;
bool ControllerHandler::osxLeftTriggerInitialized = false;
KeyCode ControllerHandler::pauseButton = KeyCode::None;
KeyCode ControllerHandler::backButton1 = KeyCode::None;
KeyCode ControllerHandler::backButton2 = KeyCode::None;
bool ControllerHandler::internalJoystickEnabled = false;
// The touch that may still turn into a tap; UpdateJoystick replaces it when a new touch begins in
// the tap area and clears it when its finger lifts.
engine::Touch ControllerHandler::currentVirtualButtonTouch;
float ControllerHandler::virtualButtonStartTime = 0.0f;
// A tracked touch counts as a tap only if it ends sooner than this after it began.
float ControllerHandler::virtualButtonTimelimit = 0.23f;
engine::Ref<ControllerHandler> ControllerHandler::instance;

namespace {

// A neutral pad stands in when none is attached, so every read below has a device.
struct DeviceView {
    // Fetched once per view, so all reads through one view come from the same pad.
    const Gamepad* pad = Gamepad::Current();
    engine::Vector2 Direction() const { return pad ? pad->Direction() : engine::Vector2{}; }
    engine::Vector2 RightStick() const { return pad ? pad->RightStick() : engine::Vector2{}; }
    float Trigger(bool right) const { return pad ? (right ? pad->RightTrigger() : pad->LeftTrigger()) : 0.0f; }
    bool Pressed(engine::GamepadButton b) const { return pad && pad->Button(b).WasPressedThisFrame(); }
    bool Held(engine::GamepadButton b) const { return pad && pad->Button(b).IsPressed(); }
    std::string_view Name() const { return pad ? std::string_view(pad->DisplayName()) : std::string_view(); }
};

// Bound names were checked when they were bound; before that (empty) they hold nothing.
bool BindingHeld(const std::string& name) {
    KeyCode code;
    // The chain stops at the first failure, so code is read only after KeyCodeFromName has
    // accepted the name.
    return !name.empty() && engine::KeyCodeFromName(name, code) && Input::GetKey(code);
}

bool BindingDown(const std::string& name) {
    KeyCode code;
    return !name.empty() && engine::KeyCodeFromName(name, code) && Input::GetKeyDown(code);
}

// False both when there is no SceneManager and when it has no current level, so callers need no
// null check of their own.
bool DirectorHasCurrentLevel() {
    SceneManager* director = SceneManager::Existing();
    return director != nullptr && director->CurrentLevel() != nullptr;
}

}  // namespace

ControllerHandler* ControllerHandler::Instance() { return EnsureExistence(); }

// Returns the kept hub or builds one in three steps of fallback: the template's own component, a
// component added to the template's copy, or a new bare object. Each path leaves hub set before it
// is stored and initialized.
ControllerHandler* ControllerHandler::EnsureExistence() {
    if (instance) return instance.Get();
    auto* prefab = engine::Resources::Load<engine::GameObject>(TEMPLATE_PATH);
    ControllerHandler* hub = nullptr;
    if (prefab != nullptr) {
        engine::GameObject* copy = engine::Instantiate(prefab);
        hub = copy ? copy->GetComponent<ControllerHandler>() : nullptr;
        if (hub == nullptr && copy != nullptr) {
            engine::Logger::Error(std::string("ControllerHandler: the template \"") + TEMPLATE_PATH +
                                  "\" holds no ControllerHandler; adding one.");
            hub = copy->AddComponent<ControllerHandler>();
        }
    } else {
        // The game cannot run without input: a bare hub (no on-screen joystick) keeps it playable.
        engine::Logger::Error(std::string("ControllerHandler: the template \"") + TEMPLATE_PATH +
                              "\" could not be loaded; using a hub without on-screen controls.");
        hub = engine::GameObject::Create("ControllerHandler")->AddComponent<ControllerHandler>();
    }
    instance = hub;
    // Does nothing if Awake has already run on the new hub and initialized it.
    hub->Initialize();
    return hub;
}

void ControllerHandler::Awake() {
    // A second hub removes its whole object and returns before Initialize, so it never subscribes
    // to scene loads.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // A hub placed in a scene takes the empty place, as one made from the template does.
    if (!instance) {
        instance = this;
        Initialize();
    }
}

void ControllerHandler::Initialize() {
    // Awake and EnsureExistence can both get here for the same hub; without this guard the scene
    // handler would be subscribed twice.
    if (initialized) return;
    initialized = true;
    engine::DontDestroyOnLoad(GetGameObject());
    // Only a starting value: UpdateJoystick replaces it as soon as it sees input of another kind.
    ControlMode = Input::MultiTouchEnabled() ? ControlType::Touch : ControlType::Mouse;
    engine::Scenes::SceneLoaded().Subscribe({this, &ControllerHandler::HandleSceneLoaded});
    subscribed = true;
}

void ControllerHandler::OnDestroy() {
    // A duplicate hub has subscribed left at false, so its destruction does not touch the event.
    if (subscribed) engine::Scenes::SceneLoaded().Unsubscribe({this, &ControllerHandler::HandleSceneLoaded});
    subscribed = false;
}

void ControllerHandler::Start() {
    Movement = engine::Vector3::Zero();
    BindKeys();
    // With no on-screen joystick to show, the flag must be off, or UpdateJoystick would go on
    // reading taps.
    if (!virtualJoystick) internalJoystickEnabled = false;
}

// Fills the static key names from the settings, using a default where a setting is absent or names
// no key. Every name stored here has a key code or is a default.
void ControllerHandler::BindKeys() {
    isMobile = true;
    pauseButton = engine::Joystick1Button(0);
    backButton1 = engine::Joystick1Button(13);
    backButton2 = engine::Joystick1Button(13);

    struct Binding {
        const char* key;
        const char* defaultName;
        std::string* target;
    };
    const Binding bindings[] = {
        {KEYBOARD_UP_KEY, "w", &keyboardUp},
        {KEYBOARD_DOWN_KEY, "s", &keyboardDown},
        {KEYBOARD_LEFT_KEY, "a", &keyboardLeft},
        {KEYBOARD_RIGHT_KEY, "d", &keyboardRight},
        {KEYBOARD_ZOOM_OUT_KEY, "page up", &keyboardZoomOut},
        {KEYBOARD_ZOOM_IN_KEY, "page down", &keyboardZoomIn},
        {KEYBOARD_INTERACT_KEY, "space", &keyboardInteract},
        {KEYBOARD_FASTFORWARD_KEY, "f", &keyboardFastforward},
        {KEYBOARD_PAUSE_KEY, "p", &keyboardPause},
    };
    ::Configuration& settings = PersistenceManager::Configuration();
    for (const Binding& b : bindings) {
        std::string name;
        // If "Up" is absent, "w" is used and nothing is written; if "Up" holds an unknown name,
        // "w" is used and also written to the settings.
        if (!settings.TryGetString(b.key, name)) name = b.defaultName;
        KeyCode code;
        if (!engine::KeyCodeFromName(name, code)) {
            // A binding that names no key falls back to its default, which is stored in its place.
            name = b.defaultName;
            settings.SetString(b.key, name);
        }
        *b.target = name;
    }
}

void ControllerHandler::Update() {
    if (isMobile) CheckMenuPause();
    UpdateJoystick();
    CheckMacTriggerError();
    UpdateMovement();
}

// Compares this frame's time state with the last one seen in a level and acts only on a direct
// step between Normal and Paused, so the joystick is switched once per step and not every frame.
void ControllerHandler::CheckMenuPause() {
    if (!DirectorHasCurrentLevel()) return;
    const TimeManager::State current = TimeManager::CurrentState();
    if (previousTimeManagerState == TimeManager::State::Normal && current == TimeManager::State::Paused) {
        ToggleVirtualJoystick(false);
    } else if (previousTimeManagerState == TimeManager::State::Paused && current == TimeManager::State::Normal) {
        // A choice changed during the pause takes effect here, on resuming, and is then written to
        // the settings and saved.
        ToggleVirtualJoystick(useVirtualJoystick);
        ::Configuration& settings = PersistenceManager::Configuration();
        settings.SetBool(SettingKeys::VIRTUAL_CONTROLLER, useVirtualJoystick);
        settings.Save();
    }
    previousTimeManagerState = current;
}

// Rebuilds the axes and actions from nothing but this frame's devices, so a press does not linger
// into the next frame. ControlMode alone carries over when there is no input.
void ControllerHandler::UpdateJoystick() {
    const DeviceView device;
    const engine::Vector2 direction = device.Direction();
    const engine::Vector2 right = device.RightStick();
    // The sign is turned here: a stick pushed fully right gives direction.x = 1 and JoyHorizontal
    // = -1.
    JoyHorizontal = -direction.x;
    JoyVertical = direction.y;
    RightJoyHorizontal = -right.x;
    RightJoyVertical = -right.y;
    // The squared length is enough, as it is only compared with 0. It comes from the pad, before
    // CheckKeys overrides the axes.
    const float stickActivity = direction.x * direction.x + direction.y * direction.y;

    if (internalJoystickEnabled) {
        Interact = false;
        const int width = engine::Screen::Width();
        const int height = engine::Screen::Height();
        for (const engine::Touch& touch : Input::Touches()) {
            // A tap may begin only in the right half and below three quarters of the height value:
            // at 1920 x 1080, x above 960 and y under 810.
            if (touch.position.x > static_cast<float>(width / 2) &&
                touch.position.y < static_cast<float>(height - height / 4) &&
                touch.phase == engine::TouchPhase::Began) {
                currentVirtualButtonTouch = touch;
                virtualButtonStartTime = engine::Time::Now();
                // The newest touch takes the tracked place, and the remaining touches are not
                // looked at in this frame.
                break;
            }
            if (touch.fingerId == currentVirtualButtonTouch.fingerId &&
                (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
                // With the limit at 0.23, a touch begun at 10.0 and lifted at 10.2 raises
                // Interact; lifted at 10.3 it does not.
                if (engine::Time::Now() - virtualButtonStartTime < virtualButtonTimelimit) Interact = true;
                // Finger ids are reused: once the tap's finger is up, a later touch of that finger is a new one.
                currentVirtualButtonTouch = engine::Touch{};
            }
        }
        Pause = Input::GetKeyDown(pauseButton);
        Back = Input::GetKeyDown(backButton1) || Input::GetKeyDown(backButton2) || Input::GetKeyDown(KeyCode::Escape);
    }
    // While the on-screen joystick is active, this block runs only with the stick at rest and no
    // tap found, so a tap's Interact is not overwritten.
    if (!internalJoystickEnabled || (stickActivity == 0.0f && !Interact)) {
        Interact = device.Pressed(engine::GamepadButton::South) || device.Pressed(engine::GamepadButton::West) ||
                   Input::GetMouseButtonDown(1);
        Pause = device.Pressed(engine::GamepadButton::Start);
        Back = device.Pressed(engine::GamepadButton::East);
    }

    // Must come before CheckKeys, which can raise Submit while Interact stays false; copied
    // afterwards, that key press would be lost.
    Submit = Interact;
    const bool keyboardUsed = CheckKeys();

    // Later lines win. A movement key sets an axis to 1 or -1 and so passes MovedLeftStick too,
    // which is why Keyboard is set after Controller; the mouse overrides both, and a touch
    // overrides everything.
    if (MovedLeftStick() || Interact) ControlMode = ControlType::Controller;
    if (keyboardUsed) ControlMode = ControlType::Keyboard;
    const bool scrolled = Input::HasAxis("Mouse ScrollWheel") && Input::GetAxis("Mouse ScrollWheel") != 0.0f;
    if (Input::GetMouseButton(0) || Input::GetMouseButton(1) || scrolled) ControlMode = ControlType::Mouse;
    if (Input::TouchCount() > 0) ControlMode = ControlType::Touch;
}

// Lays the keyboard over values already taken from the other devices: it replaces an axis or
// raises an action but never clears one. The result tells UpdateJoystick whether the keyboard was
// used.
bool ControllerHandler::CheckKeys() {
    bool used = false;
    const bool left = BindingHeld(keyboardLeft) || Input::GetKey(KeyCode::LeftArrow);
    const bool right = BindingHeld(keyboardRight) || Input::GetKey(KeyCode::RightArrow);
    const bool up = BindingHeld(keyboardUp) || Input::GetKey(KeyCode::UpArrow);
    const bool down = BindingHeld(keyboardDown) || Input::GetKey(KeyCode::DownArrow);
    // Opposite keys cancel out: left alone gives 1, right alone -1, both together 0. A 0 leaves
    // the pad's axis in place and does not count as use.
    const float horizontal = left ? (right ? 0.0f : 1.0f) : (right ? -1.0f : 0.0f);
    const float vertical = up ? (down ? 0.0f : 1.0f) : (down ? -1.0f : 0.0f);
    if (horizontal != 0.0f) {
        JoyHorizontal = horizontal;
        used = true;
    }
    if (vertical != 0.0f) {
        JoyVertical = vertical;
        used = true;
    }
    // Touch devices take their interact action from the pad, the mouse or a tap, never from the keyboard; the
    // keyboard's press still works every menu and bar.
    const bool keySubmit = BindingDown(keyboardInteract) || Input::GetKeyDown(KeyCode::Return) ||
                           Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::KeypadEnter);
    if (keySubmit) {
        Submit = true;
        used = true;
        if (!isMobile) Interact = true;
    }
    if (BindingDown(keyboardPause)) {
        Pause = true;
        used = true;
    }
    return used;
}

// When both triggers show the false rest value at once, the pad is taken as not yet moved and both
// flags are cleared, so TriggerAxis again reads that value as 0 and not as a pull of about 0.43.
void ControllerHandler::CheckMacTriggerError() {
    const DeviceView device;
    if (AlmostEquals(device.Trigger(false), MAC_360_TRIGGER_ERROR, 1e-7f) &&
        AlmostEquals(device.Trigger(true), MAC_360_TRIGGER_ERROR, 1e-7f)) {
        osxLeftTriggerInitialized = false;
        osxRightTriggerInitialized = false;
    }
}

void ControllerHandler::UpdateMovement() {
    // Limits a diagonal to the length of a straight push: axes of 1 and 1 become about 0.71 each.
    const engine::Vector3 target = engine::Vector3::ClampMagnitude({JoyVertical, 0.0f, JoyHorizontal}, 1.0f);
    const float dt = engine::Time::DeltaTime();
    // Direction and length each change by a limited amount per frame. At the default acceleration
    // of 10 and a frame of 0.02, the length grows by at most 0.2, so a full push from rest takes
    // about five frames.
    Movement =
        engine::Vector3::RotateTowards(Movement, target, movementRotationSpeed * dt, movementAccelerationSpeed * dt);
}

void ControllerHandler::HandleSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    osxLeftTriggerInitialized = false;
    osxRightTriggerInitialized = false;
    // Relies on the SceneManager's current level being set by the time the event arrives; without
    // a level the joystick is hidden, whatever the player chose.
    ToggleVirtualJoystick(DirectorHasCurrentLevel() && useVirtualJoystick);
}

// Gaining and losing focus both clear the flags, so the false rest value is filtered again
// afterwards.
void ControllerHandler::OnApplicationFocus(bool) {
    osxLeftTriggerInitialized = false;
    osxRightTriggerInitialized = false;
}

void ControllerHandler::ToggleVirtualJoystick(bool turnOn) {
    // Returns before the flag is changed, so internalJoystickEnabled does not claim a joystick
    // that is not there.
    if (!touchManager || !virtualJoystick) return;
    virtualJoystick->SetActive(turnOn);
    touchManager->SetEnabled(turnOn);
    internalJoystickEnabled = turnOn;
}

bool ControllerHandler::ControllerEnabled() {
    return internalJoystickEnabled || ControlMode == ControlType::Controller || ControlMode == ControlType::Keyboard;
}

bool ControllerHandler::MovedLeftStick() {
    const float limit = (internalJoystickEnabled || isMobile) ? 0.1f : 0.3f;
    // Each axis is tested alone: 0.25 on both stays under a limit of 0.3, although the push is
    // about 0.35 long.
    return std::fabs(JoyHorizontal) > limit || std::fabs(JoyVertical) > limit;
}

bool ControllerHandler::GetFastForward() {
    const DeviceView device;
    return BindingHeld(keyboardFastforward) || device.Held(engine::GamepadButton::RightShoulder) ||
           device.Held(engine::GamepadButton::North);
}

// Shared by both trigger getters. A held binding wins over the pad, and its fixed 0.5 skips the
// rest-value check.
float ControllerHandler::TriggerAxis(bool right) {
    if (BindingHeld(right ? keyboardZoomIn : keyboardZoomOut)) return 0.5f;
    const DeviceView device;
    const float value = device.Trigger(right);
    // A reference, so setting guard below changes the static flag of the chosen side.
    bool& guard = right ? osxRightTriggerInitialized : osxLeftTriggerInitialized;
    if (device.Name().starts_with(MAC_360_DEVICE_PREFIX) && !guard) {
        // On that pad an untouched trigger at 0.4285715 reads as 0. Once it has reported, say,
        // 0.1, the flag is set and a later 0.4285715 passes as a real pull.
        if (AlmostEquals(value, MAC_360_TRIGGER_ERROR, 1e-7f)) return 0.0f;
        guard = true;
    }
    return value;
}

float ControllerHandler::GetRightTriggerAxis() { return TriggerAxis(true); }
float ControllerHandler::GetLeftTriggerAxis() { return TriggerAxis(false); }

bool ControllerHandler::AnyKey() { return Input::AnyKey(); }

bool ControllerHandler::AlmostEquals(float a, float b, float precision) {
    // The equality test also covers equal infinities, whose difference is not a number and would
    // fail the second test.
    return a == b || std::fabs(a - b) < precision;
}

// Repeats the start-up values from the definitions above, so a static added or changed there needs
// the same here.
void ControllerHandler::ResetStatics() {
    useVirtualJoystick = false;
    ControlMode = ControlType::Touch;
    JoyHorizontal = JoyVertical = RightJoyHorizontal = RightJoyVertical = 0.0f;
    Movement = engine::Vector3::Zero();
    Interact = Pause = Back = Submit = false;
    for (std::string* s : {&keyboardUp, &keyboardDown, &keyboardLeft, &keyboardRight, &keyboardZoomOut, &keyboardZoomIn,
                           &keyboardInteract, &keyboardFastforward, &keyboardPause})
        s->clear();
    isMobile = false;
    osxRightTriggerInitialized = osxLeftTriggerInitialized = false;
    pauseButton = backButton1 = backButton2 = KeyCode::None;
    internalJoystickEnabled = false;
    currentVirtualButtonTouch = engine::Touch{};
    virtualButtonStartTime = 0.0f;
    virtualButtonTimelimit = 0.23f;
    // Drops only the reference; the hub's object is not destroyed here, and the next Instance call
    // makes a new hub unless another has taken the place.
    instance.Reset();
}

void ControllerHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<ControlType>("ControllerHandler.ControlType", CONTROL_TYPE_NAMES);
    registry.Register<ControllerHandler, Behaviour>("ControllerHandler")
        .Field("movementAccelerationSpeed", &ControllerHandler::movementAccelerationSpeed)
        .Field("movementRotationSpeed", &ControllerHandler::movementRotationSpeed)
        .Field("virtualJoystick", &ControllerHandler::virtualJoystick)
        .Field("touchManager", &ControllerHandler::touchManager);
}
