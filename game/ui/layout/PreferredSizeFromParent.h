#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {
class TypeRegistry;
}

// Sets the layout element's preferred width (or height) to a share of the parent's, less what its neighbours
// prefer: clamp((parent x parentScale - neighbours) x scale, 0, max).
class PreferredSizeFromParent : public engine::Behaviour {
public:
    enum class Axis : int { Width = 0, Height = 1 };
    static constexpr engine::EnumName<Axis> AXIS_NAMES[] = {{Axis::Width, "Width"}, {Axis::Height, "Height"}};

    float parentScale = 1.0f;
    float scale = 1.0f;
    Axis axis = Axis::Width;
    std::vector<engine::Ref<engine::RectTransform>> neighbors;

    void UpdatePreferredSize();
    // The element's preferred size along the axis.
    float GetSize(const engine::RectTransform* element) const;

    void Awake() override;
    void Start() override { UpdatePreferredSize(); }
    void Update() override { UpdatePreferredSize(); }

private:
    engine::Ref<engine::LayoutElement> cachedLayoutElement;
    engine::Ref<engine::RectTransform> cachedParent;
    float neighborSize = -1.0f;
    float parentSize = -1.0f;
    bool warned = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
