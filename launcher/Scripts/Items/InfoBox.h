#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class DownloadableItem;
class Game;
class LauncherView;

// The text panel beside the game grid: the highlighted game slot's game, or the active game while a news item is
// highlighted (nothing until a second game became active). It starts just right of the grid and ends a fixed
// distance before the studio logo.
class InfoBox final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    engine::Ref<engine::RectTransform> _companyLogo;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _bodyText;
    float _leftOffset = 0.0f;
    float _rightOffset = 0.0f;

    void Initialize(LauncherView* launcherView, engine::GridLayoutGroup* gridLayoutGroup,
                    const std::vector<engine::Ref<DownloadableItem>>& children);
    // The game's header and body; both empty for none.
    void SetText(const Game* game);

    void Awake() override;
    void Update() override;

private:
    void ActiveGameChanged(std::shared_ptr<Game> game);
    void HighlightChanged(engine::GameObject* object);

    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _targetRectTransform;
    std::vector<engine::Ref<DownloadableItem>> _children;
    engine::Ref<engine::RectTransform> _parent;
    std::shared_ptr<Game> _activeGame;
    bool _firstRun = false;
    bool _initialized = false;
};

}  // namespace Corvane::Launcher
