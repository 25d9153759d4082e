#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

// The eye-slam sound of a forced fade-out: one kept object "EyeSlamSound" with an audio source. Scenes that cut
// away with a forced fade-out carry one; the first becomes the instance and is kept across scene loads, a later
// one removes its own object at creation, so the fader always finds the kept one by name.
class eyeSlamSoundPlayer : public engine::Behaviour {
public:
    static eyeSlamSoundPlayer* GetInstance() { return instance.Get(); }

    // Plays the object's own audio source from the start.
    void playSlamSound();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<eyeSlamSoundPlayer> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
