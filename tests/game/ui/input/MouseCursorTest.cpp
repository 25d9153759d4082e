/*
 * Drives the cursor script and the clip script through real frames and counts which icon renderers
 * are still on. The fixture first creates the tagged player with its interaction, then the cursor
 * object, whose four icon fields each get an object with one renderer. Tests go through the
 * script's setters and read back its state, with `Shown()` as the common measure.
 */
#include "game/ui/input/MouseCursorScript.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/rendering/meshes/SpriteRenderer.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/ui/UiFixture.h"
#include "game/ui/input/ClipCursorScript.h"

namespace {

class MouseCursorTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* player = engine::GameObject::Create("Deriz");
        player->tag = "Player";
        interaction = player->AddComponent<PlayerInteraction>();
        auto* go = engine::GameObject::Create("Cursor");
        // Kept inactive until all four icon fields are filled, so the script does not wake with
        // null icons.
        go->SetActive(false);
        script = go->AddComponent<MouseCursorScript>();
        for (auto* icon : {&script->cursor, &script->hand, &script->safe, &script->place}) {
            auto* iconObject = engine::GameObject::Create("Icon");
            renderers.push_back(iconObject->AddComponent<engine::SpriteRenderer>());
            *icon = iconObject;
        }
        go->SetActive(true);
    }
    int Shown() const {
        int n = 0;
        for (auto* r : renderers) n += r->Enabled();
        return n;
    }
    MouseCursorScript* script = nullptr;
    PlayerInteraction* interaction = nullptr;
    std::vector<engine::SpriteRenderer*> renderers;
};

TEST_F(MouseCursorTest, TheIconsStayHiddenWhateverTheMouseDoes) {
    engine::Input::QueueMousePosition({300, 200});
    for (auto* r : renderers) r->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(script->IsTouchDevice());
    // What the creature's interaction says is read (its own step sets it each frame).
    EXPECT_EQ(script->CanPickObject(), static_cast<bool>(interaction->objectHighlighted));
    EXPECT_EQ(script->CanPlaceObject(), interaction->mousePlacedOK);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MouseCursorTest, OnlyTheFirstReasonToSwitchOffHidesAndAllMustGoToSwitchBackOn) {
    script->SetCursorDisabledByWin(true);
    // The first icon is turned on by hand so that a second hiding pass would be noticed: it would
    // bring the count from 1 to 0.
    renderers[0]->SetEnabled(true);  // something showed it meanwhile
    script->SetCursorDisabledByMenu(true);
    EXPECT_EQ(Shown(), 1) << "already off: nothing new is hidden";
    Frames(1);
    EXPECT_EQ(Shown(), 1) << "while off, the frame step does nothing";
    // The win reason still stands here, so lifting the menu's one alone leaves the cursor off.
    script->SetCursorDisabledByMenu(false);
    EXPECT_FALSE(script->CursorEnabled());
    script->SetCursorDisabledByWin(false);
    EXPECT_TRUE(script->CursorEnabled());
    Frames(1);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MouseCursorTest, ClipCursorScriptRemovesItsObject) {
    // The reference tests false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Clip");
    go->AddComponent<ClipCursorScript>();
    Frames(2);
    EXPECT_FALSE(go);
}

}  // namespace
