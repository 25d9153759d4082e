/*
 * Sets the referenced object's active state from a flag at Awake.
 */
#include "game/flow/BuildPlatformObjectEnabler.h"

void BuildPlatformObjectEnabler::Awake() {
    if (engine::GameObject* target = enableableObject.Get()) target->SetActive(android);
}
