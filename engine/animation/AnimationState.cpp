/*
 * Holds one clip's playback values and the rules for changing them by hand. The setters also keep
 * related flags in step: a new time makes events at that time due, and a new weight cancels a
 * running fade. A missing clip counts as length 0.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"

namespace engine {

float AnimationState::Length() const {
    const AnimationClip* c = clip_.Get();
    return c ? c->Length() : 0.0f;
}

void AnimationState::SetTime(float seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0f;
    fresh_ = true;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    const WrapMode mode = EffectiveWrapMode();
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
        // fmod keeps the sign, so a time of -0.5 in a clip of length 2 becomes 1.5 and gives 0.75.
        float r = std::fmod(time_, length);
        if (r < 0) r += length;
        return r / length;
    }
    return time_ / length;
}

void AnimationState::SetWeight(float weight) {
    weight_ = weight;
    fadeRate_ = 0.0f;
    stopWhenFaded_ = false;
}

void AnimationState::SetEnabled(bool enabled) {
    if (enabled && !enabled_) fresh_ = true;
    enabled_ = enabled;
}

void AnimationState::AddEvent(const AnimationEvent& event) {
    // upper_bound places an event after others of equal time, so they keep the order they were
    // added in.
    auto at = std::upper_bound(ownEvents_.begin(), ownEvents_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    ownEvents_.insert(at, event);
}

WrapMode AnimationState::EffectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (const AnimationClip* c = clip_.Get(); c && c->wrapMode != WrapMode::Default) return c->wrapMode;
    if (owner_ && owner_->wrapMode != WrapMode::Default) return owner_->wrapMode;
    return WrapMode::Once;
}

}  // namespace engine
