/*
 * Turns pointer entries into highlight requests to Navigation and drives an interpolator from the
 * highlight event that comes back. The visual state thus follows Navigation's shared highlight,
 * not the pointer itself.
 */
#include "launcher/Scripts/Navigation/HighlightableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void HighlightableItem::Awake() {
    engine::UIBehaviour::Awake();
    Navigation::HighlightChanged() += {this, &HighlightableItem::HighlightChanged};
    // The event only reports later changes, so the present highlight is applied once by hand.
    HighlightChanged(Navigation::Highlight());
}

void HighlightableItem::HighlightChanged(engine::GameObject* object) {
    if (_highlightinterpolator) _highlightinterpolator->SetTarget(object != nullptr && object == GetGameObject());
}

void HighlightableItem::OnPointerEnter(engine::PointerEventData&) {
    if (engine::Input::TouchCount() > 0) {
        const float now = engine::Time::UnscaledTime();
        switch (engine::Input::GetTouch(0).phase) {
            case engine::TouchPhase::Began: _tapTime = now; return;
            case engine::TouchPhase::Ended:
                // With a landing noted at 10.00 s, an entry in phase Ended at 10.15 s highlights,
                // while one at 10.25 s does not.
                if (now - _tapTime < TAP_TIME_THRESHOLD) break;
                return;
            default: return;
        }
    }
    Navigation::TryHighlight(GetGameObject());
}

// Leaving changes nothing: the highlight stays until another object takes it.
void HighlightableItem::OnPointerExit(engine::PointerEventData&) {}

void HighlightableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HighlightableItem, engine::UIBehaviour>("HighlightableItem")
        .Qualified("Corvane.Launcher.HighlightableItem", "Corvane.Launcher")
        .Field("_highlightinterpolator", &HighlightableItem::_highlightinterpolator)
        .Field("_row", &HighlightableItem::_row);
}

}  // namespace Corvane::Launcher
