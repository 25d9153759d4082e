#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/rendering/frame/Camera.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Fades the level's sounds with what is on screen: a sound fades in within half a second while its object is in
// view and out within a second when it leaves; objects on the full list are never faded, those on the reduced
// list only down to 30 %.
class SoundHandler2D : public Script {
public:
    enum class FadeType : int { Complete = 0, Reduced = 1 };

    class AudioContainer {
    public:
        engine::Ref<engine::AudioSource> audioSource;
        float startingVolume = 1.0f;
        FadeType fadeType = FadeType::Complete;
        float volumePercent = 0.0f;
    };

    static constexpr float REDUCED_FLOOR = 0.3f;

    std::vector<std::string> fullsoundGameObjects{"WorldMusic", "Main Camera", "HUD",       "Ambience",
                                                  "Player",     "Door",        "Tutorials", "TrainWhaleRailSystem",
                                                  "BirdSounds", "Key"};
    std::vector<std::string> reducedsoundGameObjects{"Sleepwalker", "Portal", "WheelClock", "Proto_moveable box"};
    // The registered sources of every level of the run; entries whose source is gone are skipped.
    static std::vector<AudioContainer> audioContainers;
    float fadeoutSpeed = 1.0f;
    float fadeinSpeed = 2.0f;
    engine::Ref<engine::Camera> camera1;

    // The 100 % level of a registered source; its volume follows the next time its fade level moves.
    static void SetAudioVolume(engine::AudioSource* source, float volume);
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
