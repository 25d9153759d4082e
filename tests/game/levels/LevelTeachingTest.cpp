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
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "engine/ui/canvas/Image.h"
#include "game/GameFixture.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/mechanisms/Key.h"
#include "game/levels/LevelSolutionsFixture.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/hud/IngameMenu.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace levelstest {
namespace {

// What a level's tutorials showed during one play.
struct TutorialsSeen {
    bool earlyTutorial = false;         // the level went through EarlyTutorial
    bool prePlayAfterIntro = false;     // and on from it to PrePlay
    std::map<std::string, bool> shown;  // by tutorial object (name and id): it was on screen (grown)
    std::map<std::string, Tutorial::TutorialType> loadedFor;  // the device in use when its bubble was made
    std::vector<std::string> faults;                          // what a shown bubble got wrong
};

std::string Key(const Tutorial* t) {
    return t->GetGameObject()->name + " #" + std::to_string(t->GetGameObject()->GetInstanceID());
}

// Each level with an intro bubble (every intro level, and the level that first shows a mechanic the intros do
// not) teaches with its tutorials: its intro bubble shows before Deriz comes and hands over to the pre-play;
// every other bubble of a level is reached by the level's solution once Deriz is there, and each shows the picture
// for the device and a text of the table; the fast-forward hint blinks the HUD's button while it shows. A level
// without an intro does not stop in EarlyTutorial.
TEST_F(LevelSolutions, EachIntroLevelShowsItsTutorials) {
    int intros = 0, fastForwardHints = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world >= 2) continue;
        SCOPED_TRACE(level.scene);
        bool intro = false;
        TutorialsSeen seen;
        std::vector<engine::Ref<Tutorial>> tutorials;
        std::set<std::string> fastForwardLooks;  // the button's pictures while the fast-forward hint showed
        WS last = WorldState::CurrentState;
        const auto watch = [&] {
            if (ActiveScene() != level.scene) return;
            if (tutorials.empty())
                for (Tutorial* t : engine::FindObjectsOfType<Tutorial>()) {
                    tutorials.emplace_back(t);
                    seen.shown[Key(t)] = false;
                    const TutorialManager* manager = TutorialManager::Instance();
                    intro = intro || (manager && manager->introTutorial.Get() == t->GetGameObject());
                }
            for (const engine::Ref<Tutorial>& t : tutorials)
                if (t && t->isActive && t->GetGameObject()->name == HUDController::FAST_FORWARD_TUTORIAL_NAME)
                    if (engine::GameObject* button = engine::GameObject::Find("HUD"))
                        for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true))
                            if (image->GetGameObject()->GetComponent<ImageSwapper>() && image->SpriteRef() &&
                                image->SpriteRef()->name.rfind("FastForward", 0) == 0)
                                fastForwardLooks.insert(image->SpriteRef()->name);
            if (WorldState::CurrentState == WS::EarlyTutorial) seen.earlyTutorial = true;
            if (last == WS::EarlyTutorial && WorldState::CurrentState == WS::PrePlay) seen.prePlayAfterIntro = true;
            last = WorldState::CurrentState;
            for (const engine::Ref<Tutorial>& t : tutorials) {
                // The bubble's picture is the one for the device held when it was made; the level's input may
                // switch devices while it grows (a first level played alone starts without the pad in use).
                if (t && t->isLoaded && !seen.loadedFor.count(Key(t.Get())))
                    seen.loadedFor[Key(t.Get())] = Tutorial::CurrentType();
                if (!t || !t->isActive || seen.shown[Key(t.Get())]) continue;
                seen.shown[Key(t.Get())] = true;
                const std::string name = t->GetGameObject()->name;
                // The intro comes first, before Deriz; every other bubble once he is there to do what it says.
                const TutorialManager* manager = TutorialManager::Instance();
                const bool isIntro = manager && manager->introTutorial.Get() == t->GetGameObject();
                const WS state = WorldState::CurrentState;
                if (isIntro && state != WS::EarlyTutorial)
                    seen.faults.push_back(name + ": the intro shows outside EarlyTutorial");
                if (!isIntro && state != WS::ShortPause && state != WS::Playing)
                    seen.faults.push_back(name + ": shown before Deriz is there");
                const bool pad = seen.loadedFor[Key(t.Get())] == Tutorial::TutorialType::Controller;
                engine::Texture* wanted =
                    pad && t->controllerTexture ? t->controllerTexture.Get() : t->touchTexture.Get();
                engine::Transform* model = t->bubbleObject ? t->bubbleObject->GetTransform()->Find("Model") : nullptr;
                engine::Renderer* renderer = model ? model->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
                if (!wanted || !renderer || !renderer->GetMaterial() ||
                    renderer->GetMaterial()->GetTexture("_MainTex") != wanted)
                    seen.faults.push_back(name + ": the bubble does not show the device's picture");
                const std::string text = SubtitleManager::Instance()->topText;
                if (text.empty() || text == LocalizationManager::UNAVAILABLE_TEXT)
                    seen.faults.push_back(name + ": no subtitle");
            }
        };
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, ""), false, Seconds(100), watch);
        EXPECT_TRUE(play.youWin);
        EXPECT_TRUE(seen.faults.empty()) << seen.faults.front();
        for (const auto& [name, shown] : seen.shown) EXPECT_TRUE(shown) << name << " was never shown";
        if (!fastForwardLooks.empty()) {
            ++fastForwardHints;
            EXPECT_EQ(fastForwardLooks.size(), 2u) << "the fast-forward button blinks while its hint shows";
        }
        if (!intro) {
            EXPECT_FALSE(seen.earlyTutorial);
            continue;
        }
        ++intros;
        EXPECT_TRUE(seen.earlyTutorial);
        EXPECT_TRUE(seen.prePlayAfterIntro);
        if (level.scene.find("intro") != std::string::npos) {
            EXPECT_GE(seen.shown.size(), 2u) << "an intro level shows its intro and what to do once Deriz is there";
        }
    }
    // The table has intro levels and a level with the fast-forward hint; a narrowed run (ULORRA_LEVEL_ONLY,
    // ULORRA_LEVEL_WORLD) may play neither.
    if (!std::getenv("ULORRA_LEVEL_ONLY") && !std::getenv("ULORRA_LEVEL_WORLD")) {
        EXPECT_GT(intros, 0);
        EXPECT_GT(fastForwardHints, 0);  // a level with a long wait shows the fast-forward hint
    }
}

}  // namespace
}  // namespace levelstest
