/*
 * Combines two independent scale factors into one uniform local scale. Each setter stores its
 * factor and applies the product at once, and disabling the component puts both factors back to 1.
 */
#include "game/ui/layout/RectTransformScale.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void RectTransformScale::Awake() {
    // Both factors start at 1 whatever the data says; the rectangle is not known yet, so nothing is scaled.
    scaleA = 1.0f;
    if (scaleB != 1.0f) {
        scaleB = 1.0f;
        Apply();
    }
    // From here on Apply has a rectangle to work on; its present scale stays until a factor
    // changes or the component is disabled.
    cachedRectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void RectTransformScale::SetScaleA(float value) {
    if (scaleA == value) return;
    scaleA = value;
    Apply();
}

void RectTransformScale::SetScaleB(float value) {
    if (scaleB == value) return;
    scaleB = value;
    Apply();
}

void RectTransformScale::OnDisable() {
    scaleA = 1.0f;
    scaleB = 1.0f;
    // Applied once after both resets, so no in-between product reaches the rectangle.
    Apply();
}

void RectTransformScale::Apply() {
    if (engine::RectTransform* rect = cachedRectTransform.Get()) {
        // Factors of 1.5 and 0.5 give 0.75 on all three axes.
        const float s = scaleA * scaleB;
        rect->SetLocalScale(engine::Vector3(s, s, s));
    }
}

void RectTransformScale::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RectTransformScale, Behaviour>("RectTransformScale")
        .Field("scaleA", &RectTransformScale::scaleA)
        .Field("scaleB", &RectTransformScale::scaleB)
        .Method("SetScaleA", &RectTransformScale::SetScaleA)
        .Method("SetScaleB", &RectTransformScale::SetScaleB);
}
