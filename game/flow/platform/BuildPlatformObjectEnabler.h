#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

// Shows an object only on the platforms its flags name. This build counts as the phone platform.
class BuildPlatformObjectEnabler : public engine::Behaviour {
public:
    bool android = false;
    bool ios = false;
    bool defaultPlatform = false;  // "default" in scene data
    bool disableForChina = false;
    engine::Ref<engine::GameObject> enableableObject;

    bool Enable() const { return EnablePlatform() && !DisableForChina(); }
    bool EnablePlatform() const { return android; }
    bool DisableForChina() const { return false; }

    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
