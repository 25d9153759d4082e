#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "game/level/MechanismFixture.h"
#include "game/level/camera/CameraDanger.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/mechanisms/PortalBackgroundChanger.h"

namespace mechanismtest {
namespace {

using walkertest::LookAlong;

// Two linked portals: A at the origin taking things in from +x, B ten units away letting them out toward +z.
// A crate (a kinematic body) is pushed at A by the test, one physics step per frame.
class Portals : public walkertest::WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        OnePhysicsStepPerFrame();
        NameTheSolidLayer();
    }
    void TearDown() override {
        WalkerTest::TearDown();
        engine::ProjectSettings::Reset();
    }
    void Build(const std::string& crateTag = "Untagged", float side = 0.0f, bool linked = true) {
        level.map = {};
        level.extras = [=, this](WalkerLevel& l, engine::Scene& s) {
            engine::GameObject* cameraObject = testsupport::BuildObject(s, "Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->AddComponent<engine::Camera>();
            camera = cameraObject->AddComponent<CameraScript>();
            a = Portal(l, s, {0, PORTAL_HEIGHT, 0}, {1, 0, 0});
            b = Portal(l, s, {10, PORTAL_HEIGHT, 0}, {0, 0, 1});
            if (linked) Link(a, b);
            crate = l.Box(s, "Crate", {1, 1.0f, side}, {0.4f, 0.4f, 0.4f}, false, 0, crateTag);
            crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        };
        Load(level);
        engine::Runtime::Get().Frame();
    }
    Vector3 CratePosition() const { return crate->GetTransform()->Position(); }
    void Push(const Vector3& delta) {
        crate->GetTransform()->SetPosition(CratePosition() + delta);
        engine::Runtime::Get().Frame();
    }
    // Pushes the crate toward A until it comes out of B (or `steps` run out); true when it did.
    bool PushThroughA(int steps = 40) {
        for (int i = 0; i < steps; ++i) {
            Push({-0.05f, 0, 0});
            if (CratePosition().x > 5.0f) return true;
        }
        return false;
    }
    void Place(const Vector3& p, int frames = 1) {
        crate->GetTransform()->SetPosition(p);
        for (int i = 0; i < frames; ++i) engine::Runtime::Get().Frame();
    }
    engine::AudioSource* Sound(engine::GameObject* root) { return root->GetComponent<engine::AudioSource>(); }

    WalkerLevel level;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* crate = nullptr;
    CameraScript* camera = nullptr;
};

struct TeleportCase {
    const char* tag;
    bool sounds;
    bool unlocksCamera;
};

void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.tag; }

class PortalTeleports : public Portals, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(PortalTeleports, ComesOutOfTheOtherHalfOnItsPlaneFacingItsWay) {
    const TeleportCase& c = GetParam();
    Build(c.tag);
    ASSERT_TRUE(PushThroughA());
    // On the exit's plane at the height it went in at, turned like the exit.
    EXPECT_NEAR(CratePosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(CratePosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(CratePosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(crate->GetTransform()->Forward().z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(PortalScript::teleportDictionary.at(crate->GetInstanceID()), engine::Time::Now());
    EXPECT_EQ(Sound(a)->IsPlaying(), c.sounds);
    EXPECT_FALSE(Sound(b)->IsPlaying());
    EXPECT_EQ(camera->YPlusPortalUnlocked, c.unlocksCamera);
}

INSTANTIATE_TEST_SUITE_P(Portals, PortalTeleports,
                         ::testing::Values(TeleportCase{"Untagged", true, false}, TeleportCase{"Trailer", false, false},
                                           TeleportCase{"Player", true, true}),
                         [](const ::testing::TestParamInfo<TeleportCase>& info) {
                             return std::string(info.param.tag);
                         });

class PortalWidth : public Portals, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(PortalWidth, WhatPassesBesideThePortalStaysHere) {
    Build("Untagged", GetParam().first);
    EXPECT_EQ(PushThroughA(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Portals, PortalWidth,
                         ::testing::Values(std::pair{0.55f, true}, std::pair{-0.55f, true}, std::pair{0.6f, false},
                                           std::pair{-0.65f, false}));

TEST_F(Portals, WhatComesOutIsNotTrackedAtTheExitAndDoesNotBounceBack) {
    Build();
    ASSERT_TRUE(PushThroughA());
    EXPECT_FALSE(PortalOf(b)->IsTracking(crate));
    // Back across the exit's plane, against its way out: still not taken.
    for (int i = 0; i < 20; ++i) Push({0, 0, -0.02f});
    EXPECT_NEAR(CratePosition().x, 10.0f, 1e-4f);
    EXPECT_FALSE(PortalOf(b)->IsTracking(crate));
}

TEST_F(Portals, ReEnteringIsIgnoredForAWhile) {
    Build();
    ASSERT_TRUE(PushThroughA());
    const float teleported = engine::Time::Now();
    // Out of both triggers, then straight into A's again: too soon.
    Place({5, 1, 5});
    Place({0.2f, 1, 0}, 2);
    EXPECT_LT(engine::Time::Now() - teleported, PortalScript::MIN_TIME_BETWEEN_TELEPORTS);
    EXPECT_FALSE(PortalOf(a)->IsTracking(crate));
    // Out again, and in once the time has passed.
    Place({5, 1, 5});
    while (engine::Time::Now() - teleported < PortalScript::MIN_TIME_BETWEEN_TELEPORTS) engine::Runtime::Get().Frame();
    Place({0.2f, 1, 0}, 2);
    EXPECT_TRUE(PortalOf(a)->IsTracking(crate));
    EXPECT_TRUE(PushThroughA());
}

TEST_F(Portals, ABlockInFrontOfTheExitShutsTheEntranceUntilItGoes) {
    Build();
    EXPECT_FALSE(Wall(a)->Enabled());
    EXPECT_FALSE(PortalOf(b)->Blocked());
    // A block in the cell in front of B (portals stand on the edge of a cell, facing into it).
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->SetLayer(walkertest::SOLID_LAYER);
    block->GetTransform()->SetPosition({10, 0.6f, 0.5f});
    block->AddComponent<engine::BoxCollider>()->SetSize({1, 1.2f, 1});
    engine::Runtime::Get().Frame();
    EXPECT_TRUE(PortalOf(b)->Blocked());
    EXPECT_TRUE(Wall(a)->Enabled());
    EXPECT_FALSE(Wall(b)->Enabled());
    // The crate passes A's plane and stays.
    EXPECT_FALSE(PushThroughA(30));
    EXPECT_LT(CratePosition().x, 0.0f);
    EXPECT_TRUE(PortalOf(a)->IsTracking(crate));
    // Gone at the end of the frame; the next step opens the portal and sends the crate through.
    engine::Object::Destroy(block);
    engine::Runtime::Get().Frame();
    engine::Runtime::Get().Frame();
    EXPECT_FALSE(Wall(a)->Enabled());
    EXPECT_NEAR(CratePosition().x, 10.0f, 1e-4f);
}

TEST_F(Portals, AnObjectDestroyedInsideLeavesNoEntry) {
    Build();
    Place({0.2f, 1, 0}, 2);
    ASSERT_TRUE(PortalOf(a)->IsTracking(crate));
    engine::Object::Destroy(crate);
    crate = nullptr;
    for (int i = 0; i < 5; ++i) engine::Runtime::Get().Frame();
    EXPECT_TRUE(PortalOf(a)->gameObjects.empty());
}

TEST_F(Portals, AnUnlinkedPortalTakesNothing) {
    Build("Untagged", 0.0f, false);
    EXPECT_FALSE(PushThroughA());
    EXPECT_TRUE(PortalOf(a)->gameObjects.empty());
    EXPECT_TRUE(Wall(a)->Enabled());
    EXPECT_EQ(PortalOf(a)->Snapshot(), nullptr);
}

TEST_F(Portals, EachHalfShowsAPictureTakenOutOfTheOther) {
    Build();
    for (engine::GameObject* root : {a, b}) {
        PortalScript* portal = PortalOf(root);
        EXPECT_TRUE(portal->textureSet);
        engine::Texture2D* picture = portal->Snapshot();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 128);
        EXPECT_EQ(picture->height, 256);
        EXPECT_EQ(picture->GetPixel32(5, 5).a, 255);
        auto* renderer = portal->GameObject()->GetComponent<engine::Renderer>();
        EXPECT_EQ(renderer->GetMaterial()->GetTexture("_MainTex"), picture);
    }
    // The cameras are free again, and the pictures stay as they are.
    EXPECT_EQ(b->GetTransform()->Find("Camera")->GetGameObject()->GetComponent<engine::Camera>()->targetTexture.Get(),
              nullptr);
    engine::Texture2D* first = PortalOf(a)->Snapshot();
    for (int i = 0; i < 5; ++i) engine::Runtime::Get().Frame();
    EXPECT_EQ(PortalOf(a)->Snapshot(), first);
}

TEST_F(Portals, TheBackgroundTakesTheBackdropEye) {
    engine::Material* eye = nullptr;
    engine::MeshRenderer* background = nullptr;
    level.extras = [&](WalkerLevel&, engine::Scene& s) {
        engine::GameObject* cameraObject = testsupport::BuildObject(s, "Main Camera");
        cameraObject->AddComponent<CameraDanger>();
        engine::GameObject* backdrop = testsupport::BuildObject(s, "Background", cameraObject);
        engine::GameObject* cube =
            testsupport::BuildObject(s, "Cube", testsupport::BuildObject(s, "bg_eye_open", backdrop));
        auto* cubeRenderer = cube->AddComponent<engine::MeshRenderer>();
        eye = engine::Material::Create(engine::Shader::Find("Unlit"));
        cubeRenderer->SetSharedMaterial(eye);
        engine::GameObject* portalBackground = testsupport::BuildObject(s, "PortalBackground");
        background = portalBackground->AddComponent<engine::MeshRenderer>();
        portalBackground->AddComponent<PortalBackgroundChanger>();
    };
    Load(level);
    engine::Runtime::Get().Frame();
    engine::Material* cubeMaterial =
        engine::GameObject::Find("Main Camera")->GetComponent<CameraDanger>()->backgroundEye.Get();
    ASSERT_NE(cubeMaterial, nullptr);
    // The very instance the backdrop draws with, so the two change together.
    EXPECT_EQ(background->GetMaterial(), cubeMaterial);
}

}  // namespace
}  // namespace mechanismtest
