#pragma once

#include <cstdint>
#include <vector>

#include "core/events/SafeAction.h"
#include "engine/touch/TouchButtonControl.h"
#include "game/flow/platform/MobileManager.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"

namespace engine {
class TypeRegistry;
}

class TouchControlAnimator;

// The on-screen button, changed so that switching the controls off and on keeps its sprite (nothing is made
// again), it sits inside the screen's safe area, it can be mirrored to the other side, it has a tablet
// alternative of its offset and size, and it announces each creation. A press plays the ButtonPressed animation.
class TouchButtonControlNonAlloc : public engine::TouchButtonControl, public ITouchControlNonAlloc {
public:
    TouchControlType type = TouchControlType::Interact;
    engine::Vector2 tabletOffset;
    engine::Vector2 tabletSize;

    TouchControlAnimator* Animator() const;

    void CreateControl() override;
    void DestroyControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(const engine::Touch& touch) override;

    void OnMirrorControls(bool mirror);
    void SwapToTablet();
    void SetDirty();

    std::vector<engine::TouchSprite*>& TouchSprites() override { return touchSprites; }
    engine::Transform* ControlTransform() const override { return GetTransform(); }
    engine::Vector2 ControlOffset() const override { return offset; }
    engine::TouchControl* Control() override { return this; }
    TouchControlType ControlType() const override { return type; }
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
