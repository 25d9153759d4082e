/*
 * Turns a click into one Navigation::NavigateNews step. The listener captures the button itself,
 * so the direction from the scene is read at each click, not when Start runs.
 */
#include "launcher/Scripts/Navigation/SideButton.h"

#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void SideButton::Start() {
    engine::Button::Start();
    onClick.AddListener([this] { Navigation::NavigateNews(_navigation); });
}

void SideButton::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SideButton, engine::Button>("SideButton")
        .Qualified("Corvane.Launcher.SideButton", "Corvane.Launcher")
        .Field("_navigation", &SideButton::_navigation);
}

}  // namespace Corvane::Launcher
