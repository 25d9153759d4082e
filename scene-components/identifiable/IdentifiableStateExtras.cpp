/*
 * Decides from a behaviour's type and identifier whether it stays out of the registry, and which
 * identifier a type reports.
 */
#include "scene-components/identifiable/IdentifiableStateExtras.h"

#include "scene-components/identifiable/IIdentifiable.h"

namespace CorvaneCore::Identifiable {

bool IdentifiableStateExtras::IgnoreIdentifier(const IIdentifiableState& state) {
    IIdentifiableStateType type = state.StateBehaviourType();
    return type == IIdentifiableStateType::NoSaveStateAndNoIdentifier || type == IIdentifiableStateType::Managed ||
           state.Identifier() == static_cast<int16_t>(Identifier::Ignore);
}

// With a default of 12, NoSaveStateAndNoIdentifier gives -1 but Managed gives 12, which is why
// IgnoreIdentifier tests Managed by type.
int16_t IdentifiableStateExtras::GetIdentifierByType(IIdentifiableStateType type, int16_t defaultIdentifier) {
    return type == IIdentifiableStateType::NoSaveStateAndNoIdentifier ? static_cast<int16_t>(Identifier::Ignore)
                                                                      : defaultIdentifier;
}

}  // namespace CorvaneCore::Identifiable
