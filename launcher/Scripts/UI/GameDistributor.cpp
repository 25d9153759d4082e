/*
 * Fills the game grid from the model's finds and makes a clicked slot's game the active one.
 * Initialize prepares the slots and the info box, then subscribes to the model; each game found
 * runs its own ModelOnOnGameFound, which fills the slot and may then fit the grid's cells. Several
 * of these can be waiting at once, so shared state is checked again after each wait.
 */
#include "launcher/Scripts/UI/GameDistributor.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Items/InfoBox.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Navigation/ClickableItem.h"

namespace Corvane::Launcher {

void GameDistributor::Awake() {
    DownloadableDistributor::Awake();
    // A grid set in the scene wins; the lookup only fills a gap.
    if (!_gridLayoutGroup) _gridLayoutGroup = GetComponent<engine::GridLayoutGroup>();
}

void GameDistributor::Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model) {
    DownloadableDistributor::Initialize(view, model);
    if (_infoBox) _infoBox->Initialize(view, _gridLayoutGroup.Get(), _children);
    // Subscribing comes after the slots have their view, so a game reported from here on meets a
    // prepared slot.
    if (model) model->OnGameFound += {this, &GameDistributor::GameFound};
    for (auto& child : _children) {
        auto* clickable = child ? child->GetComponent<ClickableItem>() : nullptr;
        if (!clickable) continue;
        engine::Ref<DownloadableItem> slot = child;
        engine::Ref<LauncherView> target = view;
        clickable->OnClick().AddListener([slot, target] {
            if (!target) return;
            // The slot's content is read at the click, so a game placed later is found; an empty
            // slot, or one holding something other than a Game, sets no active game.
            target->SetActiveGame(slot ? std::dynamic_pointer_cast<Game>(slot->Downloadable()) : nullptr);
        });
    }
}

engine::Task<void> GameDistributor::ModelOnOnGameFound(std::shared_ptr<Game> game) {
    co_await engine::BindOwner(this);
    if (!game) co_return;
    engine::Ref<DownloadableItem> slot = SlotAt(game->Index(), "The game " + game->Name());
    if (!slot) co_return;
    co_await slot->SetDownloadable(game);
    // The slot may have been destroyed during the wait.
    if (!slot) co_return;
    slot->GetGameObject()->name = game->Name();
    if (_initialized) co_return;
    std::shared_ptr<Visual> thumbnail = co_await game->Thumbnail()->Download();
    // Another game's thumbnail may have fitted the cells while this one downloaded; the first to
    // get here decides.
    if (_initialized || !thumbnail || !_gridLayoutGroup) co_return;
    const float aspect = Utils::GetAspectRatio(thumbnail->Texture());
    // A thumbnail without a picture (or an empty one) says nothing of the shape: the next game tries again.
    if (!(aspect > 0.0f)) co_return;
    // The height stays and the width follows: an aspect of 1.5 at height 200 gives cells of 300 by
    // 200.
    const float height = _gridLayoutGroup->CellSize().y;
    _gridLayoutGroup->SetCellSize({aspect * height, height});
    _initialized = true;
}

void GameDistributor::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GameDistributor, DownloadableDistributor>("GameDistributor")
        .Qualified("Corvane.Launcher.GameDistributor", "Corvane.Launcher")
        .Field("_gridLayoutGroup", &GameDistributor::_gridLayoutGroup)
        .Field("_infoBox", &GameDistributor::_infoBox);
}

}  // namespace Corvane::Launcher
