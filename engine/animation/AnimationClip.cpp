/*
 * Keeps a clip's curves and events in the order playback relies on, and can pose an object from
 * them without a player. Loading ends in Prepare, while code makes its changes through AddEvent,
 * SetCurve and ClearCurves. All four raise version_; writing to the public vectors directly does
 * not, so holders of old bindings would not notice.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationPose.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
void SortEvents(std::vector<AnimationEvent>& events) {
    // The sort is stable, so events at the same time keep their listed order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}
}  // namespace

void AnimationClip::Prepare() {
    float end = 0.0f;
    for (auto& c : curves) {
        c.curve.SortKeys();
        end = std::max(end, c.curve.EndTime());
    }
    // This has to precede the sort, since NaN times break the ordering it needs and an infinite
    // one would become the clip's length.
    std::erase_if(events, [](const AnimationEvent& e) { return !std::isfinite(e.time); });
    SortEvents(events);
    if (!events.empty()) end = std::max(end, events.back().time);
    // Written as a negated test so that NaN is replaced too. A valid length is kept even if
    // shorter than the data: 2 stays 2 with a last key at 3.
    if (!(length > 0.0f) || !std::isfinite(length)) length = end;
    if (!(frameRate > 0.0f) || !std::isfinite(frameRate)) frameRate = 60.0f;
    ++version_;
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    events.push_back(event);
    SortEvents(events);
    ++version_;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             const AnimationCurve& curve) {
    auto it = std::find_if(curves.begin(), curves.end(), [&](const AnimationCurveBinding& b) {
        return b.path == path && b.type == type && b.property == property;
    });
    if (curve.keys.empty()) {
        if (it != curves.end()) curves.erase(it);
    } else if (it != curves.end()) {
        it->curve = curve;
    } else {
        curves.push_back({path, type, property, curve});
    }
    // The length never shrinks here; removing a curve passes an end time of 0, which changes
    // nothing.
    length = std::max(length, curve.EndTime());
    ++version_;
}

void AnimationClip::ClearCurves() {
    curves.clear();
    ++version_;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    // The pose and its bindings last for this call only, so names are resolved anew each time.
    AnimationPose pose;
    pose.SetRoot(root);
    std::vector<int> map = pose.Bind(*this);
    pose.SampleOne(*this, map, time);
}

void AnimationCurveBinding::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimationCurveBinding>("AnimationCurveBinding")
        .Field("path", &AnimationCurveBinding::path)
        .Field("type", &AnimationCurveBinding::type)
        .Field("property", &AnimationCurveBinding::property)
        .Field("curve", &AnimationCurveBinding::curve);
}

void AnimationClip::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimationClip, Object>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .AfterLoad(&AnimationClip::Prepare);
}

}  // namespace engine
