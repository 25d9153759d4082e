#pragma once

#include <memory>

#include "scene-components/identifiable/StateBehaviour.h"
#include "scene-components/interpolation/IInterpolateeCollection.h"

namespace CorvaneCore::State {
class IReader;
class IWriter;
}  // namespace CorvaneCore::State

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Interpolation {

// A state behaviour whose visible state follows from float channels (interpolatees) that drivers set.
class InterpolateableStateBehaviour : public Identifiable::StateBehaviour {
public:
    // The channels, made by GetInterpolatees the first time they are asked for and kept.
    const IInterpolateeCollection& Interpolatees();

    // The record of a progress value: one byte of two flags (bit 0: t is exactly 0 or 1, bit 1: t > 0), then t
    // as a float unless it is at an end. So 1 is the byte 3, 0 the byte 1, 0.3 the byte 2 and the float.
    static void WriteT(State::IWriter& writer, float t);
    static float ReadT(State::IReader& reader);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    virtual std::shared_ptr<IInterpolateeCollection> GetInterpolatees() = 0;

private:
    std::shared_ptr<IInterpolateeCollection> interpolatees_;
};

}  // namespace CorvaneCore::Interpolation
