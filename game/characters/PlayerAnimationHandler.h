#pragma once

#include "game/common/Script.h"

// The creature's animation. For now only the hand-over of the body state, which does nothing until an animation
// component has registered itself.
class PlayerAnimationHandler : public Script {
public:
    static PlayerAnimationHandler* Instance() { return instance.Get(); }
    static void HandleStateChanged() {}

    void Awake() override { instance = this; }

private:
    static inline engine::Ref<PlayerAnimationHandler> instance;
};
