#pragma once

#include "engine/ui/controls/Button.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// A button beside the news row that moves the selection one step its way, as the pad would.
class SideButton final : public engine::Button {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    InputNavigation _navigation = InputNavigation::Left;

    void Start() override;
};

}  // namespace Corvane::Launcher
