#pragma once

#include <cstdint>

#include "engine/registry/EnumNames.h"

namespace CorvaneCore::Identifiable {

// Identifiers with a meaning of their own. Ignore, None and Error are never registered; AudioManager is the
// mixer manager's fixed identifier.
enum class Identifier : int16_t { Ignore = -1, None = 0, Error = -32768, AudioManager = -100 };
inline constexpr engine::EnumName<Identifier> IDENTIFIER_NAMES[] = {{Identifier::Ignore, "Ignore"},
                                                                    {Identifier::None, "None"},
                                                                    {Identifier::Error, "Error"},
                                                                    {Identifier::AudioManager, "AudioManager"}};

// How a state behaviour takes part in state records and in the registry.
enum class IIdentifiableStateType : int32_t {
    Normal = 0,
    NoSaveState = 1,
    // Reports the identifier -1 whatever its data says, and does not register.
    NoSaveStateAndNoIdentifier = 2,
    // Driven by its owner directly; does not register.
    Managed = 3,
};
inline constexpr engine::EnumName<IIdentifiableStateType> IDENTIFIABLE_STATE_TYPE_NAMES[] = {
    {IIdentifiableStateType::Normal, "Normal"},
    {IIdentifiableStateType::NoSaveState, "NoSaveState"},
    {IIdentifiableStateType::NoSaveStateAndNoIdentifier, "NoSaveStateAndNoIdentifier"},
    {IIdentifiableStateType::Managed, "Managed"}};

}  // namespace CorvaneCore::Identifiable
