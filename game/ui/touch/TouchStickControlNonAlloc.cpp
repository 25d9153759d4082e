/*
 * Places the stick and keeps its two sprites across switching off and on. Awake chooses the base
 * offset for phone or tablet; creation, an orientation change and mirroring each derive the
 * working offset from it through SafeAreaOffset and then configure the control. Deriving from the
 * base each time keeps one safe-area adjustment from being applied on top of another.
 */
#include "game/ui/touch/TouchStickControlNonAlloc.h"

#include <utility>

#include "engine/registry/TypeBuilder.h"
#include "game/ui/touch/TouchControlAnimator.h"

TouchControlAnimator* TouchStickControlNonAlloc::Animator() const {
    return dynamic_cast<TouchControlAnimator*>(animator.Get());
}

void TouchStickControlNonAlloc::Awake() {
    baseOffset = MobileManager::IsTablet() ? tabletOffset : offset;
    MobileManager::DeviceOrientationChanged +=
        engine::Delegate<DeviceOrientation>(this, &TouchStickControlNonAlloc::HandleOrientationChanged);
}

// The event belongs to MobileManager and not to this object, so a handler left in it could be
// called after the stick is gone.
void TouchStickControlNonAlloc::OnDestroy() {
    MobileManager::DeviceOrientationChanged -=
        engine::Delegate<DeviceOrientation>(this, &TouchStickControlNonAlloc::HandleOrientationChanged);
}

void TouchStickControlNonAlloc::HandleOrientationChanged(DeviceOrientation) {
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    ConfigureControl();
}

void TouchStickControlNonAlloc::CreateControl() {
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    if (!ring.IsCreated()) ring.Create("Ring", GetTransform(), 1000);
    if (!knob.IsCreated()) knob.Create("Knob", GetTransform(), 1001);
    ConfigureControl();
    animator = GetGameObject()->GetComponent<TouchControlAnimator>();
    touchSprites = {&ring, &knob};
    // Raised last, because handlers read the sprite list: a scaler takes its reference sizes from
    // it at this point.
    onControlCreated.Invoke();
}

void TouchStickControlNonAlloc::DestroyControl() {
    // A held stick springs back at once; ring and knob stay for the next creation.
    if (!HasCurrentTouch()) return;
    EndCurrentTouch();
    // No tick is passed in here, so the release goes out under the one after the last submitted:
    // after tick 500 it is 501, with the same delta time.
    SubmitControlState(prevUpdateTick + 1, prevDeltaTime);
}

void TouchStickControlNonAlloc::SubmitControlState(uint64_t updateTick, float deltaTime) {
    TouchStickControl::SubmitControlState(updateTick, deltaTime);
    prevUpdateTick = updateTick;
    prevDeltaTime = deltaTime;
}

// The sign flips are toggles, so a repeated call with the same value must return early or it would
// undo the mirroring. An active area 40 wide starts at 60 when mirrored and at 0 when not.
void TouchStickControlNonAlloc::OnMirrorControls(bool mirror) {
    if (isMirrored == mirror) return;
    offset.x = -offset.x;
    baseOffset.x = -baseOffset.x;
    anchor = MirroredAnchor(anchor);
    // The active area is in percent of the screen: the mirrored one ends at the right edge.
    activeArea.x = mirror ? 100.0f - activeArea.width : 0.0f;
    isMirrored = mirror;
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    ConfigureControl();
}

// Exchanges the values instead of copying them, so a second call restores the first set.
void TouchStickControlNonAlloc::SwapTablet() {
    std::swap(offset, tabletOffset);
    std::swap(knob.size, tabletKnobSize);
    std::swap(ring.size, tabletRingSize);
    std::swap(knobRange, tabletKnobRange);
    setDirty();
}

void TouchStickControlNonAlloc::setDirty() {
    ring.SetDirty(true);
    knob.SetDirty(true);
}

void TouchStickControlNonAlloc::OnPostLoad() {
    ring.SetPosition(ResetPosition());
    knob.SetPosition(ResetPosition());
}

void TouchStickControlNonAlloc::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchStickControlNonAlloc, engine::TouchStickControl>("TouchStickControlNonAlloc")
        .Field("tabletOffset", &TouchStickControlNonAlloc::tabletOffset)
        .Field("tabletKnobSize", &TouchStickControlNonAlloc::tabletKnobSize)
        .Field("tabletRingSize", &TouchStickControlNonAlloc::tabletRingSize)
        .Field("tabletKnobRange", &TouchStickControlNonAlloc::tabletKnobRange)
        .Method("OnMirrorControls", &TouchStickControlNonAlloc::OnMirrorControls)
        .Method("SwapTablet", &TouchStickControlNonAlloc::SwapTablet)
        .Method("setDirty", &TouchStickControlNonAlloc::setDirty)
        .Method("OnPostLoad", &TouchStickControlNonAlloc::OnPostLoad);
}
