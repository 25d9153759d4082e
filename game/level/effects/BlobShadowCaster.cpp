/*
 * Keeps one copy of the shadow object under the caster by casting a ray down each frame. Start
 * makes the copy and keeps its renderer and material; Update then hides, places, turns or fades it
 * depending on what the ray meets. A usable surface sets position and opacity afresh and ends a
 * fade, while a miss starts one from the opacity the material has at that moment.
 */
#include "game/level/effects/BlobShadowCaster.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Shader.h"
#include "game/common/SameBits.h"
#include "game/flow/director/WorldState.h"

using engine::Vector3;

int BlobShadowCaster::Opacity() {
    static const int id = engine::Shader::PropertyToID("_Opacity");
    return id;
}

// Both names must match: the collider's own object and the root of its hierarchy. An object called
// "Collider" under another root still receives the shadow.
bool BlobShadowCaster::IsShadowBlackListed(const engine::Transform* hit) {
    if (!hit) return false;
    const engine::Transform* root = hit->Root();
    return hit->GetGameObject()->name == BLACKLISTED_NAME && root && root->GetGameObject()->name == BLACKLISTED_ROOT;
}

void BlobShadowCaster::Start() {
    camera1 = engine::Camera::Main();
    // Without a shadow object the copy, renderer and material stay null, and Update has nothing to
    // place or fade.
    if (!shadow) return;
    localShadow = engine::Instantiate(shadow.Get(), Transform()->Position(), shadow->GetTransform()->Rotation());
    if (engine::Renderer* r = localShadow->GetComponentInChildren<engine::Renderer>()) {
        shadowRenderer = r;
        shadowMaterial = r->GetMaterial();
    }
}

void BlobShadowCaster::ShowShadow(bool visible) {
    if (engine::Renderer* r = shadowRenderer.Get()) r->SetEnabled(visible);
}

void BlobShadowCaster::Update() {
    const WorldState::State world = WorldState::CurrentState;
    // Leaves before the ray is cast, so position and opacity keep their last values. The next ray
    // that meets a surface without the ghost tag shows the shadow again.
    if (!shadowEnabled || world == WorldState::State::Outro || world == WorldState::State::YouWin) {
        ShowShadow(false);
        return;
    }
    engine::Material* material = shadowMaterial.Get();
    engine::GameObject* copy = localShadow.Get();
    const Vector3 position = Transform()->Position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position, -Transform()->Up(), hit, std::numeric_limits<float>::infinity(),
                                 layerMask)) {
        // Tags and names are read from the object that holds the collider; the hit's transform is
        // used only when there is no collider.
        engine::Transform* surface = hit.collider ? hit.collider->GetTransform() : hit.transform;
        ShowShadow(!surface->GetGameObject()->CompareTag(GHOST_TAG));
        // A blacklisted surface changes neither position nor opacity, and a fade already running
        // goes on. Otherwise opacity falls with distance: at shadowOpacity 1 and distance 1 it is
        // 1 - 0.33 = 0.67.
        if (!IsShadowBlackListed(surface) && copy) {
            // Subtracting the position leaves just the offset, turned and scaled by the caster,
            // which is then added to the hit point. The ramp offset is added the same way.
            Vector3 at = hit.point + (Transform()->TransformPoint(localShadowOffset) - position);
            if (surface->GetGameObject()->CompareTag(RAMP_TAG))
                at = at + (Transform()->TransformPoint(rampOffset) - position);
            // Written only when it moves: a write of any transform has the physics look over every collider.
            if (!SameBits(copy->GetTransform()->Position(), at)) copy->GetTransform()->SetPosition(at);
            const engine::Camera* camera = camera1.Get();
            // Only a surface turned toward the camera turns the shadow with it.
            if (camera && Vector3::Dot(camera->GetTransform()->Forward(), hit.normal) <= 0.0f) {
                // normalRotation is applied first. By default it takes up to forward, and
                // LookRotation takes forward to the surface normal, so the copy's up ends along
                // the normal.
                const engine::Quaternion turned =
                    engine::Quaternion::LookRotation(hit.normal, Transform()->Forward()) * normalRotation;
                if (!SameBits(copy->GetTransform()->Rotation(), turned)) copy->GetTransform()->SetRotation(turned);
            }
            // Written as it is, also below zero far above the floor.
            if (material) material->SetFloat(Opacity(), shadowOpacity * (1.0f - OPACITY_PER_UNIT * hit.distance));
            fadingShadow = false;
        }
    } else if (!fadingShadow && material) {
        fadingShadow = true;
        opacity = material->GetFloat(Opacity());
    }
    // Runs in the frame the fade starts too. From 0.67, a frame of 0.1 seconds takes off 0.2 and
    // writes 0.47.
    if (fadingShadow) {
        opacity -= FADE_PER_SECOND * engine::Time::DeltaTime();
        if (opacity > 0.0f) {
            if (material) material->SetFloat(Opacity(), opacity);
        } else {
            fadingShadow = false;
        }
    }
}

// The shadow belongs to its caster: it hides while the caster is away and goes when the caster goes, rather than
// lingering where the object last was.
void BlobShadowCaster::OnDisable() { ShowShadow(false); }

void BlobShadowCaster::OnDestroy() {
    if (engine::GameObject* copy = localShadow.Get()) engine::Object::Destroy(copy);
}

void BlobShadowCaster::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BlobShadowCaster, Script>("BlobShadowCaster")
        .Field("shadow", &BlobShadowCaster::shadow)
        .Field("layerMask", &BlobShadowCaster::layerMask)
        .Field("shadowOpacity", &BlobShadowCaster::shadowOpacity)
        .Field("localShadowOffset", &BlobShadowCaster::localShadowOffset)
        .Field("rampOffset", &BlobShadowCaster::rampOffset)
        .Field("normalRotation", &BlobShadowCaster::normalRotation)
        .Field("shadowEnabled", &BlobShadowCaster::shadowEnabled)
        .Method("SetShadowEnabled", &BlobShadowCaster::SetShadowEnabled);
}
