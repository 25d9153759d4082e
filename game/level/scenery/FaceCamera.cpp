/*
 * Copies the main camera's rotation each frame, which keeps the object parallel to the view
 * instead of aimed at the camera's position.
 */
#include "game/level/scenery/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

void FaceCamera::Start() { camera1 = engine::Camera::Main(); }

void FaceCamera::Update() {
    if (engine::Camera* camera = camera1.Get()) GetTransform()->SetRotation(camera->GetTransform()->Rotation());
}

void FaceCamera::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FaceCamera, Behaviour>("FaceCamera");
}
