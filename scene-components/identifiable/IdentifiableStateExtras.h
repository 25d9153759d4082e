#pragma once

#include <cstdint>

#include "scene-components/identifiable/Identifier.h"

namespace CorvaneCore::Identifiable {

class IIdentifiableState;

class IdentifiableStateExtras {
public:
    // True for the types NoSaveStateAndNoIdentifier and Managed, and for the identifier -1: such a behaviour does
    // not register.
    static bool IgnoreIdentifier(const IIdentifiableState& state);
    // -1 for NoSaveStateAndNoIdentifier, else the given identifier.
    static int16_t GetIdentifierByType(IIdentifiableStateType type, int16_t defaultIdentifier);
};

}  // namespace CorvaneCore::Identifiable
