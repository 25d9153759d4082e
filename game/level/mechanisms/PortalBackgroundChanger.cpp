/*
 * Swaps the material of its own object's renderer, once, for the one that CameraDanger on the main
 * camera holds as its backdrop eye.
 */
#include "game/level/mechanisms/PortalBackgroundChanger.h"

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/level/camera/CameraDanger.h"

void PortalBackgroundChanger::Update() {
    if (materialSet) return;
    // Set before the lookup, so there is one attempt whatever comes of it: a missing camera, eye
    // or renderer is logged once and not searched for again each frame.
    materialSet = true;
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    danger = camera ? camera->GetComponent<CameraDanger>() : nullptr;
    engine::Renderer* renderer = GameObject()->GetComponent<engine::Renderer>();
    engine::Material* eye = danger ? danger->backgroundEye.Get() : nullptr;
    // Without the eye the background keeps its own look.
    if (!eye || !renderer) {
        engine::Logger::Info("Portal background " + GameObject()->name + " finds no backdrop eye; it keeps its look.");
        return;
    }
    renderer->SetMaterial(eye);
}

void PortalBackgroundChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PortalBackgroundChanger, Script>("PortalBackgroundChanger");
}
