#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// The event forwarders' types, their base first.
void RegisterForwarderTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Utility
