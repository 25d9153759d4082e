#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class DownloadableItem;
class Game;
class Interpolator;
class LauncherView;

// Dims a slot that is not the current one: a news slot that is not the selection, a game slot whose game is not
// the active game. Its interpolator's 1 is dimmed, 0 clear.
class DarkenableItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    enum class DarkenMode : int { News = 0, Game = 1 };
    static constexpr engine::EnumName<DarkenMode> DARKEN_MODE_NAMES[] = {{DarkenMode::News, "News"},
                                                                         {DarkenMode::Game, "Game"}};

    // Scene data.
    DarkenMode _darkenMode = DarkenMode::News;
    engine::Ref<Interpolator> _interpolator;

    void Initialize(DownloadableItem* item, LauncherView* view);

private:
    void SelectionChanged(engine::GameObject* object);
    void ActiveGameChanged(std::shared_ptr<Game> game);

    engine::Ref<DownloadableItem> _downloadableItem;
};

}  // namespace Corvane::Launcher
