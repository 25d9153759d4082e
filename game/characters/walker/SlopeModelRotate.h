#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/characters/walker/GravityVolumes.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Tilts a child model of any object while it crosses slopes, from the same slope records the creature uses.
class SlopeModelRotate : public Script {
public:
    std::string controllerName;
    std::string modelName;
    float entityHeight = 0.0f;
    std::vector<std::shared_ptr<SlopeInformation>> slopes;
    engine::Ref<engine::Transform> controller;
    engine::Ref<engine::Transform> model;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
