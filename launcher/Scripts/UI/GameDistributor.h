#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/UI/DownloadableDistributor.h"

namespace engine {
class GridLayoutGroup;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Game;
class InfoBox;

// The game grid: one slot per game, filled as the model finds them; clicking a slot makes its game the active one.
// Every cell takes the shape of the first thumbnail that arrives.
class GameDistributor final : public DownloadableDistributor {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data (the grid defaults to the one on the distributor's own object).
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::Ref<InfoBox> _infoBox;

    void Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model) override;
    engine::Task<void> ModelOnOnGameFound(std::shared_ptr<Game> game);
    bool CellFitted() const { return _initialized; }

    void Awake() override;

private:
    void GameFound(std::shared_ptr<Game> game) { ModelOnOnGameFound(std::move(game)); }

    bool _initialized = false;
};

}  // namespace Corvane::Launcher
