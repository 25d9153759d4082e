#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TypeRegistry;

// The ears of the scene. The master volume and the global pause are the engine's, shared by every listener and
// kept across scene loads.
class AudioListener : public Behaviour {
public:
    // Master volume 0..1 applied to every source; a value outside is clamped, a non-number is refused.
    static float Volume();
    static void SetVolume(float volume);
    // While paused, sources hold their place unless they ignore the listener's pause.
    static bool Pause();
    static void SetPause(bool paused);
    // Full volume, not paused (start-up and tests).
    static void Reset();

    // The listener the scene is heard from: the first enabled one, in the order they were enabled; null when none.
    static AudioListener* Active();

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
