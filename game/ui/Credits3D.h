#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/flow/SceneFader.h"

// The credits scene's roll, one per credits scene, found by type. GoBack leaves the credits early.
class Credits3D : public engine::Behaviour {
public:
    static constexpr const char* SCENE_FADE_NAME = "SceneFade";

    // Leaves the credits now: the scene fader fades out on real time (so it also completes while the game is
    // paused) and then loads the main menu; WorldState becomes FadeOut.
    void GoBack();

    // The fade to the main menu has begun.
    bool fading = false;
    // The fader under the main camera's child "SceneFade", found at creation.
    engine::Ref<SceneFader> sceneFader;

    void Awake() override;

private:
    void FindSceneFader();
};
