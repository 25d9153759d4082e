/*
 * Puts a null-tolerant layer over a sequencer director, so that scene code, saved state and method
 * calls by name can use it without checking for one first. Awake settles which director is meant,
 * and the getters and setters pass straight through to it without keeping a copy. GetState and
 * SetState are built on those same accessors and so also work without a director.
 */
#include "scene-components/timeline/ControlledPlayableDirector.h"

#include "core/reflection/InvokableMethodAttribute.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/sequencer/TimelineAsset.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

// A director set in scene data wins; the search on the same object fills only an empty reference.
void ControlledPlayableDirector::Awake() {
    if (!playableDirector) playableDirector = GetComponent<engine::PlayableDirector>();
}

double ControlledPlayableDirector::Duration() const { return playableDirector ? playableDirector->Duration() : 0.0; }

engine::DirectorWrapMode ControlledPlayableDirector::WrapMode() const {
    return playableDirector ? playableDirector->extrapolationMode : engine::DirectorWrapMode::None;
}

void ControlledPlayableDirector::SetWrapMode(engine::DirectorWrapMode mode) {
    if (playableDirector) playableDirector->extrapolationMode = mode;
}

engine::TimelineAsset* ControlledPlayableDirector::PlayableAsset() const {
    return playableDirector ? playableDirector->playableAsset.Get() : nullptr;
}

void ControlledPlayableDirector::SetPlayableAsset(engine::TimelineAsset* asset) {
    if (playableDirector) playableDirector->playableAsset = asset;
}

engine::PlayState ControlledPlayableDirector::State() const {
    return playableDirector ? playableDirector->State() : engine::PlayState::Paused;
}

double ControlledPlayableDirector::Time() const { return playableDirector ? playableDirector->Time() : 0.0; }

void ControlledPlayableDirector::SetTime(double seconds) {
    if (playableDirector) playableDirector->SetTime(seconds);
}

engine::DirectorUpdateMode ControlledPlayableDirector::UpdateMethod() const {
    return playableDirector ? playableDirector->timeUpdateMode : engine::DirectorUpdateMode::GameTime;
}

void ControlledPlayableDirector::SetUpdateMethod(engine::DirectorUpdateMode mode) {
    if (playableDirector) playableDirector->timeUpdateMode = mode;
}

void ControlledPlayableDirector::Play() {
    if (playableDirector) playableDirector->Play();
}
void ControlledPlayableDirector::Pause() {
    if (playableDirector) playableDirector->Pause();
}
void ControlledPlayableDirector::Resume() {
    if (playableDirector) playableDirector->Resume();
}
void ControlledPlayableDirector::Stop() {
    if (playableDirector) playableDirector->Stop();
}

engine::Object* ControlledPlayableDirector::ControlledObject() const { return playableDirector.Get(); }

// Before "::" C++ ignores function names, so ControlledObject here is the helper from the included
// header and not the method above.
bool ControlledPlayableDirector::SetControlledObject(engine::Object* value) {
    return ControlledObject::Set(playableDirector, value);
}

// Returns at the first missing piece, because the second check reads through the director. One
// call therefore reports at most one of the two problems.
Utility::ErrorBuilder ControlledPlayableDirector::ErrorCheck(Utility::ErrorBuilder builder) {
    if (!playableDirector) return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), playableDirector);
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), playableDirector->playableAsset);
}

// Without a director the neutral values are written (None, 0.0, GameTime), so the record keeps its
// three fields and SetState can read it either way.
void ControlledPlayableDirector::GetState(State::IWriter& writer) const {
    writer.Write(static_cast<uint8_t>(WrapMode()));
    writer.Write(Time());
    writer.Write(static_cast<uint8_t>(UpdateMethod()));
}

void ControlledPlayableDirector::SetState(State::IReader& reader) {
    // The three fields are read before anything is applied, so the reader ends up past the record
    // even when a mode byte is refused or no director is there.
    const uint8_t wrap = reader.ReadByte();
    const double time = reader.ReadDouble();
    const uint8_t update = reader.ReadByte();
    // The byte is compared with None as the highest wrap mode before the cast, and below with
    // Manual as the highest update mode. A larger number skips the setter and leaves that mode
    // alone, while the time is still restored.
    if (wrap <= static_cast<uint8_t>(engine::DirectorWrapMode::None))
        SetWrapMode(static_cast<engine::DirectorWrapMode>(wrap));
    SetTime(time);
    if (update <= static_cast<uint8_t>(engine::DirectorUpdateMode::Manual))
        SetUpdateMethod(static_cast<engine::DirectorUpdateMode>(update));
}

void ControlledPlayableDirector::RegisterType(engine::TypeRegistry& registry) {
    using Self = ControlledPlayableDirector;
    // Each command is entered twice, as a callable method and with the attribute that marks it as
    // invokable, and both entries must carry the same name. Sequences refer to these strings, so
    // renaming one breaks the data that uses it.
    registry.Register<Self, StateBehaviour>("ControlledPlayableDirector")
        .Field("playableDirector", &Self::playableDirector)
        .Method("Play", &Self::Play)
        .Attribute(Utility::InvokableMethodAttribute::KIND, "Play", "")
        .Method("Pause", &Self::Pause)
        .Attribute(Utility::InvokableMethodAttribute::KIND, "Pause", "")
        .Method("Resume", &Self::Resume)
        .Attribute(Utility::InvokableMethodAttribute::KIND, "Resume", "")
        .Method("Stop", &Self::Stop)
        .Attribute(Utility::InvokableMethodAttribute::KIND, "Stop", "");
}

}  // namespace CorvaneCore::Identifiable
