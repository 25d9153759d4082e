#pragma once

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {
class TypeRegistry;
}

// Sets the layout element's preferred width from its rectangle's height (or the height from the width) by a
// factor, whenever that size changes.
class PreferredSize : public engine::Behaviour {
public:
    enum class PreferredSizeMode : int { WidthFromHeight = 0, HeightFromWidth = 1 };
    static constexpr engine::EnumName<PreferredSizeMode> PREFERRED_SIZE_MODE_NAMES[] = {
        {PreferredSizeMode::WidthFromHeight, "WidthFromHeight"},
        {PreferredSizeMode::HeightFromWidth, "HeightFromWidth"}};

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

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
