/*
 * Checks what the player sees around the sleepwalker and the creature: the bed's spotlight and the
 * ambient light, the creature's shadow, a spawn marker's mesh and the direction line. Each test
 * builds its extra objects in the LoadCreature callback and keeps raw pointers to them for the
 * checks. The bed test then calls Start and Update by hand, so no time passes between its steps,
 * while the other two run whole frames. Ambient light, world state, creature state and
 * configuration are global, so the tests set the values they depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/meshes/LineRenderer.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/characters/CreatureFixture.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/creature/PlayerSpawnpoint.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/BedScript.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/SettingKeys.h"

namespace creaturetest {
namespace {

TEST_F(CreatureTest, TheBedLightFollowsRirsDistance) {
    engine::Light* spot = nullptr;
    engine::GameObject* bed = nullptr;
    LoadCreature({">.........."}, true, [&](WalkerLevel& l, engine::Scene& s) {
        bed = testsupport::BuildObject(s, "Bed");
        bed->GetTransform()->SetPosition(l.Cell(10, 0));
        spot = bed->AddComponent<engine::Light>();
        bed->AddComponent<BedScript>()->spotlight = spot;
    });
    // Red, green and blue differ, so the later checks for 0.4 and 0.8 can tell the restored colour
    // from a grey one. This has to come before Start, which remembers the colour.
    engine::RenderSettings::SetAmbientLight({0.4f, 0.6f, 0.8f, 1});
    creature->GetComponent<PlayerState>();
    bed->GetComponent<BedScript>()->Start();  // takes the scene's ambient light as it is now
    engine::GameObject* rir = engine::GameObject::FindWithTag("Sleepwalker");
    struct Case {
        float distance, intensity, angle, ambientR;
    };
    // At 4 units everything stands halfway: intensity 0.875 of 1.75, angle 30 of 60, ambient red
    // 0.2 of 0.4. At 2 units and nearer the spot is full and the ambient red is 0. Going from 1
    // back to 2 shows that the full value holds across that range.
    for (const Case& c : {Case{4, 0.875f, 30, 0.2f}, Case{1, 1.75f, 60, 0}, Case{2, 1.75f, 60, 0}}) {
        // The bed stands on cell 10, so a distance of 4 puts him at x 6.
        rir->GetTransform()->SetPosition({10 - c.distance, 1.5f, 0});
        bed->GetComponent<BedScript>()->Update();
        EXPECT_NEAR(spot->intensity, c.intensity, 1e-4f) << c.distance;
        EXPECT_NEAR(spot->spotAngle, c.angle, 1e-4f) << c.distance;
        EXPECT_NEAR(engine::RenderSettings::AmbientLight().r, c.ambientR, 1e-4f) << c.distance;
        // Only the colour is dimmed; alpha stays 1 even when the ambient red has reached 0.
        EXPECT_FLOAT_EQ(engine::RenderSettings::AmbientLight().a, 1.0f);
    }
    // Out of reach again (he walked away, or fell and was put back on his marker): the level's light is back.
    rir->GetTransform()->SetPosition({10 - 6.5f, 1.5f, 0});
    // A single Update beyond the reach both puts the spot out and restores the remembered ambient
    // colour.
    bed->GetComponent<BedScript>()->Update();
    EXPECT_FLOAT_EQ(spot->intensity, 0.0f);
    EXPECT_NEAR(engine::RenderSettings::AmbientLight().r, 0.4f, 1e-4f);
    EXPECT_NEAR(engine::RenderSettings::AmbientLight().b, 0.8f, 1e-4f);
    // While he stays away the light is left to whoever else sets it.
    spot->intensity = 0.3f;
    // 0.3 is none of the values the bed set above, so finding it again shows that this Update
    // wrote nothing.
    bed->GetComponent<BedScript>()->Update();
    EXPECT_FLOAT_EQ(spot->intensity, 0.3f);
    // Once the level is being lost or won the death and win views own the light: the bed changes nothing.
    for (WorldState::State s : {WorldState::State::Losing, WorldState::State::Outro, WorldState::State::YouWin}) {
        WorldState::CurrentState = s;
        // At 1 unit the bed would otherwise set intensity 1.75 and ambient red 0, so the unchanged
        // 0.3 and 0.4 can only come from the world state holding it back.
        rir->GetTransform()->SetPosition({10 - 1.0f, 1.5f, 0});
        bed->GetComponent<BedScript>()->Update();
        EXPECT_FLOAT_EQ(spot->intensity, 0.3f);
        EXPECT_NEAR(engine::RenderSettings::AmbientLight().r, 0.4f, 1e-4f);
    }
}

TEST_F(CreatureTest, TheCreaturesShadowsComeOnWithItsEntranceAndMarkersHide) {
    engine::Projector* shadow = nullptr;
    engine::MeshRenderer* markerMesh = nullptr;
    LoadCreature({"..."}, true, [&](WalkerLevel& /*l*/, engine::Scene& s) {
        engine::GameObject* caster = testsupport::BuildObject(s, "Shadow", creature);
        shadow = caster->AddComponent<engine::Projector>();
        engine::GameObject* marker = testsupport::BuildObject(s, "PlayerSpawnpoint");
        marker->AddComponent<PlayerSpawnpoint>();
        markerMesh = marker->AddComponent<engine::MeshRenderer>();
    });
    EXPECT_FALSE(shadow->Enabled());
    Frames(1);
    EXPECT_FALSE(markerMesh->Enabled());
    // The state is assigned straight to the static field, and the projector has to be on after the
    // one frame that follows.
    PlayerState::currentState = PlayerState::State::Spawning;
    Frames(1);
    EXPECT_TRUE(shadow->Enabled());
}

TEST_F(CreatureTest, TheDirectionIndicatorFadesAfterTheLastRefreshAndObeysItsSetting) {
    for (bool shown : {true, false}) {
        // Written before the load, so the new leash finds the setting in place by its first frame.
        PersistenceManager::Configuration().SetBool(SettingKeys::DIRECTION_INDICATOR, shown);
        PlayerLeash* leash = nullptr;
        engine::LineRenderer* line = nullptr;
        LoadCreature({"..."}, true, [&](WalkerLevel& /*l*/, engine::Scene& s) {
            engine::GameObject* o = testsupport::BuildObject(s, "Leash", creature);
            line = o->AddComponent<engine::LineRenderer>();
            leash = o->AddComponent<PlayerLeash>();
        });
        Frames(1);
        EXPECT_EQ(leash->Enabled(), shown);
        // With the setting off the leash component is disabled, so there is no fade to measure.
        if (!shown) continue;
        leash->Target = {3, 0.5f, 0};
        // This is the refresh the fade is counted from. A frame lasts 0.02 s here, so the next
        // check sees the line almost fresh.
        leash->LastUpdate = engine::Time::Now();
        Frames(1);
        EXPECT_EQ(line->GetPosition(1), Vector3(3, 0.5f, 0));
        EXPECT_GT(line->GetMaterial()->GetColor().a, 0.9f);
        Frames(20);  // 0.4 s: half faded
        EXPECT_NEAR(line->GetMaterial()->GetColor().a, 0.5f, 0.05f);
        // That makes 51 frames, about 1.02 s since the refresh, and the alpha has stopped at
        // exactly 0.
        Frames(30);
        EXPECT_FLOAT_EQ(line->GetMaterial()->GetColor().a, 0.0f);
    }
}

}  // namespace
}  // namespace creaturetest
