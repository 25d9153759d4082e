#pragma once

namespace CorvaneCore::Identifiable {

class IIdentifiable;
class StateBehaviour;

// Registration with the scene's IdentifiableManager.
class IdentifiableExtras {
public:
    static void RegisterIdentifiable(IIdentifiable* identifiable);
    // Into the map and the state list, unless the behaviour takes no part (IdentifiableStateExtras::IgnoreIdentifier).
    static void RegisterIdentifiable(StateBehaviour* behaviour);
};

}  // namespace CorvaneCore::Identifiable
