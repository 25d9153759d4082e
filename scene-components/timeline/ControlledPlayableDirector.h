#pragma once

#include "engine/core/Object.h"
#include "engine/sequencer/PlayableDirector.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace engine {
class TimelineAsset;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps a sequencer director: publishes Play, Pause, Resume and Stop under those names (so another sequence's
// invoke-method clips can start or halt this one) and gives access to its settings.
//
// Record: Write(byte) the wrap mode, Write(double) the time, Write(byte) the update mode. Whether the director
// plays is not recorded: restoring changes a playing director's time and modes and leaves it playing, and leaves a
// stopped one stopped. A mode byte that names no mode keeps the director's mode.
class ControlledPlayableDirector : public StateBehaviour {
public:
    // Scene data; left empty, the director on the same object.
    engine::Ref<engine::PlayableDirector> playableDirector;

    // Each reads or writes the director's own value; neutral values and nothing while none is wrapped.
    double Duration() const;
    engine::DirectorWrapMode WrapMode() const;
    void SetWrapMode(engine::DirectorWrapMode mode);
    engine::TimelineAsset* PlayableAsset() const;
    void SetPlayableAsset(engine::TimelineAsset* asset);
    engine::PlayState State() const;
    double Time() const;
    void SetTime(double seconds);
    engine::DirectorUpdateMode UpdateMethod() const;
    void SetUpdateMethod(engine::DirectorUpdateMode mode);

    void Play();
    void Pause();
    void Resume();
    void Stop();

    engine::Object* ControlledObject() const;
    bool SetControlledObject(engine::Object* value);

    // "Missing PlayableDirector" without a director; with one, "Missing TimelineAsset" when it has no sequence.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
