#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "scene-components/audio/ControlledAudioMixer.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace engine {
class AudioMixer;
class AudioMixerSnapshot;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::LegacyManagers {

// The library's persistent manager of the mixers listed in the resource "AudioManager/AudioMixers": one
// ControlledAudioMixer per usable entry, which tracks that mixer's snapshot moves. The manager reads the audio
// clock once per frame, so every mixer sees the same "now" within a frame. Its record is every mixer's record in
// list order. It is of type Managed (identifier -100): never entered in the identifiable registry.
class AudioManager : public Identifiable::StateBehaviour {
public:
    static constexpr std::string_view AUDIO_MIXER_INFO_COLLECTION_RESOURCES_PATH = "AudioManager/AudioMixers";
    static constexpr std::string_view MISSING_CONTROLLED_AUDIO_MIXER = "Could not find controlled audio mixer for {0}";
    static constexpr std::string_view MULTIPLE_MANAGERS_WARNING = "Multiple Audio Manager Managers in scene.";
    static constexpr std::string_view OBJECT_NAME = "AudioManager";

    // The manager, found in the loaded scenes or made (the object "AudioManager" under "Managers (Persistent)").
    static AudioManager* Instance();
    static void EnsureExistence();
    static double FrameDspTime();

    // Each through the controlled mixer of the snapshot's mixer; without one the error "Could not find controlled
    // audio mixer for <snapshot>" and nothing (false, 0).
    static void TransitionTo(const engine::AudioMixerSnapshot* snapshot, float timeToReach);
    static bool IsInSnapshot(const engine::AudioMixerSnapshot* snapshot);
    static float GetTransitionProgressTowards(const engine::AudioMixerSnapshot* snapshot);

    // The first controlled mixer of that mixer, or null.
    Identifiable::ControlledAudioMixer* GetControlledAudioMixer(const engine::AudioMixer* audioMixer) const;
    const std::vector<std::unique_ptr<Identifiable::ControlledAudioMixer>>& ControlledAudioMixers() const {
        return controlledAudioMixers_;
    }

    int16_t Identifier() const override;
    Identifiable::IIdentifiableStateType StateBehaviourType() const override {
        return Identifiable::IIdentifiableStateType::Managed;
    }
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override { return builder; }
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    // Takes over as the instance when there is none; a second manager warns and removes its component. It does
    // not register itself.
    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    static Identifiable::ControlledAudioMixer* ControlledMixerOf(const engine::AudioMixerSnapshot* snapshot);
    void Initialize();

    static engine::Ref<AudioManager> instance;
    double frameDspTime_ = 0.0;
    std::vector<std::unique_ptr<Identifiable::ControlledAudioMixer>> controlledAudioMixers_;
    bool initialized_ = false;
};

}  // namespace CorvaneCore::LegacyManagers
