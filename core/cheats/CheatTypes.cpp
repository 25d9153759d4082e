/*
 * Adds the catalogue's entry record and then the catalogue itself to the type registry.
 */
#include "core/cheats/CheatTypes.h"

#include "core/cheats/CheatData.h"

namespace CorvaneCore::Cheats {

void RegisterCheatTypes(engine::TypeRegistry& registry) {
    CheatData::MethodData::RegisterType(registry);
    CheatData::RegisterType(registry);
}

}  // namespace CorvaneCore::Cheats
