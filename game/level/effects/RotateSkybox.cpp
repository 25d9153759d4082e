/*
 * Builds a rotation matrix from three angles on each update and hands it to the skybox material
 * that Start looked up; without one, Update does nothing.
 */
#include "game/level/effects/RotateSkybox.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Skybox.h"

void RotateSkybox::Start() {
    const engine::Skybox* sky = GameObject()->GetComponent<engine::Skybox>();
    material = sky ? sky->material.Get() : nullptr;
}

void RotateSkybox::Update() {
    engine::Material* m = material.Get();
    if (!m) return;
    // Built afresh from the angles instead of added up, so unchanged angles hold the sky still.
    rotation = engine::Quaternion::Euler(rotateX, rotateY, rotateZ);
    matrix = engine::Matrix4x4::TRS(engine::Vector3(), rotation, engine::Vector3::One());
    m->SetMatrix("_Rotation", matrix);
}

void RotateSkybox::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RotateSkybox, Script>("RotateSkybox")
        .Field("rotateX", &RotateSkybox::rotateX)
        .Field("rotateY", &RotateSkybox::rotateY)
        .Field("rotateZ", &RotateSkybox::rotateZ);
}
