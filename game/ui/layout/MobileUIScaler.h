#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Moves and resizes its rectangle to its tablet values when asked (bound in scene data).
class MobileUIScaler : public engine::Behaviour {
public:
    engine::Vector3 tabletAnchoredPosition;
    engine::Vector2 tabletSize;
    engine::Vector3 tabletScale = engine::Vector3::One();

    void UseTabletTransform();

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> rectTransform;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
