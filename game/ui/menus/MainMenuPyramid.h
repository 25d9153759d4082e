#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/ui/menus/MainMenuSidebar.h"

namespace engine {
class TypeRegistry;
}

// The main menu's central group: Play (always shown) with Credits and Exit. With a pad or keyboard in use it
// keeps a button selected, falling back on Play.
class MainMenuPyramid : public engine::Behaviour {
public:
    static const std::vector<MainMenuButton>& Shown();

    engine::Ref<engine::GameObject> play, credits, exit, userSelection, sound, options, achievements;
    MainMenuSidebar::ButtonArray buttons;

    void Start() override;
    void LateUpdate() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
