#include "game/GameFixture.h"

#include "core/CoreTypes.h"
#include "game/ui/hud/IngameMenu.h"
#include "launcher/LauncherTypes.h"
#include "scene-components/SceneComponentTypes.h"

namespace gametest {

bool StartGameEngine(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.dataDir = dataDir.string();
    if (!engine::StartEngine(config)) return false;
    auto& registry = engine::TypeRegistry::Get();
    engine::RegisterAllEngineTypes(registry);
    CorvaneCore::RegisterCoreTypes(registry);
    CorvaneCore::RegisterSceneComponentTypes(registry);
    RegisterGameTypes(registry);
    // The splash scene carries the studio's launcher, as in the executable.
    Corvane::Launcher::RegisterLauncherTypes(registry);
    Corvane::Launcher::ResetLauncherState();
    return true;
}

engine::Rect BarOnScreen() {
    const IngameMenu* menu = engine::FindObjectOfType<IngameMenu>();
    if (!menu || !menu->MenuShown() || !menu->BarTransform()) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : menu->BarTransform()->GetWorldCorners())
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    return engine::Rect::MinMaxRect(std::max(x0, 0.0f), std::max(y0, 0.0f),
                                    std::min(x1, static_cast<float>(engine::Screen::Width())),
                                    std::min(y1, static_cast<float>(engine::Screen::Height())));
}

}  // namespace gametest
