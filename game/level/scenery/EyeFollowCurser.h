#pragma once

#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/frame/Camera.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The main menu's eye: it opens when the menu fades in, then follows the pointer, and closes when the menu says so.
class EyeFollowCurser : public Script {
public:
    enum class MainMenuStates : int {
        EyeClosed = 0,
        RecordAnimationOpen = 1,
        ScriptAnimation = 2,
        RecordAnimationClose = 3
    };
    static constexpr engine::EnumName<MainMenuStates> MAIN_MENU_STATES_NAMES[] = {
        {MainMenuStates::EyeClosed, "EyeClosed"},
        {MainMenuStates::RecordAnimationOpen, "RecordAnimationOpen"},
        {MainMenuStates::ScriptAnimation, "ScriptAnimation"},
        {MainMenuStates::RecordAnimationClose, "RecordAnimationClose"}};

    static constexpr const char* OPEN_CLIP = "OpenEyeSphere";
    static constexpr const char* CLOSE_CLIP = "CloseEyeSphere";
    static constexpr float FOLLOW_FRACTION = 0.06f;

    engine::Ref<engine::Camera> cachedMainCamera;
    engine::Vector3 eyeCenter{0.0f, 1.3222007f, -2.450907f};
    // Written by the main menu.
    MainMenuStates currentState = MainMenuStates::EyeClosed;
    engine::Vector3 target{0.0f, 1.2f, -13.0f};

    void SetState(MainMenuStates state) { currentState = state; }
    // Events at the ends of the opening and closing clips.
    void OpenEnded() { currentState = MainMenuStates::ScriptAnimation; }
    void ClosingEnded() { currentState = MainMenuStates::EyeClosed; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 LookOffset() const;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
