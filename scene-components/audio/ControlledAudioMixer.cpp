/*
 * Follows a mixer's moves between weighted snapshot blends by arithmetic on the audio clock:
 * progress comes from origin, destination, start and length, and is not asked of the mixer.
 * TransitionTo folds the progress so far into the origin, sets the new destination and hands its
 * weights to the mixer. After SetState has restored a running move, Update has to be called for
 * the rest of it to be sent. The three blends share one snapshot list and match weights to it by
 * position. A record holds no names or counts, so reading needs the same parameters and snapshots
 * in the same order.
 */
#include "scene-components/audio/ControlledAudioMixer.h"

#include <algorithm>
#include <cmath>

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/MathUtility.h"
#include "core/utility/TextFormat.h"
#include "engine/core/Logger.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"

namespace CorvaneCore::Identifiable {

using Utility::MathUtility;

// Keeps the pointer, not a copy: the list must outlive this object and keep its length, as the
// weights are sized from it here and paired with it by index later.
ControlledAudioMixer::SnapshotState::SnapshotState(const std::vector<engine::AudioMixerSnapshot*>* snapshots)
    : snapshots_(snapshots), normalizedWeights_(snapshots->size(), 0.0f) {}

bool ControlledAudioMixer::SnapshotState::SetState(const engine::AudioMixerSnapshot* snapshot) {
    bool found = false;
    for (size_t i = 0; i < normalizedWeights_.size(); ++i) {
        // The null test keeps a null argument from matching a null entry in the list.
        const bool match = snapshot && (*snapshots_)[i] == snapshot;
        normalizedWeights_[i] = match ? 1.0f : 0.0f;
        found = found || match;
    }
    return found;
}

void ControlledAudioMixer::SnapshotState::SetState(const SnapshotState& other) {
    normalizedWeights_ = other.normalizedWeights_;
}

void ControlledAudioMixer::SnapshotState::SetState(const SnapshotState& a, const SnapshotState& b, float t) {
    // The target may itself be one of the sources, as the origin is in TransitionTo: both weights
    // of an index are read before that index is written.
    t = MathUtility::Clamp01(t);
    for (size_t i = 0; i < normalizedWeights_.size(); ++i) {
        const float from = a.normalizedWeights_[i];
        const float to = b.normalizedWeights_[i];
        // At the end the blend is the destination itself, not a float sum that may fall just short of it.
        normalizedWeights_[i] = t >= 1.0f ? to : from + (to - from) * t;
    }
}

void ControlledAudioMixer::SnapshotState::ApplyState(engine::AudioMixer* mixer, float timeToReach) const {
    if (mixer) mixer->TransitionToSnapshots(*snapshots_, normalizedWeights_, timeToReach);
}

// Weights 0, 1 and 0.25 give the flags set, clear, set, set, clear, followed by the single float
// 0.25.
void ControlledAudioMixer::SnapshotState::GetState(State::IWriter& writer) const {
    State::BooleanWriter flags(writer);
    for (float weight : normalizedWeights_) {
        const bool whole = weight == 0.0f || weight == 1.0f;
        flags.Write(whole);
        if (whole) flags.Write(weight > 0.0f);
    }
    flags.Close();
    for (float weight : normalizedWeights_)
        if (weight != 0.0f && weight != 1.0f) writer.Write(weight);
}

void ControlledAudioMixer::SnapshotState::SetState(State::IReader& reader) {
    // Remembers which weights still need a float, since the floats start after the last flag; the
    // second pass then reads them in the order they were written.
    std::vector<bool> whole(normalizedWeights_.size());
    State::BooleanReader flags(reader);
    for (size_t i = 0; i < normalizedWeights_.size(); ++i) {
        whole[i] = flags.Read();
        if (whole[i]) normalizedWeights_[i] = flags.Read() ? 1.0f : 0.0f;
    }
    for (size_t i = 0; i < normalizedWeights_.size(); ++i)
        if (!whole[i]) normalizedWeights_[i] = reader.ReadSingle();
}

// The three blends take the address and size of the member snapshots_, so it must stay declared
// before them. No snapshot is applied to the mixer here; the object just starts out as still, with
// equal origin and destination.
ControlledAudioMixer::ControlledAudioMixer(engine::AudioMixer* mixer,
                                           std::vector<engine::AudioMixerSnapshot*> snapshots, int defaultSnapshotIndex,
                                           std::vector<std::string> parameters, std::function<double()> now)
    : audioMixer_(mixer),
      exposedParameters_(std::move(parameters)),
      snapshots_(std::move(snapshots)),
      originSnapshot_(&snapshots_),
      destinationSnapshot_(&snapshots_),
      snapshotBuffer_(&snapshots_),
      now_(std::move(now)) {
    // With an index outside the list all weights stay 0, so no snapshot counts as reached until a
    // move or a record sets some.
    if (defaultSnapshotIndex >= 0 && defaultSnapshotIndex < static_cast<int>(snapshots_.size()))
        originSnapshot_.SetState(snapshots_[defaultSnapshotIndex]);
    destinationSnapshot_.SetState(originSnapshot_);
    defaultExposedParameterValues_.reserve(exposedParameters_.size());
    for (const std::string& name : exposedParameters_) {
        float value = 0.0f;
        if (!GetFloat(name, value)) engine::Logger::Error(Utility::FormatText(GET_ERROR_FORMAT, {name}));
        // Pushed even after a failed read, so that one index means the same parameter in both
        // lists.
        defaultExposedParameterValues_.push_back(value);
    }
}

engine::AudioMixer* ControlledAudioMixer::AudioMixer() const { return audioMixer_.Get(); }

bool ControlledAudioMixer::GetFloat(std::string_view name, float& value) const {
    return audioMixer_ && audioMixer_->GetFloat(name, value);
}

bool ControlledAudioMixer::SetFloat(std::string_view name, float value) {
    return audioMixer_ && audioMixer_->SetFloat(name, value);
}

float ControlledAudioMixer::TransitionT() const {
    const double now = Now();
    // A move of no length is at its end once it has started: its snapshot is reached at once, and the next move
    // starts from there.
    if (transitionDuration_ <= 0.0f) return now >= transitionStartTime_ ? 1.0f : 0.0f;
    // The difference is taken in double before it is narrowed, because a float would lose small
    // steps once the clock has run long. Start 10, length 4 and now 11 give 0.25.
    return MathUtility::Clamp01(static_cast<float>((now - transitionStartTime_) / transitionDuration_));
}

bool ControlledAudioMixer::IsInTransition() const { return Now() < TransitionEndTime(); }

double ControlledAudioMixer::TransitionTimeRemaining() const { return TransitionEndTime() - Now(); }

// Works for the snapshot being left as well as the one approached: at t = 0.25 a weight going from
// 1 to 0 reads 0.75, and one going from 0 to 1 reads 0.25.
float ControlledAudioMixer::GetTransitionProgressTowards(const engine::AudioMixerSnapshot* snapshot) const {
    const auto it = std::find(snapshots_.begin(), snapshots_.end(), snapshot);
    if (!snapshot || it == snapshots_.end()) return 0.0f;
    const size_t i = static_cast<size_t>(it - snapshots_.begin());
    const float t = TransitionT();
    const float from = originSnapshot_.Item(static_cast<int>(i));
    const float to = destinationSnapshot_.Item(static_cast<int>(i));
    return t >= 1.0f ? to : from + (to - from) * t;
}

bool ControlledAudioMixer::IsInSnapshot(const engine::AudioMixerSnapshot* snapshot) const {
    // Comparing with exactly 1 works because a finished move returns the destination weight
    // itself, not an interpolated value.
    return GetTransitionProgressTowards(snapshot) >= 1.0f;
}

void ControlledAudioMixer::TransitionTo(const engine::AudioMixerSnapshot* snapshot, float timeToReach) {
    if (!snapshot) {
        engine::Logger::Error("Snapshot may not be null");
        return;
    }
    timeToReach = std::isnan(timeToReach) ? 0.0f : MathUtility::ClampPositiveOrZero(timeToReach);
    // Tried on the buffer because a failed lookup zeroes the blend it is called on; this way
    // origin and destination stay as they were.
    if (!snapshotBuffer_.SetState(snapshot)) return;
    // Must come before the new start and length are stored, as TransitionT still has to measure
    // the old move. Interrupted half way between two snapshots, the new origin holds 0.5 for each,
    // so progress continues without a jump.
    originSnapshot_.SetState(originSnapshot_, destinationSnapshot_, TransitionT());
    transitionDuration_ = timeToReach;
    transitionStartTime_ = Now();
    // The old destination that lands in the buffer is not used again: whoever takes the buffer
    // sets it first.
    destinationSnapshot_.Swap(snapshotBuffer_);
    destinationSnapshot_.ApplyState(audioMixer_.Get(), timeToReach);
    // A restored move still waiting in Update would otherwise send this new destination again,
    // with the time left of the old move.
    delayedTransitionTime_.reset();
}

void ControlledAudioMixer::Update() {
    // Only the mixer is told here. Start, length and origin already describe the whole move, so
    // the progress values do not change when the second half is sent.
    if (delayedTransitionTime_ && Now() > *delayedTransitionTime_) {
        destinationSnapshot_.ApplyState(audioMixer_.Get(), delayedTransitionTimeToReach_);
        delayedTransitionTime_.reset();
    }
}

void ControlledAudioMixer::GetState(State::IWriter& writer) const {
    GetExposedParameters(writer);
    GetSnapshotState(writer);
}

void ControlledAudioMixer::SetState(State::IReader& reader) {
    SetExposedParameters(reader);
    SetSnapshotState(reader);
}

void ControlledAudioMixer::GetExposedParameters(State::IWriter& writer) const {
    std::vector<float> values(exposedParameters_.size());
    std::vector<bool> atDefault(exposedParameters_.size());
    State::BooleanWriter flags(writer);
    for (size_t i = 0; i < exposedParameters_.size(); ++i) {
        // Preset so that without a mixer the value counts as default: an error is logged, the flag
        // is set and no float is written.
        float value = defaultExposedParameterValues_[i];
        if (!GetFloat(exposedParameters_[i], value))
            engine::Logger::Error(Utility::FormatText(GET_ERROR_FORMAT, {exposedParameters_[i]}));
        values[i] = value;
        atDefault[i] = value == defaultExposedParameterValues_[i];
        flags.Write(atDefault[i]);
    }
    flags.Close();
    for (size_t i = 0; i < exposedParameters_.size(); ++i)
        if (!atDefault[i]) writer.Write(values[i]);
}

void ControlledAudioMixer::SetExposedParameters(State::IReader& reader) {
    std::vector<bool> atDefault(exposedParameters_.size());
    State::BooleanReader flags(reader);
    for (size_t i = 0; i < exposedParameters_.size(); ++i) {
        atDefault[i] = flags.Read();
        // A default is written back too, since the live value may have changed since construction.
        if (atDefault[i] && !SetFloat(exposedParameters_[i], defaultExposedParameterValues_[i]))
            engine::Logger::Error(Utility::FormatText(SET_ERROR_FORMAT, {exposedParameters_[i]}));
    }
    for (size_t i = 0; i < exposedParameters_.size(); ++i) {
        if (atDefault[i]) continue;
        // Read before the set is tried, so a parameter that fails still uses up its float and the
        // later ones stay lined up.
        const float value = reader.ReadSingle();
        if (!SetFloat(exposedParameters_[i], value))
            engine::Logger::Error(Utility::FormatText(SET_ERROR_FORMAT, {exposedParameters_[i]}));
    }
}

void ControlledAudioMixer::GetSnapshotState(State::IWriter& writer) const {
    const bool moving = IsInTransition();
    State::BooleanWriter flag(writer);
    flag.Write(moving);
    flag.Close();
    if (moving) {
        // Stored relative to now, so the record can be read back at a different clock reading.
        writer.Write(transitionStartTime_ - Now());
        writer.Write(transitionDuration_);
        originSnapshot_.GetState(writer);
    }
    destinationSnapshot_.GetState(writer);
}

void ControlledAudioMixer::SetSnapshotState(State::IReader& reader) {
    State::BooleanReader flag(reader);
    const bool moving = flag.Read();
    const double now = Now();
    if (moving) {
        const double offset = reader.ReadDouble();
        const float duration = reader.ReadSingle();
        // A broken record (a start in the future, a length that is no time) restores as a still mixer.
        const bool valid = std::isfinite(offset) && offset <= 0.0 && std::isfinite(duration) && duration > 0.0f;
        transitionStartTime_ = valid ? offset + now : now;
        transitionDuration_ = valid ? duration : 0.0f;
        // Read even when the times were rejected, because the destination's record comes right
        // after it.
        originSnapshot_.SetState(reader);
    }
    destinationSnapshot_.SetState(reader);
    // A recorded move can fail this test: rejected times leave a length of 0, and an offset of -3
    // with a length of 2 is already over. Both go straight to the destination.
    if (moving && IsInTransition()) {
        snapshotBuffer_.SetState(originSnapshot_, destinationSnapshot_, TransitionT());
        snapshotBuffer_.ApplyState(audioMixer_.Get(), 0.0f);
        delayedTransitionTime_ = now + SET_TRANSITION_DELAY;
        // Less than the delay left: the rest of the move is made at once when the delay is over.
        delayedTransitionTimeToReach_ =
            static_cast<float>(std::max(0.0, TransitionTimeRemaining() - SET_TRANSITION_DELAY));
    } else {
        // A still mixer sits at its destination: the move that may have been running here is over.
        transitionStartTime_ = now;
        transitionDuration_ = 0.0f;
        originSnapshot_.SetState(destinationSnapshot_);
        delayedTransitionTime_.reset();
        destinationSnapshot_.ApplyState(audioMixer_.Get(), 0.0f);
    }
}

}  // namespace CorvaneCore::Identifiable
