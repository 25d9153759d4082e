/*
 * Gives components with a progress value a channel collection built on first use, a compact record
 * format and a way for animation clips to find a channel by name. The resolver gets its channels
 * from Interpolatees, so clips and drivers end in the same callbacks. WriteT and ReadT must keep
 * the same order of flags and float, since the record has nothing to tell them apart.
 */
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/animation/AnimationBindings.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"

namespace CorvaneCore::Interpolation {

const IInterpolateeCollection& InterpolateableStateBehaviour::Interpolatees() {
    if (!interpolatees_) interpolatees_ = GetInterpolatees();
    // A null result from GetInterpolatees becomes an empty collection, which keeps the dereference
    // valid and is kept like any other.
    if (!interpolatees_) interpolatees_ = std::make_shared<InterpolateeDictionary>();
    return *interpolatees_;
}

void InterpolateableStateBehaviour::WriteT(State::IWriter& writer, float t) {
    // Compared exactly, so 0.9999 is written in full and does not come back as 1.
    const bool atEnd = t == 0.0f || t == 1.0f;
    State::BooleanWriter flags(writer);
    flags.Write(atEnd);
    flags.Write(t > 0.0f);
    // Closed ahead of the float, the order in which ReadT takes them. A progress of -0.5 gives two
    // false flags and then the float.
    flags.Close();
    if (!atEnd) writer.Write(t);
}

float InterpolateableStateBehaviour::ReadT(State::IReader& reader) {
    State::BooleanReader flags(reader);
    const bool atEnd = flags.Read();
    const bool positive = flags.Read();
    // No float follows at an end; reading one would take bytes that belong to the next value.
    if (atEnd) return positive ? 1.0f : 0.0f;
    return reader.ReadSingle();
}

void InterpolateableStateBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InterpolateableStateBehaviour, Identifiable::StateBehaviour>("InterpolateableStateBehaviour");
    // Animation clips drive the channels by name ("Move", "Rotate", "Volume"), through the channel's own
    // callbacks, so a curve moves the object as a driver would. Replaced, not added, on every registration.
    engine::AnimationBindings::RemoveResolvers("InterpolateableStateBehaviour");
    engine::AnimationBindings::AddResolver(
        "InterpolateableStateBehaviour",
        [](engine::Component* component, std::string_view property, engine::AnimatedProperty& out) {
            auto* owner = dynamic_cast<InterpolateableStateBehaviour*>(component);
            if (!owner) return false;
            for (const auto& [id, channel] : owner->Interpolatees().Entries()) {
                auto* named = dynamic_cast<const DelegateInterpolatee*>(channel.get());
                // Passes over other kinds of channel and other names; if two share a name, the
                // first in collection order is bound.
                if (!named || named->Name() != property) continue;
                // The collection lives as long as its component, which the property's owner handle watches.
                std::shared_ptr<IInterpolatee> kept = channel;
                out.kind = engine::AnimatedProperty::Kind::Accessor;
                // named is a raw pointer into the channel that kept shares, so the capture of kept
                // is what holds it valid.
                out.get = [kept, named] { return named->Get(); };
                out.set = [kept, named](float value) { named->Set(value); };
                return true;
            }
            return false;
        });
}

}  // namespace CorvaneCore::Interpolation
