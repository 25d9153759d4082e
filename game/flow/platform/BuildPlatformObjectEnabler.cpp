/*
 * Switches one referenced object on or off at Awake, as the `android` flag says. The target is a
 * reference, so it can be a different object from the one holding this component.
 */
#include "game/flow/platform/BuildPlatformObjectEnabler.h"

#include "engine/registry/TypeBuilder.h"

void BuildPlatformObjectEnabler::Awake() {
    if (engine::GameObject* target = enableableObject.Get()) target->SetActive(android);
}

void BuildPlatformObjectEnabler::RegisterType(engine::TypeRegistry& registry) {
    // The field registered as "default" has another name in the class because `default` is a C++
    // keyword.
    registry.Register<BuildPlatformObjectEnabler, Behaviour>("BuildPlatformObjectEnabler")
        .Field("android", &BuildPlatformObjectEnabler::android)
        .Field("ios", &BuildPlatformObjectEnabler::ios)
        .Field("default", &BuildPlatformObjectEnabler::defaultPlatform)
        .Field("disableForChina", &BuildPlatformObjectEnabler::disableForChina)
        .Field("enableableObject", &BuildPlatformObjectEnabler::enableableObject);
}
