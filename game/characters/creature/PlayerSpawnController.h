#pragma once

#include "engine/audio/AudioSource.h"
#include "game/common/JumpParabola.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraScript;

// The creature's entrance: once the camera's intro zoom is done, it jumps out of the sleepwalker's head onto its
// spawn marker (in the first level it drops from ten units above the marker), then starts the short pause.
class PlayerSpawnController : public Script {
public:
    static constexpr float FIRST_LEVEL_DROP = 10.0f;
    static constexpr float FIRST_LEVEL_DURATION_FACTOR = 1.5f;

    float spawnDuration = 1.0f;
    float rirHeadHeightOfset = 1.0f;
    float jumpHeight = 2.0f;
    engine::Vector3 start;
    engine::Vector3 end;
    JumpParabola arc;
    float t = 0.0f;
    bool spawnSoundPlayed = false;
    engine::Ref<engine::AudioSource> spawnSound;
    float sleepwalkerPauseDuration = 2.0f;
    engine::Ref<CameraScript> cameraScript;
    bool isLevelOne = false;

    void Start() override;
    void Update() override;

protected:
    // The credits scene's spawn (EndScenePlayerSpawnController) does not wait for the camera and starts its own
    // sleepwalker's pause.
    virtual bool WaitsForCamera() const { return true; }
    virtual void StartShortPause(float seconds);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
