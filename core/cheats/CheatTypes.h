#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Cheats {

// The cheat catalogue record.
void RegisterCheatTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Cheats
