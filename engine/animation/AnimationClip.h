#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;
class GameObject;

// One animated property of a clip: where it is (see AnimationBindings) and its curve over the clip's time.
struct AnimationCurveBinding {
    std::string path;
    std::string type = "Transform";
    std::string property;
    AnimationCurve curve;
    static void RegisterType(TypeRegistry& registry);
};

// Keyframed curves and timed events, loaded as a data record ("type: AnimationClip") or made by code. Its name
// is the resource's file name; players know their clips by it.
class AnimationClip : public Object {
public:
    // Seconds; 0 in data means the time of the last key or event.
    float length = 0.0f;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimationEvent> events;

    float Length() const { return length; }
    // Adds an event for every player of this clip (events sorted by time).
    void AddEvent(const AnimationEvent& event);
    // Sets, replaces or (with an empty curve) removes the curve of a property; the length grows to cover it.
    void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                  const AnimationCurve& curve);
    void ClearCurves();
    // Writes the clip's values at `time` onto the object and its children at once, without any player.
    void SampleAnimation(GameObject* root, float time) const;

    // Counts every change of curves or events, so players know to bind again.
    int Version() const { return version_; }
    // After data loading: keys and events in time order, the length filled in.
    void Prepare();

private:
    int version_ = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
