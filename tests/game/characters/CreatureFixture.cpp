/*
 * Builds a small level around a creature put together from its components, and feeds it input as
 * the running game would. Loading stores a builder function in the level and then loads that
 * level; the builder creates the objects and sets the creature pointer that the component getters
 * read. A test therefore loads a creature before it calls a getter.
 */
#include "game/characters/CreatureFixture.h"

#include "engine/rendering/frame/Camera.h"
#include "game/characters/creature/PlayerState.h"

namespace creaturetest {

void CreatureTest::SetUp() {
    WalkerTest::SetUp();
    OnePhysicsStepPerFrame();
    // The engine's start-up feeds input at the start of each frame; a bare runtime needs it done here.
    engine::Runtime::Get().frameStarted +=
        engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
    engine::Screen::SetResolution(800, 600, false);
    // The control mode is static, so it is set before each test and put back after it, whatever
    // mode the test chose.
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
}

void CreatureTest::TearDown() {
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
    WalkerTest::TearDown();
}

PlayerRaycastMovement* CreatureTest::Movement() const { return creature->GetComponent<PlayerRaycastMovement>(); }

PlayerGravityHandler* CreatureTest::Gravity() const { return creature->GetComponent<PlayerGravityHandler>(); }

engine::Rigidbody* CreatureTest::Body() const { return creature->GetComponent<engine::Rigidbody>(); }

engine::GameObject* CreatureTest::LoadCreature(const std::vector<std::string>& map, bool withGravity,
                                               const std::function<void(WalkerLevel&, engine::Scene&)>& extras) {
    level.map = map;
    // The caller's function is captured by value because the builder is stored in the level and
    // outlives this call's arguments.
    level.extras = [this, withGravity, extras](WalkerLevel& l, engine::Scene& s) {
        engine::GameObject* camera = testsupport::BuildObject(s, "Main Camera");
        camera->tag = "MainCamera";
        // The camera hangs 20 above the floor, pitched by 90 degrees to look straight down.
        camera->GetTransform()->SetPositionAndRotation({2, 20, 0}, engine::Quaternion::Euler(90, 0, 0));
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        testsupport::BuildObject(s, "HUD")->AddComponent<HUDController>();
        // The plane lies far below the level, out of the way of its objects; the movement
        // component gets it as its prefab.
        engine::GameObject* plane = l.Box(s, "MovementPlane", {0, -1000, 0}, {400, 0.1f, 400}, true, 2);
        creature = testsupport::BuildObject(s, "Player");
        creature->tag = "Player";
        // The height equals the sphere's radius of 0.5, so its lowest point is at height 0.
        creature->GetTransform()->SetPosition({0, 0.5f, 0});
        auto* body = creature->AddComponent<engine::Rigidbody>();
        // The body's own gravity stays off with or without the gravity component.
        body->SetUseGravity(false);
        creature->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        creature->AddComponent<PlayerState>();
        if (withGravity) creature->AddComponent<PlayerGravityHandler>();
        creature->AddComponent<PlayerInteraction>();
        auto* movement = creature->AddComponent<PlayerRaycastMovement>();
        movement->groundMask = 1 << walkertest::FLOOR_LAYER;
        movement->deadzoneMask = 1 << 25;
        movement->rotationPrefab = plane;
        // Runs last, so the caller can change the finished creature and its components.
        if (extras) extras(l, s);
    };
    Load(level);
    return creature;
}

}  // namespace creaturetest
