#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/WalkerFixture.h"
#include "game/level/mechanisms/PortalScript.h"

namespace mechanismtest {

using engine::Vector3;
using walkertest::WalkerLevel;

// A silent clip of a second owned by the runtime, so a source has something to play.
inline engine::AudioClip* SilentClip(const std::string& name) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = name;
    clip->length = 1.0f;
    engine::AudioClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

// The height of a portal's centre above its floor: its block ray at this height meets anything a cell's block high.
constexpr float PORTAL_HEIGHT = 0.5f;

// One half of a portal pair, laid out as the level's portals are: the root "Portal" with the teleport sound,
// "Camera", the wall "Colliders/Entry" and "Portal/Plane" carrying the portal, its picture and its trigger. The
// root and the plane stand at `centre`, PORTAL_HEIGHT above the floor on the edge of a cell; objects come in from
// the side `facing` points to.
inline engine::GameObject* Portal(WalkerLevel& l, engine::Scene& s, const Vector3& centre, const Vector3& facing) {
    engine::GameObject* root = testsupport::BuildObject(s, "Portal");
    root->GetTransform()->SetPositionAndRotation(centre, walkertest::LookAlong(facing));
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = SilentClip("Portal");
    engine::GameObject* camera = testsupport::BuildObject(s, "Camera", root);
    camera->AddComponent<engine::Camera>()->SetEnabled(false);
    engine::GameObject* colliders = testsupport::BuildObject(s, "Colliders", root);
    l.Box(s, "Entry", {}, {1, 1.5f, 0.1f}, false, 0, "PortalEntry", colliders)
        ->GetComponent<engine::BoxCollider>()
        ->SetCenter({0, 0.75f - PORTAL_HEIGHT, 0});
    engine::GameObject* holder = testsupport::BuildObject(s, "Portal", root);
    engine::GameObject* plane =
        l.Box(s, "Plane", {}, {0.9f, 1.4f, 0.6f}, true, walkertest::TRIGGER_LAYER, "Portal", holder);
    plane->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.8f - PORTAL_HEIGHT, 0});
    plane->AddComponent<engine::MeshFilter>()->SetMeshName("Quad");
    plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Unli"
                                                                                                                 "t")));
    plane->AddComponent<PortalScript>();
    return root;
}

inline PortalScript* PortalOf(engine::GameObject* root) { return root->GetComponentInChildren<PortalScript>(true); }

inline void Link(engine::GameObject* a, engine::GameObject* b) {
    PortalOf(a)->linkedPortal = b;
    PortalOf(b)->linkedPortal = a;
}

inline engine::Collider* Wall(engine::GameObject* root) {
    return root->GetTransform()->Find("Colliders/Entry")->GetGameObject()->GetComponent<engine::Collider>();
}

// The layer that blocks portals goes by its name.
inline void NameTheSolidLayer() { engine::ProjectSettings::LoadText("layers: {9: Solid Object}", "test project"); }

}  // namespace mechanismtest
