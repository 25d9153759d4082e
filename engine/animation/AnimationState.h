#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class Animation;

// One clip in a clip player, with its own playback: time, speed, weight, layer and wrap mode.
class AnimationState {
public:
    std::string name;
    // Playback rate; negative plays backwards.
    float speed = 1.0f;
    // Higher layers take their weight first; the others of a layer fade out in a cross-fade.
    int layer = 0;
    // Default: the clip's mode, else the player's.
    WrapMode wrapMode = WrapMode::Default;

    AnimationClip* Clip() const { return clip_.Get(); }
    float Length() const;
    // Seconds since the start. A looping state's time keeps growing; a once state ends at its length.
    float Time() const { return time_; }
    // Jumps to a time: events between the old and the new time do not fire; one exactly at the new time does.
    void SetTime(float seconds);
    // Time over length; wrapped into [0, 1) for loop and ping-pong states.
    float NormalizedTime() const;
    void SetNormalizedTime(float value) { SetTime(value * Length()); }
    float Weight() const { return weight_; }
    // Sets the weight at once and ends a fade of this state.
    void SetWeight(float weight);
    // An enabled state plays; disabling it holds its time.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Adds an event that only this player's state fires; the clip, and so every other player of it, is unchanged.
    void AddEvent(const AnimationEvent& event);
    const std::vector<AnimationEvent>& OwnEvents() const { return ownEvents_; }
    // A copy made by a queued play while the state of that name was busy.
    bool IsQueuedInstance() const { return queuedInstance_; }
    // The name of the state this one was queued from (its own name otherwise).
    const std::string& BaseName() const { return baseName_; }
    // The wrap mode in effect.
    WrapMode EffectiveWrapMode() const;

private:
    friend class Animation;

    Ref<AnimationClip> clip_;
    Animation* owner_ = nullptr;
    std::string baseName_;
    std::vector<AnimationEvent> ownEvents_;
    std::vector<int> slots_;
    int boundVersion_ = -1;
    float time_ = 0.0f;
    float weight_ = 0.0f;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 when no fade runs
    bool stopWhenFaded_ = false;
    bool enabled_ = false;
    bool fresh_ = true;  // events exactly at the current time are still due
    bool queuedInstance_ = false;
};

}  // namespace engine
