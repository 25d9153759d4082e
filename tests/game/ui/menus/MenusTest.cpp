#include <set>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/ui/MenuFixture.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

using namespace menutest;

namespace {

// A finger put down at (x, y), moved `dx` pixels in `frames` equal steps, then lifted.
std::string Drag(float x, float y, float dx, int frames) {
    std::ostringstream s;
    s << "0 touch 0 " << x << " " << y << "\n";
    for (int f = 1; f <= frames; ++f) s << f << " touch 0 " << x + dx * f / frames << " " << y << "\n";
    s << frames + 1 << " lift 0\n";
    return s.str();
}

// The same with the mouse's left button.
std::string MouseDrag(float x, float y, float dx, int frames) {
    std::ostringstream s;
    s << "0 mouse move " << x << " " << y << "\n0 mouse down 0\n";
    for (int f = 1; f <= frames; ++f) s << f << " mouse move " << x + dx * f / frames << " " << y << "\n";
    s << frames + 1 << " mouse up 0\n";
    return s.str();
}

}  // namespace

class WorldSelectTest : public MenuTest {
protected:
    void OpenWorlds() {
        PersistenceManager::Configuration().SetBool(MainMenuGUI::SHOW_CONTROLLER_SCHEME_KEY, false);
        OpenMenu();
        gui->PlayEvent();
        RunSeconds(0.6f + worlds->fadeTime);
        ASSERT_TRUE(worlds->showMenu);
        ASSERT_FALSE(worlds->fading);
    }
};

// A drag's distance and a flick's speed decide the page: the row is a page 100 wide and a finger's 33.3 pixels
// move it by one; a frame's move of more than that is a flick.
TEST_F(WorldSelectTest, SwipeDistanceAndSpeedPickThePage) {
    struct Case {
        const char* name;
        float startPage;
        float dx;  // pixels, negative to the left
        int frames;
        float page;
    };
    const Case cases[] = {
        {"slow drag left under half a page snaps back", 0, -600, 30, 0},
        {"slow drag left past half a page turns", 0, -1800, 60, 1},
        {"short quick flick left turns", 0, -200, 4, 1},
        {"short quick flick right from the second page turns back", 1, 200, 4, 0},
        {"slow drag right under half a page stays on the second", 1, 600, 30, 1},
        {"quick flick right on the first page stays", 0, 200, 4, 0},
        {"quick flick left on the second page stays", 1, -200, 4, 1},
    };
    OpenWorlds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worlds->swipeOffset = c.startPage * worlds->screenOffset;
        Play(Drag(640, 100, c.dx, c.frames));
        Frames(c.frames + 2);
        RunSeconds(worlds->snapDuration + 0.1f);
        // Exactly on the page: the arrows need it.
        EXPECT_EQ(worlds->swipeOffset, c.page * worlds->screenOffset);
        EXPECT_FALSE(worlds->interpolating);
        EXPECT_EQ(worlds->selectWorld, -1);
    }
}

// Only touches drag the row; a mouse user pages with the arrows, and an arrow shows only on its own page.
TEST_F(WorldSelectTest, ArrowsPageAndShowOnlyOnTheirPage) {
    OpenWorlds();
    Play(MouseDrag(640, 100, -600, 6));
    Frames(8);
    EXPECT_EQ(worlds->swipeOffset, 0.0f);
    // The right arrow at (93 %, 50 %).
    Play("0 mouse move 1190 400\n0 mouse down 0\n1 mouse up 0\n");
    Frames(2);
    EXPECT_TRUE(worlds->arrowSwitch);
    RunSeconds(worlds->snapDuration + 0.1f);
    EXPECT_EQ(worlds->swipeOffset, worlds->screenOffset);
    EXPECT_FALSE(worlds->arrowSwitch);
    // No right arrow on the second page: a click there does nothing.
    Play("0 mouse move 1190 400\n0 mouse down 0\n1 mouse up 0\n");
    RunSeconds(worlds->snapDuration + 0.1f);
    EXPECT_EQ(worlds->swipeOffset, worlds->screenOffset);
    Play("0 mouse move 90 400\n0 mouse down 0\n1 mouse up 0\n");
    RunSeconds(worlds->snapDuration + 0.1f);
    EXPECT_EQ(worlds->swipeOffset, 0.0f);
}

// The pad's highlight: it appears on the first push or Interact (on the page the pad was last on), moves one world
// per push with the stick back in the middle between pushes, turns the page between worlds 1 and 2, and chooses
// only an unlocked world.
TEST_F(WorldSelectTest, PadHighlightRules) {
    OpenWorlds();
    SceneManager::Instance()->GetWorld(0)->Locked = false;
    SceneManager::Instance()->GetWorld(1)->Locked = true;
    UsePad(true);
    auto step = [&](float h, bool interact) {
        ControllerHandler::JoyHorizontal = h;
        ControllerHandler::Submit = interact;
        worlds->CheckController();
    };
    step(0, true);
    EXPECT_EQ(worlds->worldSelected, 0);
    EXPECT_EQ(worlds->selectWorld, -1) << "the first Interact only shows the highlight";
    step(-1, false);
    step(-1, false);
    EXPECT_EQ(worlds->worldSelected, 1) << "a held stick moves once";
    step(0, true);
    EXPECT_EQ(worlds->selectWorld, -1) << "a locked world is not chosen";
    step(0, false);
    step(-1, false);
    EXPECT_EQ(worlds->worldSelected, 2);
    EXPECT_EQ(worlds->interpolateTarget, worlds->screenOffset);
    step(0, false);
    step(1, false);
    EXPECT_EQ(worlds->worldSelected, 1);
    EXPECT_EQ(worlds->interpolateTarget, 0.0f);
    step(0, false);
    step(1, false);
    step(0, false);
    step(1, false);
    EXPECT_EQ(worlds->worldSelected, 0) << "no world before the first";

    // Without the pad the highlight goes, remembering its page.
    worlds->worldSelected = 3;
    UsePad(false);
    step(0, false);
    EXPECT_EQ(worlds->worldSelected, 4);
    UsePad(true);
    step(0, true);
    EXPECT_EQ(worlds->worldSelected, 3);
    UsePad(false);
    worlds->worldSelected = 1;
    step(0, false);
    EXPECT_EQ(worlds->worldSelected, -1);

    // A choice, and a held Interact during its fade-out does not choose again.
    UsePad(true);
    worlds->worldSelected = 0;
    step(0, true);
    EXPECT_EQ(worlds->selectWorld, 0);
    const float started = worlds->fadeStart;
    Frames(10);
    step(0, true);
    EXPECT_EQ(worlds->fadeStart, started);
}

// A still tap chooses the tile under the finger; one that dragged the row a little further than 0.7 does not.
TEST_F(WorldSelectTest, ATapChoosesADragDoesNot) {
    OpenWorlds();
    SceneManager::Instance()->GetWorld(0)->Locked = false;
    // Tile 0 spans 26.75 % to 46 % across and 25 % to 75 % down.
    Play(Drag(465, 400, -30, 3));
    Frames(6);
    RunSeconds(worlds->snapDuration + 0.1f);
    EXPECT_EQ(worlds->selectWorld, -1);
    Play(Drag(465, 400, -15, 3));
    Frames(6);
    EXPECT_EQ(worlds->selectWorld, 0);
    // Escape while the chosen world fades out does not turn back.
    Play("0 key tap escape\n");
    RunSeconds(worlds->fadeTime + 0.2f);
    EXPECT_FALSE(worlds->showMenu);
    EXPECT_TRUE(levels->showMenu);
    EXPECT_EQ(levels->GetSelectedWorld(), 0);
}

class LevelSelectTest : public WorldSelectTest {
protected:
    void OpenLevels(int world) {
        OpenWorlds();
        worlds->SelectWorld(world);
        RunSeconds(worlds->fadeTime + levels->fadeTime + 0.2f);
        ASSERT_TRUE(levels->showMenu);
        ASSERT_FALSE(levels->fading);
    }
    void ShowPage(int page) {
        levels->targetInterpolation = page;
        levels->lastGridPositionX = levels->PageTarget(page);
    }
};

// Dragging the row: the page whose offset is nearest when released, unless a sample moved more than 100 virtual
// units, which turns one page in its direction; there is no page before 0 or after 4.
TEST_F(LevelSelectTest, DragDistanceAndSpeedPickThePage) {
    struct Case {
        const char* name;
        int startPage;
        float dx;  // pixels (1.5 virtual units each), negative to the left
        int frames;
        int page;
    };
    const Case cases[] = {
        {"slow drag nearer the same page snaps back", 0, -400, 20, 0},
        {"slow drag nearer the next page goes there", 0, -700, 35, 1},
        {"short quick flick left turns one page", 0, -160, 2, 1},
        {"short quick flick right turns one page back", 2, 160, 2, 1},
        {"no page after the last", 4, -160, 2, 4},
        {"no page before the first", 0, 160, 2, 0},
    };
    OpenLevels(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.startPage);
        Play(MouseDrag(640, 60, c.dx, c.frames));
        Frames(c.frames + 2);
        RunSeconds(levels->snapDuration + 0.1f);
        EXPECT_EQ(levels->targetInterpolation, c.page);
        EXPECT_EQ(levels->lastGridPositionX, levels->PageTarget(c.page));
        EXPECT_EQ(levels->selectedLevel, -1);
    }
}

// The screen opens where the shown world's progress stands, the stick moves the highlight one level per push
// with the row following its page, the Interact that switches to the pad does not choose, a locked level is
// never chosen, and going back to touch snaps the row to its nearest page.
TEST_F(LevelSelectTest, PadHighlightAndHandOver) {
    SceneManager* director = StartInMenu();
    Frames(1);
    World* world = director->GetWorld(1);
    world->Locked = false;
    for (int i = 0; i < 4; ++i) world->Levels[i].State = Level::LevelState::Complete;
    world->Levels[4].State = Level::LevelState::Open;
    levels->SetSelectedWorld(1);
    levels->FadeIn();
    EXPECT_EQ(levels->levelSelected, 4);
    EXPECT_EQ(levels->targetInterpolation, 1);
    RunSeconds(levels->fadeTime + 0.1f);

    auto step = [&](float h, bool interact) {
        ControllerHandler::JoyHorizontal = h;
        ControllerHandler::Submit = interact;
        levels->ControllerStep();
    };
    UsePad(true);
    step(0, true);
    EXPECT_EQ(levels->selectedLevel, -1) << "the press that brought the pad in";
    step(-1, false);
    step(-1, false);
    EXPECT_EQ(levels->levelSelected, 5);
    EXPECT_EQ(levels->interpolateTarget, levels->PageTarget(1));
    step(0, false);
    step(-1, false);
    EXPECT_EQ(levels->levelSelected, 6);
    EXPECT_EQ(levels->interpolateTarget, levels->PageTarget(2));
    step(0, true);
    EXPECT_EQ(levels->selectedLevel, -1) << "level 7 is locked";

    // Back to touch: the row is folded onto its nearest page.
    RunSeconds(levels->snapDuration + 0.1f);
    levels->lastGridPositionX = levels->PageTarget(2) - 300.0f;
    UsePad(false);
    Frames(1);
    RunSeconds(levels->snapDuration + 0.1f);
    EXPECT_EQ(levels->lastGridPositionX, levels->PageTarget(2));

    UsePad(true);
    step(0, false);
    step(1, false);
    step(0, false);
    step(1, false);
    EXPECT_EQ(levels->levelSelected, 4);
    step(0, true);
    EXPECT_EQ(levels->selectedLevel, 4);
    EXPECT_TRUE(levels->changingLevel);
}

// A locked level refuses a tap; an open one rings the bell, fades out and is started through the director.
TEST_F(LevelSelectTest, AnOpenLevelStartsALockedOneRefuses) {
    SceneManager* director = SceneManager::Instance();
    (void)director;
    OpenLevels(0);
    SceneManager::Instance()->GetLevel(0, 1)->State = Level::LevelState::Locked;
    levels->SetSelectedWorld(0);
    // Level 1 is centred near (574, 400), level 0 near (215, 400).
    Play(Tap(574, 400));
    RunSeconds(0.5f);
    EXPECT_EQ(levels->selectedLevel, -1);
    Play(Tap(215, 400));
    Frames(3);
    EXPECT_EQ(levels->selectedLevel, 0);
    EXPECT_FALSE(log.Contains("no AudioHolder"));
    ASSERT_TRUE(RunUntil([] { return SceneManager::Instance()->TargetLevel != nullptr; }, FrameCount(200)));
    EXPECT_EQ(SceneManager::Instance()->TargetLevel, SceneManager::Instance()->GetLevel(0, 0));
    ASSERT_TRUE(RunUntilScene("CutScene01"));
}

TEST_F(LevelSelectTest, TheBackButtonStaysLiveWhenItsScreenRefuses) {
    OpenWorlds();
    worlds->SelectWorld(0);
    RunSeconds(worlds->fadeTime + 0.1f);
    ASSERT_TRUE(levels->showMenu);
    ASSERT_TRUE(levels->fading);
    backMenu->BackActionEvent();
    EXPECT_FALSE(levels->back);
    EXPECT_TRUE(backMenu->GetBackAction());
    RunSeconds(levels->fadeTime);
    backMenu->BackActionEvent();
    EXPECT_TRUE(levels->back);
    EXPECT_FALSE(backMenu->GetBackAction());
    backMenu->BackActionEvent();  // a second click before the next screen: nothing
    RunSeconds(levels->fadeTime + 0.2f);
    EXPECT_TRUE(worlds->showMenu);
    EXPECT_TRUE(backMenu->GetBackAction());
}
