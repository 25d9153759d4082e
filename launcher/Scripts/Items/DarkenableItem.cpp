/*
 * Drives an item's interpolator from whether the item is the current one. Initialize subscribes to
 * one event, chosen by the darken mode, and each handler then sets the target: false for the
 * current item, true for the others.
 */
#include "launcher/Scripts/Items/DarkenableItem.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void DarkenableItem::Initialize(DownloadableItem* item, LauncherView* view) {
    _downloadableItem = item;
    // News mode follows the navigation selection and needs no view; in any other mode a null view
    // leaves the item without a subscription.
    if (_darkenMode == DarkenMode::News) Navigation::SelectionChanged() += {this, &DarkenableItem::SelectionChanged};
    else if (view) view->ActiveGameChanged += {this, &DarkenableItem::ActiveGameChanged};
}

void DarkenableItem::SelectionChanged(engine::GameObject* object) {
    // A null selection matches no item, so the target becomes true.
    if (_interpolator) _interpolator->SetTarget(!(object != nullptr && object == GetGameObject()));
}

void DarkenableItem::ActiveGameChanged(std::shared_ptr<Game> game) {
    if (!_interpolator) return;
    // Compares object addresses, so a different Game with the same name is not current.
    const bool current = game && _downloadableItem && _downloadableItem->Downloadable().get() == game.get();
    _interpolator->SetTarget(!current);
}

void DarkenableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<DarkenMode>("Corvane.Launcher.DarkenableItem.DarkenMode", DARKEN_MODE_NAMES);
    registry.Register<DarkenableItem, engine::Behaviour>("DarkenableItem")
        .Qualified("Corvane.Launcher.DarkenableItem", "Corvane.Launcher")
        .Field("_darkenMode", &DarkenableItem::_darkenMode)
        .Field("_interpolator", &DarkenableItem::_interpolator);
}

}  // namespace Corvane::Launcher
