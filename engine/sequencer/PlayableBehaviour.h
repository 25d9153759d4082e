#pragma once

#include "engine/core/Object.h"

namespace engine {

class Playable;
class TypeRegistry;

// What the director hands a playable each frame.
struct FrameData {
    double time = 0.0;          // the director's time
    float deltaTime = 0.0f;     // seconds the director moved on since the last evaluation
    float weight = 1.0f;        // the playable's input weight in its track's mixer
    bool seekOccurred = false;  // the time jumped (a seek or a loop) since the last evaluation
};

// The code of a script playable. A clip's playable gets its own copy of its clip's template behaviour (made with
// the type registry, so registered fields carry over). The director calls, in this order over a playable's life:
// OnPlayableCreate when the sequence is built, OnBehaviourPlay each time the play head enters the clip (and when
// a loop or a seek starts it again, and on resume), PrepareFrame and ProcessFrame every evaluation while it
// plays, OnBehaviourPause when the play head leaves it (or on pause and stop), OnPlayableDestroy when the
// sequence is taken down.
class PlayableBehaviour : public Object {
public:
    ~PlayableBehaviour() override = default;

    virtual void OnPlayableCreate(Playable& /*playable*/) {}
    virtual void OnGraphStart(Playable& /*playable*/) {}
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void PrepareFrame(Playable& /*playable*/, const FrameData& /*info*/) {}
    // `playerData` is the object bound to the playable's track (null when none).
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/, Object* /*playerData*/) {}
    virtual void OnPlayableDestroy(Playable& /*playable*/) {}

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
