#pragma once

#include "engine/math/Rect.h"
#include "engine/touch/TouchControl.h"

namespace engine {

class TypeRegistry;

// An on-screen stick: a ring and a knob. A finger that lands in the active area takes the stick; the knob follows
// it up to the knob range from the ring's centre, and the stick's value (-1..1 per axis) drives the touch device's
// left stick. Lifting the finger puts the knob back.
class TouchStickControl : public TouchControl {
public:
    TouchSprite ring;
    TouchSprite knob;
    // How far the knob may leave the centre, in the offset's unit.
    float knobRange = 7.5f;
    // Where a touch takes the stick: percent of the screen (x, y from the bottom left, width, height).
    Rect activeArea = Rect(0.0f, 0.0f, 50.0f, 100.0f);

    Vector2 Value() const { return value; }
    // Where ring and knob rest.
    Vector2 ResetPosition() const { return OffsetToScreenPosition(offset, offsetUnitType, anchor); }

    void CreateControl() override;
    void DestroyControl() override;
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(const Touch& touch) override;
    void TouchMoved(const Touch& touch) override;
    void TouchEnded(const Touch& touch) override;

    void Update() override;

protected:
    // The active area in screen pixels.
    Rect ActiveAreaPixels() const;

private:
    void Follow(Vector2 screenPoint);

    Vector2 value;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
