#pragma once

#include "core/persistence/MetadataBase.h"
#include "core/persistence/SerializableStorage.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Persistence {

// Build metadata kept in a SerializableStorage: stored as a list of {key, JSON of the entry}.
class Metadata final : public MetadataBase {
public:
    Metadata() = default;
    Metadata(const Metadata&) = default;
    Metadata& operator=(const Metadata&) = default;

    SerializableStorage storage;

protected:
    Storage& GetStorage() override { return storage; }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Persistence
