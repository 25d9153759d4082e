#pragma once

#include <cstdint>
#include <vector>

#include "core/events/SafeAction.h"
#include "engine/touch/TouchStickControl.h"
#include "game/flow/platform/MobileManager.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"

namespace engine {
class TypeRegistry;
}

class TouchControlAnimator;

// The on-screen stick with the same changes as the button: ring and knob are kept when the controls are switched
// off and on, it sits inside the safe area, mirrors with its active area, and has tablet alternatives.
class TouchStickControlNonAlloc : public engine::TouchStickControl, public ITouchControlNonAlloc {
public:
    engine::Vector2 tabletOffset;
    engine::Vector2 tabletKnobSize;
    engine::Vector2 tabletRingSize;
    float tabletKnobRange = 0.0f;

    TouchControlAnimator* Animator() const;

    void CreateControl() override;
    void DestroyControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;

    void OnMirrorControls(bool mirror);
    void SwapTablet();
    void setDirty();
    // Puts ring and knob at the resting position.
    void OnPostLoad();

    std::vector<engine::TouchSprite*>& TouchSprites() override { return touchSprites; }
    engine::Transform* ControlTransform() const override { return GetTransform(); }
    engine::Vector2 ControlOffset() const override { return offset; }
    engine::TouchControl* Control() override { return this; }
    TouchControlType ControlType() const override { return TouchControlType::TouchStick; }
    void AddOnControlCreated(const engine::Delegate<>& handler) override { onControlCreated.Subscribe(handler); }
    void RemoveOnControlCreated(const engine::Delegate<>& handler) override { onControlCreated.Unsubscribe(handler); }

    bool IsMirrored() const { return isMirrored; }
    engine::Vector2 BaseOffset() const { return baseOffset; }

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleOrientationChanged(DeviceOrientation orientation);

    engine::Ref<engine::Behaviour> animator;
    std::vector<engine::TouchSprite*> touchSprites;
    uint64_t prevUpdateTick = 0;
    float prevDeltaTime = 0.0f;
    bool isMirrored = false;
    engine::Vector2 baseOffset;
    CorvaneCore::Utility::SafeAction<> onControlCreated;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
