/*
 * Runs the eye as a small state machine: two states keep a clip playing, one stops the animation
 * and one turns the eye by code. Update acts on the current state but never changes it; that is
 * left to SetState and to the events at the ends of the clips, which lead from opening to
 * following and from closing to closed.
 */
#include "game/level/scenery/EyeFollowCurser.h"

#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

void EyeFollowCurser::Start() {
    cachedMainCamera = engine::Camera::Main();
    // Replaces whatever state the scene has set, so the eye begins by opening.
    currentState = MainMenuStates::RecordAnimationOpen;
}

engine::Vector3 EyeFollowCurser::LookOffset() const {
    // A device's tilt would lead under touch control; this platform has no gyroscope, so the pointer leads.
    engine::Vector3 pointer;
    if (engine::Camera* camera = cachedMainCamera.Get())
        pointer = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    return pointer + engine::Vector3{0.0f, 0.0f, 5.0f} - eyeCenter;
}

void EyeFollowCurser::Update() {
    auto* player = GameObject()->GetComponent<engine::Animation>();
    switch (currentState) {
        case MainMenuStates::EyeClosed:
            if (player) player->Stop();
            break;
        case MainMenuStates::RecordAnimationOpen:
            // Asking first keeps the clip from being started afresh each frame. A clip that ends
            // without its event changing the state is played again.
            if (player && !player->IsPlaying(OPEN_CLIP)) player->Play(OPEN_CLIP);
            break;
        case MainMenuStates::RecordAnimationClose:
            if (player && !player->IsPlaying(CLOSE_CLIP)) player->Play(CLOSE_CLIP);
            break;
        case MainMenuStates::ScriptAnimation: {
            engine::Transform* own = Transform();
            // Each frame covers 6 % of what is left, whatever the frame's length, so the eye moves
            // fast at first and then eases in.
            target = engine::Vector3::Slerp(target, own->Position() + LookOffset(), FOLLOW_FRACTION);
            // The limits are written back into target, so the next frame goes on from the limited
            // point: a y of 5 is stored as 3.4. Depth is not limited.
            target.x = engine::Mathf::Clamp(target.x, -10.0f, 10.0f);
            target.y = engine::Mathf::Clamp(target.y, -1.0f, 3.4f);
            own->LookAt(target);
            break;
        }
    }
}

void EyeFollowCurser::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<MainMenuStates>("EyeFollowCurser.MainMenuStates", MAIN_MENU_STATES_NAMES);
    registry.Register<EyeFollowCurser, Script>("EyeFollowCurser")
        .Field("eyeCenter", &EyeFollowCurser::eyeCenter)
        .Field("currentState", &EyeFollowCurser::currentState)
        .Field("target", &EyeFollowCurser::target)
        .Method("SetState", &EyeFollowCurser::SetState)
        .Method("OpenEnded", &EyeFollowCurser::OpenEnded)
        .Method("ClosingEnded", &EyeFollowCurser::ClosingEnded);
}
