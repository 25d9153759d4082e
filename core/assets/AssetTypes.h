#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

// The asset system's data records and start-up initialisers, by the names its data uses.
void RegisterAssetTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Assets
