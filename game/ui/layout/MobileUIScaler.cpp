/*
 * Holds one tablet layout for the object's rectangle and applies it only on request: Awake finds
 * the rectangle, UseTabletTransform writes to it.
 */
#include "game/ui/layout/MobileUIScaler.h"

#include "engine/registry/TypeBuilder.h"

void MobileUIScaler::Awake() { rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform()); }

void MobileUIScaler::UseTabletTransform() {
    engine::RectTransform* rect = rectTransform.Get();
    // The reference is empty before Awake and on an object whose transform is not a RectTransform;
    // the call then changes nothing.
    if (!rect) return;
    // The z of the stored position is not used.
    rect->SetAnchoredPosition(engine::Vector2(tabletAnchoredPosition.x, tabletAnchoredPosition.y));
    rect->SetSizeDelta(tabletSize);
    rect->SetLocalScale(tabletScale);
}

void MobileUIScaler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MobileUIScaler, Behaviour>("MobileUIScaler")
        .Field("tabletAnchoredPosition", &MobileUIScaler::tabletAnchoredPosition)
        .Field("tabletSize", &MobileUIScaler::tabletSize)
        .Field("tabletScale", &MobileUIScaler::tabletScale)
        .Method("UseTabletTransform", &MobileUIScaler::UseTabletTransform);
}
