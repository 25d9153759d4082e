/*
 * Keeps the offset as configured in baseOffset and derives the offset in use from it: creation,
 * rotation and mirroring each pass it through SafeAreaOffset and then call ConfigureControl to
 * apply the result. The sprite is made on the first creation and reused after that. Switching off
 * while held submits one more state, built from the tick and time step that SubmitControlState
 * last recorded.
 */
#include "game/ui/touch/TouchButtonControlNonAlloc.h"

#include <utility>

#include "engine/registry/TypeBuilder.h"
#include "game/ui/touch/TouchControlAnimator.h"

using engine::TouchControl;

TouchControlAnimator* TouchButtonControlNonAlloc::Animator() const {
    // The reference is stored as a plain Behaviour, so it is cast back here; the result is null
    // when the object has no animator.
    return dynamic_cast<TouchControlAnimator*>(animator.Get());
}

void TouchButtonControlNonAlloc::Awake() {
    // Taken before any safe-area adjustment, so that later recalculations start from the
    // configured value instead of adding to an adjusted one.
    baseOffset = offset;
    MobileManager::DeviceOrientationChanged +=
        engine::Delegate<DeviceOrientation>(this, &TouchButtonControlNonAlloc::HandleOrientationChanged);
}

void TouchButtonControlNonAlloc::OnDestroy() {
    // The event is static and outlives this button, so the handler has to be removed here.
    MobileManager::DeviceOrientationChanged -=
        engine::Delegate<DeviceOrientation>(this, &TouchButtonControlNonAlloc::HandleOrientationChanged);
}

void TouchButtonControlNonAlloc::HandleOrientationChanged(DeviceOrientation) {
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    ConfigureControl();
}

void TouchButtonControlNonAlloc::CreateControl() {
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    // Made once; later creations show the same sprite again.
    if (!button.IsCreated()) button.Create("Button", GetTransform(), 1000);
    ConfigureControl();
    animator = GetGameObject()->GetComponent<TouchControlAnimator>();
    // Filled before the notice goes out, so handlers can already read the sprite list.
    touchSprites = {&button};
    onControlCreated.Invoke();
}

void TouchButtonControlNonAlloc::DestroyControl() {
    // A held button is let go at once; the sprite stays for the next creation.
    if (!HasCurrentTouch()) return;
    EndCurrentTouch();
    // The release needs a tick of its own after the last one submitted: if that was 120, this one
    // is 121.
    SubmitControlState(prevUpdateTick + 1, prevDeltaTime);
}

void TouchButtonControlNonAlloc::SubmitControlState(uint64_t updateTick, float deltaTime) {
    TouchButtonControl::SubmitControlState(updateTick, deltaTime);
    prevUpdateTick = updateTick;
    prevDeltaTime = deltaTime;
}

void TouchButtonControlNonAlloc::TouchBegan(const engine::Touch& touch) {
    TouchButtonControl::TouchBegan(touch);
    // Checks that the base class took this finger as the current touch; a touch it did not accept
    // plays no animation.
    if (ButtonState() && CurrentTouchId() == touch.fingerId)
        if (TouchControlAnimator* a = Animator()) a->StartAnimating(TouchControlAnimationType::ButtonPressed, false);
}

void TouchButtonControlNonAlloc::OnMirrorControls(bool mirror) {
    // Mirroring flips signs, so a repeated call with the same value would undo it.
    if (isMirrored == mirror) return;
    offset.x = -offset.x;
    baseOffset.x = -baseOffset.x;
    anchor = MirroredAnchor(anchor);
    isMirrored = mirror;
    offset = SafeAreaOffset(baseOffset, offsetUnitType, anchor);
    ConfigureControl();
}

void TouchButtonControlNonAlloc::SwapToTablet() {
    std::swap(offset, tabletOffset);
    // Exchanging the sizes keeps the replaced one in tabletSize, so a second call brings it back.
    std::swap(button.size, tabletSize);
    SetDirty();
}

void TouchButtonControlNonAlloc::SetDirty() {
    button.SetDirty(true);
    ConfigureControl();
}

void TouchButtonControlNonAlloc::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchButtonControlNonAlloc, engine::TouchButtonControl>("TouchButtonControlNonAlloc")
        .Field("buttonType", &TouchButtonControlNonAlloc::type)  // `type` names the component in data
        .Field("tabletOffset", &TouchButtonControlNonAlloc::tabletOffset)
        .Field("tabletSize", &TouchButtonControlNonAlloc::tabletSize)
        .Method("OnMirrorControls", &TouchButtonControlNonAlloc::OnMirrorControls)
        .Method("SwapToTablet", &TouchButtonControlNonAlloc::SwapToTablet)
        .Method("SetDirty", &TouchButtonControlNonAlloc::SetDirty);
}
