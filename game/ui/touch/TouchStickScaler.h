/*
 * Adds the knob's range to what the base scaler resizes, by overriding its two hooks.
 */
#pragma once

#include "engine/math/Rect.h"
#include "game/ui/touch/TouchControlScaler.h"

namespace engine {
class TypeRegistry;
}

// The scaler of a touch stick: also the knob's range.
class TouchStickScaler : public TouchControlScaler {
public:
    engine::Rect ReferenceActiveArea() const { return referenceActiveArea; }
    float ReferenceKnobRange() const { return referenceKnobRange; }

protected:
    void InitializeInternal() override;
    void UpdateScalesInternal(float scaleFactor) override;

private:
    // Recorded at initialisation for reading; scaling leaves the stick's active area as it is.
    engine::Rect referenceActiveArea;
    // Zero until the stick has been found.
    float referenceKnobRange = 0.0f;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
