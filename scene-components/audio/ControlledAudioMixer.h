#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/IState.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
class AudioMixerSnapshot;
}  // namespace engine

namespace CorvaneCore::Identifiable {

struct AudioMixerInfo;

// Tracks one mixer's snapshot moves (the blend it came from, the blend it goes to, the move's start and length on
// the audio clock), so that it can say how far the mixer has come towards a snapshot, and records the mixer's
// exposed parameters and blends.
//
// Record, parameters first: one flag per exposed parameter (its value is still the one read at construction),
// closed as a group; a float per parameter whose flag is clear. Then the blends: a flag, in a move now; in a move,
// a double (the move's start minus now, zero or less), a float (its length) and the origin blend's record; then the
// destination blend's record. A blend's record: per snapshot a flag (weight exactly 0 or 1) and, when set, a second
// one right after it (weight above 0), all closed as one group; then a float per snapshot whose first flag is clear.
//
// Reading a move back puts the mixer at once where the move had come to and, 0.05 s of the audio clock later,
// moves it on to the destination over the time the move had left.
class ControlledAudioMixer : public State::IState {
public:
    static constexpr std::string_view GET_ERROR_FORMAT = "Can not get parameter {0}";
    static constexpr std::string_view SET_ERROR_FORMAT = "Can not set parameter {0}";
    static constexpr double SET_TRANSITION_DELAY = 0.05;

    // The weights of a blend of the mixer's tracked snapshots.
    class SnapshotState : public State::IState {
    public:
        explicit SnapshotState(const std::vector<engine::AudioMixerSnapshot*>* snapshots);

        float Item(int index) const { return normalizedWeights_[index]; }
        const std::vector<float>& Weights() const { return normalizedWeights_; }
        // Weight 1 for that snapshot, 0 for the others; false (all 0) when it is not one of the list.
        bool SetState(const engine::AudioMixerSnapshot* snapshot);
        void SetState(const SnapshotState& other);
        // a + (b - a) x t per weight, t limited to 0..1; t of 1 or more is b exactly.
        void SetState(const SnapshotState& a, const SnapshotState& b, float t);
        // Asks the mixer to move to this blend over `timeToReach` seconds.
        void ApplyState(engine::AudioMixer* mixer, float timeToReach) const;
        void Swap(SnapshotState& other) { normalizedWeights_.swap(other.normalizedWeights_); }

        void GetState(State::IWriter& writer) const override;
        void SetState(State::IReader& reader) override;

    private:
        const std::vector<engine::AudioMixerSnapshot*>* snapshots_;
        std::vector<float> normalizedWeights_;
    };

    // `now` is the audio clock as the manager last read it. The entry must name a mixer, its snapshots by name
    // and a default index inside them (the manager checks that before making one).
    ControlledAudioMixer(engine::AudioMixer* mixer, std::vector<engine::AudioMixerSnapshot*> snapshots,
                         int defaultSnapshotIndex, std::vector<std::string> parameters, std::function<double()> now);
    ControlledAudioMixer(const ControlledAudioMixer&) = delete;
    ControlledAudioMixer& operator=(const ControlledAudioMixer&) = delete;

    engine::AudioMixer* AudioMixer() const;
    double TransitionEndTime() const { return transitionStartTime_ + transitionDuration_; }
    bool GetFloat(std::string_view name, float& value) const;
    bool SetFloat(std::string_view name, float value);

    // Moves towards the snapshot over `timeToReach` seconds (made safe, 0 .. the largest float) from the blend
    // reached so far; a snapshot this mixer does not track changes nothing. Cancels a pending delayed move.
    void TransitionTo(const engine::AudioMixerSnapshot* snapshot, float timeToReach);
    bool IsInSnapshot(const engine::AudioMixerSnapshot* snapshot) const;
    // The weight of the snapshot in the blend reached now: 0 for a snapshot this mixer does not track.
    float GetTransitionProgressTowards(const engine::AudioMixerSnapshot* snapshot) const;
    // 0..1: how far the current move has come. A move of no length is there as soon as it starts.
    float TransitionT() const;
    bool IsInTransition() const;
    double TransitionTimeRemaining() const;
    // Starts a delayed move once the audio clock has passed its time.
    void Update();

    const SnapshotState& Origin() const { return originSnapshot_; }
    const SnapshotState& Destination() const { return destinationSnapshot_; }
    bool HasDelayedTransition() const { return delayedTransitionTime_.has_value(); }

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;
    // The two halves of the record.
    void GetExposedParameters(State::IWriter& writer) const;
    void SetExposedParameters(State::IReader& reader);
    void GetSnapshotState(State::IWriter& writer) const;
    void SetSnapshotState(State::IReader& reader);

private:
    double Now() const { return now_(); }

    engine::Ref<engine::AudioMixer> audioMixer_;
    std::vector<std::string> exposedParameters_;
    std::vector<float> defaultExposedParameterValues_;
    std::vector<engine::AudioMixerSnapshot*> snapshots_;
    SnapshotState originSnapshot_;
    SnapshotState destinationSnapshot_;
    SnapshotState snapshotBuffer_;
    std::optional<double> delayedTransitionTime_;
    float delayedTransitionTimeToReach_ = 0.0f;
    double transitionStartTime_ = 0.0;
    float transitionDuration_ = 0.0f;
    std::function<double()> now_;
};

}  // namespace CorvaneCore::Identifiable
