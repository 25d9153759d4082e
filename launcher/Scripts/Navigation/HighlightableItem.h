#pragma once

#include "engine/core/Object.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Interpolator;

// An object of the launcher's navigation, in one of its three rows: its interpolator follows whether it is the
// highlight (1) or not (0). A mouse pointer entering it highlights it; a touch highlights it only when the finger
// lifts within TAP_TIME_THRESHOLD of landing.
class HighlightableItem final : public engine::UIBehaviour,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
public:
    static void RegisterType(engine::TypeRegistry& registry);
    static constexpr float TAP_TIME_THRESHOLD = 0.2f;

    // Scene data.
    engine::Ref<Interpolator> _highlightinterpolator;
    int _row = 0;

    int Row() const { return _row; }

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void HighlightChanged(engine::GameObject* object);

    float _tapTime = 0.0f;
};

}  // namespace Corvane::Launcher
