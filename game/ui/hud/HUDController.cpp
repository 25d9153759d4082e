/*
 * Drives the level HUD from the world state. Start looks up the layout, the camera's intro flight,
 * the pointer object and its tutorial; Update then works in a fixed order each frame: end the
 * intro if asked, show or hide the layout, decide on fast forward, and pass that to the button and
 * to TimeManager. The order matters because fast forward depends on hudEnabled, which in turn
 * follows the world state that SkipIntro may just have changed.
 */
#include "game/ui/hud/HUDController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/camera/AutomaticCameraIntroMove.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/input/ControllerHandler.h"

bool HUDController::PlayerLock() const { return TimeManager::FastForward() || isPauseButtonDown; }

float HUDController::GetHudScale() { return GlobalVariables::isAndroidTV ? 1.0f : 1.5f; }

// Looked up by name on first use and then kept; while the child is not found, each call searches
// again.
engine::GameObject* HUDController::GetLayout() {
    if (!layout)
        if (engine::Transform* child = GetGameObject()->GetTransform()->Find(LAYOUT_NAME))
            layout = child->GetGameObject();
    return layout.Get();
}

void HUDController::SetEnabled(bool value) {
    if (value == hudEnabled) return;
    hudEnabled = value;
    if (engine::GameObject* l = GetLayout()) l->SetActive(value);
}

void HUDController::Start() {
    engine::Camera* camera = engine::Camera::Main();
    if (engine::GameObject* l = GetLayout())
        if (auto* rect = l->GetComponent<engine::RectTransform>()) {
            // Grown from the upper-right corner, where the buttons sit.
            const float s = GetHudScale();
            // Scales the distance to the corner at 1, 1 and leaves the upper anchor alone. With a
            // scale of 1.5, an anchor of 0.8 becomes 1 + 1.5 * (0.8 - 1) = 0.7; with a scale of 1
            // nothing moves.
            const engine::Vector2 a = rect->AnchorMin();
            rect->SetAnchorMin(engine::Vector2(1.0f + s * (a.x - 1.0f), 1.0f + s * (a.y - 1.0f)));
        }
    if (camera) automaticCameraIntroMove = camera->GetGameObject()->GetComponent<AutomaticCameraIntroMove>();

    engine::Transform* handle =
        camera ? camera->GetGameObject()->GetTransform()->Find(FAST_FORWARD_HANDLE_NAME) : nullptr;
    fastForwardHandle = handle;
    // The tutorial is looked up only when the camera has the pointer object. Without it,
    // TutorialShowing stays false and the button does not blink.
    if (handle) {
        if (defaultFastForwardImageSwapper)
            if (engine::Transform* parent = defaultFastForwardImageSwapper->GetGameObject()->GetTransform()->Parent())
                fastforwardRectTransform = parent->GetGameObject()->GetComponent<engine::RectTransform>();
        fastforwardTutorialOffset = engine::Vector3(-4.2f, -3.5f, 20.0f);
        mainCameraTransform = camera->GetGameObject()->GetTransform();
        if (engine::GameObject* t = engine::GameObject::Find(FAST_FORWARD_TUTORIAL_NAME))
            fastForwardTutorial = t->GetComponent<Tutorial>();
    }
    if (defaultFastForwardImageSwapper)
        defaultFastForwardImageSwapperObject = defaultFastForwardImageSwapper->GetGameObject();
}

void HUDController::SkipIntro() {
    TutorialManager* tutorials = TutorialManager::Instance();
    if (tutorials && tutorials->introTutorial) {
        // The state leaves Intro before the tutorial starts, so the next Update does not end the
        // intro a second time.
        WorldState::SetState(WorldState::State::EarlyTutorial);
        tutorials->StartIntroTutorial();
    } else {
        TutorialManager::StartPreplay();
    }
}

bool HUDController::TutorialShowing() const { return fastForwardTutorial && fastForwardTutorial->isActive; }

bool HUDController::FlashFastForwardButton() const {
    // The remainder runs from 0 to 2 and the first half is the lit one: 2.5 seconds after the
    // start gives 0.5, lit; 3.2 seconds gives 1.2, unlit.
    return std::fmod(engine::Time::Now() - fastforwardTutorialStartTime, 2.0f) < 1.0f;
}

// Real fast forward keeps the button lit steadily; the blinking applies only while it is off.
void HUDController::UpdateButton(bool fastForward) {
    bool shown = fastForward;
    if (!fastForward && TutorialShowing()) shown = FlashFastForwardButton();
    // On a TV the whole button object appears only while lit. Elsewhere it stays as it is and only
    // its sprite changes.
    if (GlobalVariables::isAndroidTV && defaultFastForwardImageSwapperObject)
        defaultFastForwardImageSwapperObject->SetActive(shown);
    if (defaultFastForwardImageSwapper) defaultFastForwardImageSwapper->SetImage(shown ? 1 : 0);
}

void HUDController::PlaceHandle() {
    if (!fastForwardHandle || !fastforwardRectTransform || !mainCameraTransform) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    fastForwardWorldCorners = fastforwardRectTransform->GetWorldCorners();
    // The canvas is drawn over the screen, so its world corners are screen pixels.
    const engine::Vector3 corner = camera->ScreenToWorldPoint(fastForwardWorldCorners[0]);
    // The offset is in the camera's axes, so it is turned by the camera's rotation before being
    // added. Repeating this every frame keeps the pointer beside the button while the camera moves
    // or turns.
    fastForwardHandle->SetPosition(corner + mainCameraTransform->Rotation() * fastforwardTutorialOffset);
}

void HUDController::Update() {
    ControllerHandler::Instance();
    // Set every frame, so the cursor follows a change of input device at once.
    engine::Cursor::SetVisible(ControllerHandler::ControlMode == ControllerHandler::ControlType::Mouse);

    if (WorldState::CurrentState == WorldState::State::Intro &&
        (engine::Input::GetButtonDown("Cancel") || engine::Input::GetMouseButtonDown(0) || SceneManager::IsCredits() ||
         (automaticCameraIntroMove && automaticCameraIntroMove->Done())))
        SkipIntro();

    SetEnabled(WorldState::CurrentState == WorldState::State::ShortPause ||
               WorldState::CurrentState == WorldState::State::Playing);

    // The held flag is kept through a pause, and only its effect is blocked. If the pointer is
    // still down when the pause ends, fast forward resumes without a new press.
    const bool fastForward =
        !TimeManager::IsPaused() && hudEnabled && (fastForwardPointerDown || ControllerHandler::GetFastForward());
    UpdateButton(fastForward);
    TimeManager::SetFastForward(fastForward);
    PlaceHandle();
    // Zero stands for not seen yet. The time is stored once, so the blink keeps its rhythm if the
    // tutorial is shown again.
    if (fastforwardTutorialStartTime == 0.0f && TutorialShowing()) fastforwardTutorialStartTime = engine::Time::Now();
}

void HUDController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HUDController, Behaviour>("HUDController")
        .Field("defaultFastForwardImageSwapper", &HUDController::defaultFastForwardImageSwapper)
        .Method("FastForwardPointerDown", &HUDController::FastForwardPointerDown)
        .Method("FastForwardPointerUp", &HUDController::FastForwardPointerUp)
        .Method("PauseButtonDownEvent", &HUDController::PauseButtonDownEvent)
        .Method("PauseButtonUpEvent", &HUDController::PauseButtonUpEvent);
}
