/*
 * Carries objects from one half of a portal pair to the other and gives each half a still picture
 * of the view from its partner. The trigger callbacks keep a list of the objects inside, and
 * FixedUpdate teleports those that have crossed the portal's plane, unless the exit is blocked.
 * Teleport times are shared by all portals, so an object that has just come out is not taken in
 * again at once. The picture is taken once, after the first frame, with the linked half's camera.
 */
#include "game/level/mechanisms/PortalScript.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/level/camera/CameraScript.h"

using engine::Vector3;

// Time of the last teleport by the object's instance ID. Being static, it lets either half see a
// passage made through the other.
std::unordered_map<int, float> PortalScript::teleportDictionary;

engine::Transform* PortalScript::Root() const {
    // The script is expected two levels below the portal's root; with fewer parents the topmost
    // transform stands in.
    engine::Transform* parent = Transform()->Parent();
    engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    return grandparent ? grandparent : Extensions::GetTopLevelTransform(this);
}

void PortalScript::Awake() {
    engine::Transform* root = Root();
    if (engine::Transform* camera = Extensions::GetChild(root, "Camera"))
        portalCamera = camera->GetGameObject()->GetComponent<engine::Camera>();
    if (engine::Transform* entry = Extensions::GetChild(Extensions::GetChild(root, "Colliders"), "Entry"))
        doorCollider = entry->GetGameObject()->GetComponent<engine::Collider>();
    // Without the layer nothing can block a portal.
    const int layer = engine::ProjectSettings::NameToLayer("Solid Object");
    objectLayerMask = layer >= 0 ? 1 << layer : 0;
    audioSource = root->GetGameObject()->GetComponent<engine::AudioSource>();
    if (engine::Camera* main = engine::Camera::Main()) mainCamera = main->GetGameObject()->GetComponent<CameraScript>();
    // A link leads one way: it sends objects from this half to the linked one, and the way back
    // needs the other half's own linkedPortal.
    if (engine::GameObject* linked = linkedPortal.Get()) {
        linkedTransform = linked->GetTransform();
        linkedPortalScript = linked->GetComponentInChildren<PortalScript>(true);
        if (!linkedPortalScript)
            engine::Logger::Warning("Portal " + root->GetGameObject()->name + " is linked to " + linked->name +
                                    ", which has no portal below it.");
    } else {
        engine::Logger::Warning("Portal " + root->GetGameObject()->name + " has no other half; it stays shut.");
    }
}

void PortalScript::Start() {
    gameObjects.clear();
    // The picture needs the camera that the linked half finds in its own Awake, so it is put off
    // to the end of the frame.
    StartCoroutine(SnapshotAfterFirstFrame());
}

bool PortalScript::Blocked() {
    engine::Transform* self = Transform();
    // The ray starts slightly behind the portal's plane, so a solid whose face lies right on the
    // plane is still ahead of it.
    return engine::Physics::Raycast(self->Position() - self->Forward() * 0.01f, self->Forward(), BLOCK_RANGE,
                                    objectLayerMask);
}

bool PortalScript::IsTracking(const engine::GameObject* object) const {
    return std::any_of(gameObjects.begin(), gameObjects.end(),
                       [object](const engine::Ref<engine::GameObject>& o) { return o.Get() == object; });
}

void PortalScript::DropGone() {
    std::erase_if(gameObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
}

// The top-level object is listed rather than the collider, so one with several colliders is
// entered once.
void PortalScript::OnTriggerEnter(engine::Collider* other) {
    PortalScript* exit = linkedPortalScript.Get();
    if (!other || !exit) return;
    engine::Transform* top = Extensions::GetTopLevelTransform(other);
    engine::GameObject* o = top ? top->GetGameObject() : nullptr;
    if (!o) return;
    // Something that has just come out of the pair is still listed at the half it went in by.
    if (IsTracking(o) || exit->IsTracking(o)) return;
    const auto last = teleportDictionary.find(o->GetInstanceID());
    if (last != teleportDictionary.end() && engine::Time::Now() - last->second < MIN_TIME_BETWEEN_TELEPORTS) return;
    gameObjects.emplace_back(o);
}

void PortalScript::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    engine::Transform* top = Extensions::GetTopLevelTransform(other);
    const engine::GameObject* o = top ? top->GetGameObject() : nullptr;
    // Entries whose object no longer exists go as well, so the list does not depend on a trigger
    // exit for them.
    std::erase_if(gameObjects,
                  [o](const engine::Ref<engine::GameObject>& entry) { return !entry || entry.Get() == o; });
}

void PortalScript::FixedUpdate() {
    PortalScript* exit = linkedPortalScript.Get();
    if (!exit || !linkedTransform) return;
    const bool exitBlocked = exit->Blocked();
    // With the exit blocked the entry turns into a wall, and the return below stops teleports; it
    // opens again in the first step that finds the exit free.
    if (engine::Collider* wall = doorCollider.Get()) wall->SetEnabled(exitBlocked);
    DropGone();
    if (exitBlocked) return;
    engine::Transform* self = Transform();
    const Vector3 position = self->Position();
    // Teleports leave the list as it is (the trigger's exit comes after the step), so walking a copy is only
    // for safety against a callback that changes it.
    const std::vector<engine::Ref<engine::GameObject>> inside = gameObjects;
    for (const engine::Ref<engine::GameObject>& entry : inside) {
        engine::GameObject* o = entry.Get();
        if (!o) continue;
        const Vector3 p = o->GetTransform()->Position();
        const bool withinWidth = std::abs(Vector3::Dot(p - position, self->Right())) < HALF_WIDTH;
        // True once the object is on the side the portal faces away from: with the portal at z = 0
        // facing +z, an object at z = -0.1 gives 0.1 and has passed.
        const bool passedPlane = Vector3::Dot(position - p, self->Forward()) > 0.0f;
        if (withinWidth && passedPlane) Teleport(o);
    }
}

void PortalScript::Teleport(engine::GameObject* o) {
    engine::Transform* self = Transform();
    engine::Transform* target = linkedTransform.Get();
    engine::Transform* t = o->GetTransform();
    // Out on the exit's plane at the same height relative to the portal.
    const Vector3 v = Vector3::Project(self->Position() - t->Position(), self->Up());
    // Only the offset along the portal's up axis is kept, so the object comes out in the middle of
    // the exit. With this portal at height 1, an object at 1.5 and the target at 3, v is -0.5
    // upwards and the object arrives at 3.5.
    const Vector3 exitPosition = target->Position() - v;
    if (engine::Rigidbody* body = o->GetComponent<engine::Rigidbody>()) {
        // A teleport of the body drops a move asked for earlier in this step, which would carry it back.
        body->SetPosition(exitPosition);
        body->SetRotation(target->Rotation());
    } else {
        t->SetPositionAndRotation(exitPosition, target->Rotation());
    }
    // A walker keeps its own heading apart from the transform, so without this it would walk on in
    // the direction it had before the portal.
    if (EntityMovement* walker = o->GetComponent<EntityMovement>()) {
        walker->SetMoveDirection(target->Forward());
        walker->RotateModel(target->Forward(), true);
    }
    // Starts the waiting time that OnTriggerEnter checks, at this half and at the exit alike.
    teleportDictionary[o->GetInstanceID()] = engine::Time::Now();
    if (o->tag == "Player") {
        // Looked up again in case there was no main camera yet when Awake ran.
        if (!mainCamera)
            if (engine::Camera* main = engine::Camera::Main())
                mainCamera = main->GetGameObject()->GetComponent<CameraScript>();
        if (CameraScript* camera = mainCamera.Get()) camera->PortalUnlock();
        // Thirty passes complete it.
        if (AchievementManager* achievements = AchievementManager::Instance())
            achievements->IncreaseAchievementProgress(AchievementType::NowYouAreThinkingWith, 3.4333332f);
    }
    if (o->tag != "Trailer")
        if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

engine::Routine PortalScript::SnapshotAfterFirstFrame() {
    co_await engine::WaitForEndOfFrame{};
    TakeSnapshot();
}

void PortalScript::TakeSnapshot() {
    if (textureSet) return;
    PortalScript* exit = linkedPortalScript.Get();
    engine::Camera* camera = exit ? exit->portalCamera.Get() : nullptr;
    if (!camera) {
        engine::Logger::Warning("Portal " + Root()->GetGameObject()->name +
                                " has no camera on its other half to take its picture with.");
        return;
    }
    engine::RenderTexture* target = engine::RenderTexture::Make(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, 24);
    camera->targetTexture = target;
    camera->Render();
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    // ReadPixels takes no source and reads the active render texture, so the target is made active
    // for the copy and the previous one is put back afterwards.
    engine::RenderTexture::SetActive(target);
    engine::Texture2D* picture = engine::Texture2D::Create(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT);
    picture->ReadPixels({0, 0, static_cast<float>(SNAPSHOT_WIDTH), static_cast<float>(SNAPSHOT_HEIGHT)}, 0, 0);
    // The picture is opaque: what the camera drew shows whatever alpha it left.
    std::vector<engine::Color32> pixels = picture->GetPixels32();
    for (engine::Color32& c : pixels) c.a = 255;
    picture->SetPixels32(pixels);
    picture->Apply();
    engine::RenderTexture::SetActive(previous);
    // The camera must let go of the target before it is destroyed below; the picture keeps its own
    // copy of the pixels.
    camera->targetTexture = nullptr;
    snapshot = picture;
    if (engine::Renderer* renderer = GameObject()->GetComponent<engine::Renderer>())
        if (engine::Material* material = renderer->GetMaterial()) material->SetTexture("_MainTex", picture);
    engine::Object::Destroy(target);
    // Set on success alone, so a call that found no camera does not rule out a later one.
    textureSet = true;
}

// Leaves no object waiting on a teleport time from an earlier run.
void PortalScript::ResetStatics() { teleportDictionary.clear(); }

void PortalScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PortalScript, Script>("PortalScript")
        .Field("debug", &PortalScript::debug)
        .Field("linkedPortal", &PortalScript::linkedPortal);
}
