#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

// Sets the layout element's preferred width from its rectangle's height (or the height from the width) by a
// factor, whenever that size changes.
class PreferredSize : public engine::Behaviour {
public:
    enum class PreferredSizeMode : int { WidthFromHeight = 0, HeightFromWidth = 1 };

    PreferredSizeMode mode = PreferredSizeMode::WidthFromHeight;
    float factor = 1.0f;

    void UpdatePreferredSize();

    void Start() override;
    void Update() override { UpdatePreferredSize(); }

private:
    engine::Ref<engine::LayoutElement> cachedElement;
    engine::Ref<engine::RectTransform> cachedTransform;
    float lastSize = -1.0f;
    bool warned = false;
};
