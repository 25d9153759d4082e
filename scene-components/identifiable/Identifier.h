#pragma once

#include <cstdint>

namespace CorvaneCore::Identifiable {

// Identifiers with a meaning of their own. Ignore, None and Error are never registered; AudioManager is the
// mixer manager's fixed identifier.
enum class Identifier : int16_t { Ignore = -1, None = 0, Error = -32768, AudioManager = -100 };

// How a state behaviour takes part in state records and in the registry.
enum class IIdentifiableStateType : int32_t {
    Normal = 0,
    NoSaveState = 1,
    // Reports the identifier -1 whatever its data says, and does not register.
    NoSaveStateAndNoIdentifier = 2,
    // Driven by its owner directly; does not register.
    Managed = 3,
};

}  // namespace CorvaneCore::Identifiable
