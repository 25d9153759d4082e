/*
 * Left clicks travel through Navigation, which drops them while inactive and otherwise broadcasts
 * the clicked object through WasClicked; the handler here then selects or presses.
 */
#include "launcher/Scripts/Navigation/ClickableItem.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"

namespace Corvane::Launcher {

void ClickableItem::Awake() {
    engine::UIBehaviour::Awake();
    Navigation::WasClicked() += {this, &ClickableItem::WasClicked};
}

void ClickableItem::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    Navigation::TryClick(GetGameObject());
}

// Goes straight to Press, so neither Navigation's active state nor the current selection matters
// here.
void ClickableItem::OnSubmit(engine::BaseEventData&) { Press(); }

void ClickableItem::WasClicked(engine::GameObject* object) {
    // The event carries whichever object was clicked, so an item must ignore clicks that are not
    // its own.
    if (object != GetGameObject()) return;
    if (object->GetComponent<SelectableItem>() && Navigation::Selection() != object) Navigation::TrySelect(object);
    else Press();
}

void ClickableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ClickableItem, engine::UIBehaviour>("ClickableItem")
        .Qualified("Corvane.Launcher.ClickableItem", "Corvane.Launcher")
        .Field("_onClick", &ClickableItem::_onClick);
}

}  // namespace Corvane::Launcher
