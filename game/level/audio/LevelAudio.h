#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class WorldMusicPlayer;

// The active audio sources of the scene `near` belongs to: what a level means by "every sound of the scene". Sounds
// kept across scene loads (one-shots, the eye slam) belong to no level and are left alone.
std::vector<engine::Ref<engine::AudioSource>> LevelAudioSources(const engine::Component* near);

// The level's music: its main piece, a danger layer switched with the level's mood, and the pitch of every level
// sound under fast forward.
class WorldMusicPlayer : public Script {
public:
    engine::Ref<engine::AudioClip> mainMusic;
    engine::Ref<engine::AudioClip> dangerSound;
    float dangerVolume = 1.0f;
    float normalVolume = 1.0f;
    bool playingDanger = false;

    void SwitchMusic(engine::AudioClip* clip);
    void Start() override;
    void Update() override;

private:
    bool audioSourcesFound = false;
    engine::Ref<engine::AudioSource> dangerSource;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// Switches the level's music once, when the creature walks into its trigger.
class MusicSwitcher : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> newMusic;
    bool hasBeenTriggered = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<WorldMusicPlayer> music;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// Plays a clip once on an object that outlives the scene change until the clip has played.
class AudioHolder : public engine::Behaviour {
public:
    float fadeoutSpeed = 6.0f;
    bool fadeOtherSounds = false;
    int startingScene = -1;

    void PlayClipOnce(engine::AudioClip* clip) { PlayClipOnce(clip, false); }
    void PlayClipOnce(engine::AudioClip* clip, bool fadeOthers);
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// Destroys its object once its audio source has stopped.
class DestroyWhenDonePlaying : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};

// An eased cross-fade between two audio sources, run while the component is enabled.
class AudioSourceTransition : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> origin;
    engine::Ref<engine::AudioSource> destination;
    Interpolation transitionToOriginInterpolation = Interpolation::Linear;
    Interpolation transitionToDestinationInterpolation = Interpolation::Linear;
    float transitionToOriginDuration = 1.0f;
    float transitionToDestinationDuration = 1.0f;
    float t = 0.0f;

    float TargetT() const { return targetT; }
    void SetTargetT(float value);
    void TransitionToOrigin() { SetTargetT(0.0f); }
    void TransitionToDestination() { SetTargetT(1.0f); }
    ::Interpolation CurrentInterpolation() const;
    float Duration() const;
    float Speed() const { return 1.0f / Duration(); }

    void Update() override;

private:
    float targetT = 0.0f;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// Plays the bed's sound from an animation event.
class PlaybedSound : public Script {
public:
    engine::Ref<engine::AudioSource> bedAudioSource;

    void Start() override;
    void PlayBedSound();
    static void RegisterType(engine::TypeRegistry& registry);
};

// Footsteps from animation events.
class AnimationEvents : public Script {
public:
    float pitchMinimum = 1.0f;
    float pitchMaximum = 1.0f;
    std::vector<engine::Ref<engine::AudioClip>> steps;

    void PlayStepSound();
    static void RegisterType(engine::TypeRegistry& registry);
};

// Adds animation events calling a method at given frames of a clip.
class AnimationTrigger : public Script {
public:
    std::string targetAnimationClip;
    std::vector<int> triggerFrames;
    std::string targetFunctionName;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};

// Keeps the audio listener (made from its template) where this object is.
class HandleAudioListener : public Script {
public:
    engine::Ref<engine::GameObject> listenerPrefab;
    engine::Ref<engine::GameObject> listener;

    void Start() override;
    void FixedUpdate() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
