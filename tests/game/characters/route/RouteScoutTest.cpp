#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/RuntimeAccess.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/route/ShowRoute.h"
#include "game/characters/route/TrailNode.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/JumpInformation.h"

namespace walkertest {
namespace {

// A trail mark: a flat picture whose colour fades.
engine::GameObject* TrailMark(engine::Scene& s, float living, float fade) {
    engine::GameObject* mark = testsupport::BuildObject(s, "TrailNode");
    auto* node = mark->AddComponent<TrailNode>();
    node->livingTime = living;
    node->fadeOutTime = fade;
    mark->AddComponent<engine::MeshRenderer>()->materials.emplace_back(
        engine::Material::Create(engine::Shader::Find("Transparent")));
    return mark;
}

// The sleepwalker and a faster scout that runs ahead of him. The scout stands on the same ground layer as Rir,
// which does not collide with itself here, so being put onto him pushes nobody.
class RouteScout : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        engine::Physics::IgnoreLayerCollision(EntityMovement::WATER_LAYER, EntityMovement::WATER_LAYER);
    }

    engine::GameObject* LoadScout(const std::vector<std::string>& map) {
        level.map = map;
        level.extras = [this](WalkerLevel& l, engine::Scene& s) {
            engine::GameObject* o = testsupport::BuildObject(s, "Scout");
            o->GetTransform()->SetPositionAndRotation(l.rir->GetTransform()->Position(),
                                                      l.rir->GetTransform()->Rotation());
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
            engine::GameObject* ground = testsupport::BuildObject(s, "Body", o);
            ground->SetLayer(EntityMovement::WATER_LAYER);
            auto* capsule = ground->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.25f);
            capsule->SetHeight(1.5f);
            capsule->SetCenter({0, -0.75f, 0});
            l.Box(s, "Feeler", {0, -0.7f, 0}, {0.9f, 1.0f, 0.9f}, true, FEELER_LAYER, "Untagged", o);
            testsupport::BuildObject(s, "Model", o);
            o->AddComponent<EntityMovement>()->speed = 6.0f;
            engine::GameObject* mark = TrailMark(s, 1.0f, 0.5f);
            engine::RuntimeAccess::MarkTemplate(*mark);
            o->AddComponent<ShowRoute>()->trailNode = mark;
            scout = o;
        };
        return Load(level);
    }

    // The marks alive now, by instance id.
    static std::set<int> Marks() {
        std::set<int> ids;
        for (TrailNode* node : engine::FindObjectsOfType<TrailNode>())
            ids.insert(node->GetGameObject()->GetInstanceID());
        return ids;
    }

    WalkerLevel level;
    engine::GameObject* scout = nullptr;
};

TEST_F(RouteScout, RunsAheadLeavingMarksAndIsPulledBackOntoRirEveryTwoSeconds) {
    engine::GameObject* rir = LoadScout({">..................................."});
    std::set<int> seen;
    std::vector<float> placed, resets;
    float lastGap = 0.0f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        for (int id : Marks())
            if (seen.insert(id).second) placed.push_back(engine::Time::TimeSinceLevelLoad());
        const float gap = scout->GetTransform()->Position().x - rir->GetTransform()->Position().x;
        if (std::fabs(gap - lastGap) > 1.0f) resets.push_back(engine::Time::TimeSinceLevelLoad());
        lastGap = gap;
    }
    // Put back onto Rir every two seconds; at twice his speed it is cells ahead of him in between, from the
    // start, when Rir's walker has not taken its direction yet.
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_NEAR(resets[0], 2.0f, 0.05f);
    EXPECT_NEAR(resets[1], 4.0f, 0.05f);
    // A mark once more than half a second has passed (31 frames); a reset starts the count afresh.
    const std::vector<float> expected = {0.02f, 0.53f, 1.05f, 1.57f, 2.53f, 3.05f, 3.57f, 4.55f};
    ASSERT_EQ(placed.size(), expected.size());
    for (size_t k = 0; k < placed.size(); ++k) EXPECT_NEAR(placed[k], expected[k], 0.04f) << k;
    EXPECT_GT(scout->GetTransform()->Position().x, rir->GetTransform()->Position().x + 2.0f);

    // Marks lie on whole cells, facing along the grid, and fade away after their time.
    for (TrailNode* node : engine::FindObjectsOfType<TrailNode>()) {
        const Vector3 p = node->Transform()->Position();
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_NEAR(p.y, 0.01f, 0.015f);  // just above the floor
    }

    // Outside play nothing is placed and the scout is not pulled back.
    WorldState::CurrentState = WorldState::State::Losing;
    const std::set<int> before = Marks();
    Frames(120);
    for (int id : Marks()) EXPECT_TRUE(before.count(id)) << "a mark was placed while losing";
}

TEST_F(RouteScout, NoMarkWhereNoFloorLiesWithinTwoUnitsBelow) {
    LoadScout({">...      "});
    std::set<int> seen;
    for (int frame = 0; frame < 60 * 2 - 10; ++frame) {
        Frames(1);
        for (TrailNode* node : engine::FindObjectsOfType<TrailNode>())
            if (seen.insert(node->GetGameObject()->GetInstanceID()).second) {
                EXPECT_LE(node->Transform()->Position().x, 3.0f) << "a mark over the gap";
            }
    }
    // It ran off the floor's end and fell; one mark on the floor at least.
    EXPECT_GE(seen.size(), 1u);
    EXPECT_LT(scout->GetTransform()->Position().y, 0.0f);
}

TEST_F(RouteScout, TheResetCopiesRirsJumpAndKeepsTheDangerOthersReported) {
    engine::GameObject* rir = LoadScout({">..................."});
    auto jump = std::make_shared<JumpInformation>();
    jump->LerpJump = {1, 2, 3};
    Walker(rir)->currentJumpInformation = jump;
    // The danger camera's warning from the route preview.
    WorldState::SetSubState(WorldState::SubState::OnTheWayToDestruction);
    while (engine::Time::TimeSinceLevelLoad() < 2.2f) Frames(1);
    EntityMovement* copy = Walker(scout);
    ASSERT_TRUE(copy->currentJumpInformation);
    EXPECT_NE(copy->currentJumpInformation, jump);  // its own, so its jump moves it alone
    EXPECT_EQ(copy->currentJumpInformation->LerpJump, Vector3(1, 2, 3));
    EXPECT_NE(copy->state, Walker(rir)->state);
    EXPECT_EQ(copy->state->CurrentState(), Walker(rir)->state->CurrentState());
    EXPECT_EQ(WorldState::CurrentSubState, WorldState::SubState::OnTheWayToDestruction);

    // A scout that came to grief warns, and takes its own warning back once it walks again.
    WorldState::SetSubState(WorldState::SubState::None);
    copy->state->SetCurrentState(EntityMovementStates::State::Dead);
    while (engine::Time::TimeSinceLevelLoad() < 4.2f) Frames(1);
    EXPECT_EQ(WorldState::CurrentSubState, WorldState::SubState::OnTheWayToDestruction);
    while (engine::Time::TimeSinceLevelLoad() < 6.2f) Frames(1);
    EXPECT_EQ(WorldState::CurrentSubState, WorldState::SubState::None);
}

TEST_F(RouteScout, ATrailMarkSnapsToItsCellLivesItsTimeAndFadesAway) {
    level.map = {">.."};
    engine::Ref<engine::GameObject> mark;
    level.extras = [&mark](WalkerLevel&, engine::Scene& s) {
        engine::GameObject* o = TrailMark(s, 1.0f, 0.5f);
        o->GetTransform()->SetPositionAndRotation({1.3f, 0.01f, 2.6f}, engine::Quaternion::Euler(0, 30, 0));
        mark = o;
    };
    Load(level);
    Frames(1);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->GetTransform()->Position(), Vector3(1, 0.01f, 3));
    EXPECT_EQ(mark->GetTransform()->Forward(), Vector3(0, 0, 1));
    auto alpha = [&mark] { return mark->GetComponent<engine::Renderer>()->GetMaterial()->GetColor().a; };
    while (engine::Time::TimeSinceLevelLoad() < 0.95f) Frames(1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    while (engine::Time::TimeSinceLevelLoad() < 1.25f) Frames(1);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    while (mark && engine::Time::TimeSinceLevelLoad() < 2.0f) Frames(1);
    EXPECT_FALSE(mark);
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 1.5f, 0.05f);
}

}  // namespace
}  // namespace walkertest
