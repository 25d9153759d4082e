#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/ui/menus/MainMenuGUI.h"

namespace engine {
class TypeRegistry;
}

// The main menu's side group of secondary buttons; it finds them among its children by name and shows Sound,
// Options and Achievements, in that order.
class MainMenuSidebar : public engine::Behaviour {
public:
    using ButtonArray = std::array<engine::Ref<engine::GameObject>, 6>;
    static const std::vector<MainMenuButton>& Shown();

    ButtonArray buttons;

    void Awake() override;

    // Shows exactly the listed buttons and moves them to the front of their group in list order (both groups).
    static void PlaceButtons(const ButtonArray& buttons, const std::vector<MainMenuButton>& shown);
    static void RegisterType(engine::TypeRegistry& registry);
};
