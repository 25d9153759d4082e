/*
 * Answers two questions about a controlled transform that may be null, turning a missing one into
 * false or null so that callers need no test of their own.
 */
#include "scene-components/identifiable/ControlledTransformExtensions.h"

#include "scene-components/identifiable/ControlledTransform.h"

namespace CorvaneCore::Identifiable {

bool ControlledTransformExtensions::RequiresFixedUpdate(const ControlledTransform* controlledTransform) {
    return controlledTransform && controlledTransform->Rigidbody();
}

engine::Transform* ControlledTransformExtensions::GetTransform(const ControlledTransform* controlledTransform) {
    return controlledTransform ? controlledTransform->GetTransform() : nullptr;
}

}  // namespace CorvaneCore::Identifiable
