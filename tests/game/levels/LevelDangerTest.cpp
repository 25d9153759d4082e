#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/GameFixture.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/route/FootprintHandling.h"
#include "game/characters/route/ShowRoute.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/sleepwalker/BedScript.h"
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/audio/MusicSwitcher.h"
#include "game/level/audio/PlaybedSound.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/audio/WorldMusicPlayer.h"
#include "game/level/camera/CameraDanger.h"
#include "game/level/effects/BlobShadowCaster.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/scenery/BedGlow.h"
#include "game/level/scenery/BirdSounds.h"
#include "game/level/scenery/ObjectRandomFlying.h"
#include "game/levels/LevelSolutionsFixture.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/IngameMenu.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace levelstest {
namespace {

// How each hazard ends a level: how long from the moment the level begins to be lost to GameOver, and whether
// Rir is already down (Dead) as it begins. A dog or a clock wakes him at once and the level is over after his
// wake-up; the rails stop him to wait for the train, which ends it as it hits him; a manhole loses the level as
// he drops into it and ends it as he drops through, without the fall into the void's wake-up first.
struct HazardEnd {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool deadAtLosing;
};
const HazardEnd HAZARD_ENDS[] = {
    {"dog", 2.9f, 3.1f, true},
    {"clock", 2.9f, 3.1f, true},
    {"train", 0.2f, 8.0f, false},
    {"manhole", 0.2f, 1.2f, false},
    // A jump that ends with no pillow touched wakes him as a dog does.
    {"landing", 2.9f, 3.1f, true},
};

// A hint about a box goes once it has been followed: one shown before the box is lifted ("take it") is gone a
// second after the lift, one shown while the box is carried ("put it down") two seconds after it is down, so the
// next hint, or the board, is in sight again. Played by each intro level's solution.
TEST_F(LevelSolutions, EachHintAboutABoxGoesOnceItHasBeenFollowed) {
    int hints = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world >= 2 || level.scene.find("intro") == std::string::npos) continue;
        SCOPED_TRACE(level.scene);
        struct Hint {
            engine::Ref<Tutorial> tutorial;
            engine::Ref<engine::GameObject> box;
            float restY = 0.0f, liftedAt = -1.0f, downAt = -1.0f;
            bool shownBeforeLift = false, shownWhileCarried = false;
        };
        std::vector<Hint> watched;
        bool found = false;
        std::vector<std::string> faults;
        const auto watch = [&] {
            if (ActiveScene() != level.scene) return;
            if (!found) {
                found = true;
                for (Tutorial* t : engine::FindObjectsOfType<Tutorial>()) {
                    engine::Transform* target = t->followTarget ? t->followTarget->GetTransform() : nullptr;
                    engine::Transform* root = target ? target : nullptr;
                    while (root && root->Parent()) root = root->Parent();
                    if (!root || root->GetGameObject()->tag != "UsableObject" || !t->touchTexture ||
                        t->touchTexture->name != "Tap")
                        continue;
                    watched.push_back({t, root->GetGameObject(), root->Position().y});
                }
            }
            const float now = static_cast<float>(engine::Time::Now());
            for (Hint& h : watched) {
                if (!h.tutorial || !h.box) continue;
                const float y = h.box->GetTransform()->Position().y;
                const bool lifted = std::abs(y - h.restY) > 0.05f;
                if (lifted && h.liftedAt < 0) h.liftedAt = now;
                if (!lifted && h.liftedAt >= 0 && h.downAt < 0) h.downAt = now;
                if (h.tutorial->isActive) {
                    if (h.liftedAt < 0) h.shownBeforeLift = true;
                    else if (h.downAt < 0 && !h.shownBeforeLift) h.shownWhileCarried = true;
                }
                const std::string name = h.tutorial->GetGameObject()->name;
                if (h.tutorial->isActive && h.shownBeforeLift && h.liftedAt >= 0 && now > h.liftedAt + 1.0f)
                    faults.push_back(name + ": still shown a second after the box was lifted");
                if (h.tutorial->isActive && h.shownWhileCarried && h.downAt >= 0 && now > h.downAt + 2.0f)
                    faults.push_back(name + ": still shown two seconds after the box was put down");
            }
        };
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, ""), false, Seconds(100), watch);
        EXPECT_TRUE(play.youWin);
        for (const Hint& h : watched)
            if (h.shownBeforeLift || h.shownWhileCarried) ++hints;
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    EXPECT_GE(hints, 4);  // the box hints of the intro levels were seen and followed
}

// For each level with something to get wrong, a play that goes wrong (tests/data/levels/<scene> LOSE.input, its
// first line "# loses: respawn" or "# loses: GameOver <hazard>"): a fall into the void puts Rir back on his spawn
// and the level goes on; a dog, a clock, a train or a manhole ends it, each in its own order and time.
TEST_F(LevelSolutions, AWrongPlayLosesTheLevelTheWayTheRulesSay) {
    int plays = 0;
    for (const LevelCase& level : SolvedLevels()) {
        const std::string path = InputPath(level.scene, " LOSE");
        if (level.world >= 2 || !std::filesystem::exists(path)) continue;
        SCOPED_TRACE(level.scene);
        std::ifstream file(path);
        std::string first;
        std::getline(file, first);
        const bool respawn = first == "# loses: respawn";
        const HazardEnd* hazard = nullptr;
        for (const HazardEnd& h : HAZARD_ENDS)
            if (first == std::string("# loses: GameOver ") + h.name) hazard = &h;
        ASSERT_TRUE(respawn || hazard) << first;
        bool deadAtLosing = false;
        // The danger the route preview sees ahead, as the player meets it while Rir still walks.
        bool dangerMood = false, suspense = false, dangerMusic = false, stressedSnores = false;
        const Play play = PlayLevel(level.world, level, path, respawn, Seconds(100), [&] {
            if (WorldState::CurrentState == WS::Losing && SleepwalkerState::CurrentState == Rir::Dead)
                deadAtLosing = true;
            if (ActiveScene() != level.scene || SleepwalkerState::CurrentState != Rir::Walking ||
                WorldState::CurrentSubState != WorldState::SubState::OnTheWayToDestruction)
                return;
            const GlobalLight* light = engine::FindObjectOfType<GlobalLight>();
            if (light && light->State() == GlobalLight::LightState::Danger) dangerMood = true;
            const CameraDanger* camera = engine::FindObjectOfType<CameraDanger>();
            if (camera && camera->suspenseSource && camera->suspenseSource->IsPlaying()) suspense = true;
            const WorldMusicPlayer* music = engine::FindObjectOfType<WorldMusicPlayer>();
            if (music && music->playingDanger) dangerMusic = true;
            const SleepWalkerSnoreSound* snore = engine::FindObjectOfType<SleepWalkerSnoreSound>();
            if (snore && !snore->snoreSounds.empty() && snore->snoreSounds == snore->stressedSnoreSounds)
                stressedSnores = true;
        });
        EXPECT_FALSE(play.youWin);
        EXPECT_FALSE(play.outro);
        if (respawn) {
            // The way into the void was shown as danger before he fell.
            EXPECT_TRUE(dangerMood);
            EXPECT_TRUE(suspense);
            EXPECT_TRUE(dangerMusic);
            EXPECT_TRUE(stressedSnores);
            EXPECT_EQ(play.respawns, 1);
            EXPECT_FALSE(play.gameOver);
            // Back on his marker, and the level goes on.
            EXPECT_TRUE(RunUntil([] { return SleepwalkerState::CurrentState == Rir::Walking; }, Seconds(12.5f)));
            EXPECT_NE(WorldState::CurrentState, WS::GameOver);
        } else {
            SCOPED_TRACE(hazard->name);
            EXPECT_TRUE(play.gameOver);
            EXPECT_EQ(play.respawns, 0);
            EXPECT_FALSE(play.fellBeforeLosing);
            ASSERT_GE(play.losingAt, 0);
            ASSERT_GE(play.gameOverAt, play.losingAt);
            EXPECT_GE(play.gameOverAt - play.losingAt, hazard->minSeconds);
            EXPECT_LE(play.gameOverAt - play.losingAt, hazard->maxSeconds);
            if (hazard->deadAtLosing) {
                EXPECT_TRUE(deadAtLosing);
            }
        }
        EXPECT_FALSE(SceneManager::Instance()->GetLevel(level.world, level.level)->IsComplete());
        ++plays;
    }
    EXPECT_GT(plays, 0);
}

// Every shipped level, normal and HARD, carries what a player needs of it beside the board: the route preview on
// Rir and what its danger drives (the camera's danger view with its suspense loop, the light rig, the music's
// danger layer, the stressed snores), Deriz's direction indicator and the on-screen fading of the level's sounds;
// and once Rir walks, his prints lie ahead of him.
TEST_F(LevelSolutions, EveryLevelCarriesTheRoutePreviewAndWhatItsDangerDrives) {
    const LevelCollection table = LevelCollection::Generate();
    int levels = 0;
    for (const World& world : table.Worlds) {
        for (size_t i = 0; i < world.Levels.size(); ++i) {
            const LevelCase level{world.ID, static_cast<int>(i), world.Levels[i].Name};
            if (!Wanted(world, level.scene)) continue;
            SCOPED_TRACE(level.scene + (world.Hard ? " HARD" : ""));
            SceneManager* director = SceneManager::Instance();
            ASSERT_TRUE(RunUntil([director] { return !director->IsSceneChanging; }, FrameCount(1000)));
            director->LoadLevel(director->GetLevel(level.world, level.level), true);
            ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Load"; }, FrameCount(1000)));
            ASSERT_TRUE(RunUntil([&] { return ActiveScene() == level.scene; }, FrameCount(1000)));
            ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WS::ShortPause; }, Seconds(25)));

            engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
            ASSERT_NE(rir, nullptr);
            SleepwalkerFootprints* prints = rir->GetComponent<SleepwalkerFootprints>();
            ASSERT_NE(prints, nullptr);
            EXPECT_TRUE(prints->footprintPrefab);
            EXPECT_NE(prints->interactMask, 0);
            EXPECT_NE(prints->floorMask, 0);
            const CameraDanger* camera = engine::FindObjectOfType<CameraDanger>();
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->sleepwalkerFootprints.Get(), prints);  // it listens to Rir's prints
            EXPECT_TRUE(camera->suspenseSource && camera->suspense && camera->suspenceStop);
            EXPECT_NE(engine::FindObjectOfType<GlobalLight>(), nullptr);
            const WorldMusicPlayer* music = engine::FindObjectOfType<WorldMusicPlayer>();
            ASSERT_NE(music, nullptr);
            EXPECT_TRUE(music->dangerSound);
            const SleepWalkerSnoreSound* snore = rir->GetComponent<SleepWalkerSnoreSound>();
            ASSERT_NE(snore, nullptr);
            EXPECT_FALSE(snore->stressedSnoreSounds.empty());
            engine::GameObject* deriz = engine::GameObject::FindWithTag("Player");
            ASSERT_NE(deriz, nullptr);
            const PlayerLeash* leash = deriz->GetComponentInChildren<PlayerLeash>(true);
            ASSERT_NE(leash, nullptr);
            EXPECT_TRUE(leash->lineRenderer);
            EXPECT_NE(engine::FindObjectOfType<SoundHandler2D>(), nullptr);
            // The bed: its light, its glow on the camera, the mattress that gives and its springs.
            engine::GameObject* bed = engine::GameObject::Find("Bed");
            ASSERT_NE(bed, nullptr);
            const BedScript* bedLight = bed->GetComponent<BedScript>();
            ASSERT_NE(bedLight, nullptr);
            EXPECT_TRUE(bedLight->spotlight);
            EXPECT_TRUE(bedLight->sleepwalkerTransform);
            engine::GameObject* mattress = engine::GameObject::Find("BedModel05");
            ASSERT_NE(mattress, nullptr);
            EXPECT_NE(mattress->GetComponent<PlaybedSound>(), nullptr);
            const engine::Animation* gives = mattress->GetComponent<engine::Animation>();
            EXPECT_TRUE(gives && gives->GetClip("BedDeforming"));
            const BedGlow* glow = engine::FindObjectOfType<BedGlow>();
            EXPECT_TRUE(glow && glow->bedGlow && glow->bedTransform.Get() == bed->GetTransform());
            // The scenery: two flyers over the board, each with its blob shadow, and the birds' calls.
            int flyers = 0;
            for (ObjectRandomFlying* flyer : engine::FindObjectsOfType<ObjectRandomFlying>()) {
                ++flyers;
                EXPECT_NE(flyer->GetComponent<BlobShadowCaster>(), nullptr);
            }
            EXPECT_EQ(flyers, 2);
            EXPECT_NE(engine::FindObjectOfType<BirdSounds>(), nullptr);
            // A box Deriz can carry casts its blob shadow on the floor under it (its pivot half a unit above that
            // floor, which may be a raised cell's).
            for (BlobShadowCaster* caster : engine::FindObjectsOfType<BlobShadowCaster>()) {
                if (caster->GameObject()->name != "Proto_moveable box") continue;
                ASSERT_TRUE(caster->shadowRenderer && caster->localShadow);
                EXPECT_TRUE(caster->shadowRenderer->Enabled());
                const engine::Vector3 box = caster->Transform()->Position();
                const engine::Vector3 shadow = caster->localShadow->GetTransform()->Position();
                EXPECT_NEAR(shadow.y, box.y - 0.5f, 0.05f);
                EXPECT_NEAR((engine::Vector3(shadow.x, 0, shadow.z) - engine::Vector3(box.x, 0, box.z)).Magnitude(),
                            0.0f, 0.05f);
            }
            // The level is heard from Deriz (followed every physics step: once he stands after his landing, it is
            // where he is).
            RunUntil([] { return false; }, FrameCount(10));
            const engine::AudioListener* ear = engine::AudioListener::Active();
            ASSERT_NE(ear, nullptr);
            EXPECT_LT((ear->GetTransform()->Position() -
                       engine::GameObject::FindWithTag("Player")->GetTransform()->Position())
                          .Magnitude(),
                      0.05f);

            // The route scout, ready to run ahead of him.
            const ShowRoute* scout = engine::FindObjectOfType<ShowRoute>();
            ASSERT_NE(scout, nullptr);
            EXPECT_TRUE(scout->trailNode);
            EXPECT_TRUE(scout->sleepWalkerEntityMovement);

            // Once he walks (the first level waits for Deriz), prints lie ahead of him.
            const engine::Vector3 from = rir->GetTransform()->Position();
            bool walked = false, printed = false;
            RunUntil(
                [&] {
                    if (SleepwalkerState::CurrentState != Rir::Walking || WorldState::CurrentState != WS::Playing)
                        return false;
                    if ((rir->GetTransform()->Position() - from).Magnitude() > 1.0f) walked = true;
                    for (const engine::Ref<FootprintHandling>& print : prints->footprints)
                        if (print && print->IsShown() && print->Alpha() > 0.0f) printed = true;
                    return printed;
                },
                Seconds(5));
            if (walked) {
                EXPECT_TRUE(printed);
            }
            ++levels;
            director->LoadMenu();
            ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
        }
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace levelstest
