#pragma once

#include <cstdint>

#include "core/state/IState.h"
#include "scene-components/identifiable/Identifier.h"

namespace CorvaneCore::Identifiable {

// Something that carries a 16-bit identifier set in scene data. Only engine objects can be registered, since the
// registry keeps weak handles to what it holds.
class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual int16_t Identifier() const = 0;
};

// An identifiable whose state can be recorded and put back.
class IIdentifiableState : public virtual IIdentifiable, public State::IState {
public:
    virtual IIdentifiableStateType StateBehaviourType() const = 0;
};

}  // namespace CorvaneCore::Identifiable
