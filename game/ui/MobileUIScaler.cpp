/*
 * Applies the tablet position, size and scale on request. Awake must run first; if the transform
 * is not a RectTransform, the cast yields null and nothing changes.
 */
#include "game/ui/MobileUIScaler.h"

void MobileUIScaler::Awake() { rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform()); }

void MobileUIScaler::UseTabletTransform() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    rect->SetAnchoredPosition(engine::Vector2(tabletAnchoredPosition.x, tabletAnchoredPosition.y));
    rect->SetSizeDelta(tabletSize);
    rect->SetLocalScale(tabletScale);
}
