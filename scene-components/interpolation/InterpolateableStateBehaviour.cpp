#include "scene-components/interpolation/InterpolateableStateBehaviour.h"

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"

namespace CorvaneCore::Interpolation {

const IInterpolateeCollection& InterpolateableStateBehaviour::Interpolatees() {
    if (!interpolatees_) interpolatees_ = GetInterpolatees();
    if (!interpolatees_) interpolatees_ = std::make_shared<InterpolateeDictionary>();
    return *interpolatees_;
}

void InterpolateableStateBehaviour::WriteT(State::IWriter& writer, float t) {
    const bool atEnd = t == 0.0f || t == 1.0f;
    State::BooleanWriter flags(writer);
    flags.Write(atEnd);
    flags.Write(t > 0.0f);
    flags.Close();
    if (!atEnd) writer.Write(t);
}

float InterpolateableStateBehaviour::ReadT(State::IReader& reader) {
    State::BooleanReader flags(reader);
    const bool atEnd = flags.Read();
    const bool positive = flags.Read();
    if (atEnd) return positive ? 1.0f : 0.0f;
    return reader.ReadSingle();
}

void InterpolateableStateBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InterpolateableStateBehaviour, Identifiable::StateBehaviour>("InterpolateableStateBehaviour");
}

}  // namespace CorvaneCore::Interpolation
