#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraScript;

// One half of a linked pair of portals. Whatever passes through its plane (the sleepwalker, the creature, what
// it carries) comes out of the other half facing that half's forward; while a solid block stands in front of the
// other half this one is closed by its wall, and walkers that touch the wall are put in front of it. The portal
// shows a still picture of the view out of the other half, taken once after its first frame.
//
// The component sits two levels below the portal's root ("Portal" > "Portal" > the plane): the root holds the
// teleport sound, the camera "Camera" looking out of the portal and the wall "Colliders/Entry"; the plane holds
// the trigger that tracks what enters, and the renderer that shows the picture.
class PortalScript : public Script, public IWalkerPortal {
public:
    static constexpr float MIN_TIME_BETWEEN_TELEPORTS = 0.4f;
    static constexpr int SNAPSHOT_WIDTH = 128;
    static constexpr int SNAPSHOT_HEIGHT = 256;
    // Half the portal's width: what passes farther to the side misses it.
    static constexpr float HALF_WIDTH = 0.6f;
    // A block this far in front of the portal's plane blocks it.
    static constexpr float BLOCK_RANGE = 0.5f;

    bool debug = false;
    // The other half's root; the pair is linked when it is set.
    engine::Ref<engine::GameObject> linkedPortal;

    engine::Ref<engine::Camera> portalCamera;
    engine::Ref<engine::Transform> linkedTransform;
    engine::Ref<PortalScript> linkedPortalScript;
    engine::Ref<CameraScript> mainCamera;
    // The top-level objects inside this portal's trigger, in order of entry. Objects destroyed inside it drop
    // out at the next physics step.
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    // The wall that closes the portal while its exit is blocked.
    engine::Ref<engine::Collider> doorCollider;
    int objectLayerMask = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool textureSet = false;
    // Game time of each object's last teleport by its instance id (never reused), shared by every portal.
    static std::unordered_map<int, float> teleportDictionary;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    bool HasLink() const { return static_cast<bool>(linkedPortal); }
    // Half a unit in front of the portal.
    engine::Vector3 FrontPosition() override { return Transform()->Position() + Transform()->Forward() * 0.5f; }
    // A walker put in front of the closed wall goes on against the portal's right.
    engine::Vector3 ExitHeading() const override { return -Transform()->Right(); }
    const engine::Collider* Wall() const override { return doorCollider.Get(); }
    engine::GameObject* OtherHalf() const override { return linkedPortal.Get(); }
    engine::Transform* GetEndTransform() const { return linkedTransform.Get(); }
    // A solid block stands in the cell in front of the portal.
    bool Blocked();
    bool IsTracking(const engine::GameObject* object) const;
    // The picture taken of the view out of the other half; null until it is taken.
    engine::Texture2D* Snapshot() const { return snapshot.Get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Transform* Root() const;
    void Teleport(engine::GameObject* object);
    void DropGone();
    void TakeSnapshot();
    engine::Routine SnapshotAfterFirstFrame();

    engine::Ref<engine::Texture2D> snapshot;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
