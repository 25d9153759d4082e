#pragma once

#include "engine/animation/Animation.h"
#include "game/common/Script.h"
#include "game/level/mechanisms/DoorOpener.h"

namespace engine {
class TypeRegistry;
}

// Plays the door's opening clip when its opener asks for it.
class DoorAnimationHandler : public Script {
public:
    static constexpr float CLIP_SPEED = 0.1f;

    float fadeLengthOpen = 1.0f;
    engine::Ref<engine::Animation> cachedDoorAni;

    void Awake() override;
    void Start() override;
    void Play(engine::Object* sender, const PlayDoorAnimationEventArgs& args);
    static void RegisterType(engine::TypeRegistry& registry);
};
