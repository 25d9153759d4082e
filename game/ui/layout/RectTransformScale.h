#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Scales its rectangle uniformly by the product of two factors that scene data may drive separately.
class RectTransformScale : public engine::Behaviour {
public:
    float ScaleA() const { return scaleA; }
    void SetScaleA(float value);
    float ScaleB() const { return scaleB; }
    void SetScaleB(float value);

    void Awake() override;
    void OnDisable() override;

    // Scene data.
    float scaleA = 1.0f;
    float scaleB = 1.0f;

private:
    void Apply();
    engine::Ref<engine::RectTransform> cachedRectTransform;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
