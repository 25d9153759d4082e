#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/GameFixture.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/ui/hud/HUDController.h"
#include "support/RunUntil.h"

namespace {

using testsupport::FrameCount;
using testsupport::RunUntil;

// A rectangle in screen pixels with y measured from the top, as the GUI draws.
struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// What a level shows over its art, from its scene file: the subtitle lines against the HUD's buttons.
class LevelScreen : public gametest::SceneFileTest {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
        SceneFileTest::TearDown();
    }
    // The screen box of a retained-UI object of the overlay canvas (its corners are screen pixels from the bottom).
    static Box ScreenBoxOf(const engine::GameObject* object) {
        const auto* rect = object->GetComponent<engine::RectTransform>();
        const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
        const float h = static_cast<float>(engine::Screen::Height());
        Box b{c[0].x, h - c[0].y, c[0].x, h - c[0].y};
        for (const engine::Vector3& p : c) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, h - p.y);
            b.bottom = std::max(b.bottom, h - p.y);
        }
        return b;
    }
    static Box BoxOf(const engine::GuiDrawCommand& c) {
        const engine::Rect r = c.ScreenRect();
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }
};

// A long subtitle (a hint's text in a wordy language) wraps in the middle of the screen, on a backing drawn
// first, and neither the backing nor the text reaches the fast-forward or pause button, from 4:3 to 21:9.
TEST_F(LevelScreen, ASubtitleKeepsClearOfTheHudButtonsOnItsBacking) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("W1 04 - Wall intro"));
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::ShortPause; }, FrameCount(2000)));
    // The level's own hints would put their text in the top line every frame.
    if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->StopAndSkipAll();
    auto* recorder = dynamic_cast<engine::RecordingGuiRenderer*>(&engine::GuiSystem::Get().Renderer());
    ASSERT_NE(recorder, nullptr);
    RunUntil([] { return false; }, FrameCount(12));  // the HUD shows its buttons in the short pause
    HUDController* hud = engine::FindObjectOfType<HUDController>();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* layout = hud->GetLayout();
    ASSERT_NE(layout, nullptr);
    engine::Transform* ffButton = Extensions::FindChildByName(layout->GetTransform(), "Fast Forward Button");
    engine::Transform* pauseButton = Extensions::FindChildByName(layout->GetTransform(), "Pause Button");
    ASSERT_TRUE(ffButton && pauseButton);
    engine::GameObject* fastForward = ffButton->GetGameObject();
    engine::GameObject* pause = pauseButton->GetGameObject();
    const std::string text = "Tippe auf die Kiste, um sie aufzuheben, und trage sie dann vor Rir auf das Feld, auf dem "
                             "er sich drehen "
                             "soll, bevor er an der Kante ankommt.";
    for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        SubtitleManager::ShowTopSubtitle(text);
        RunUntil([] { return false; }, FrameCount(12));
        ASSERT_TRUE(fastForward->ActiveInHierarchy());
        const std::vector<Box> buttons = {ScreenBoxOf(fastForward), ScreenBoxOf(pause)};
        int labels = 0, backing = 0;
        for (const engine::GuiDrawCommand& c : recorder->Commands()) {
            if (c.kind == engine::GuiDrawKind::Texture && labels == 0) ++backing;
            if (c.kind != engine::GuiDrawKind::Text || c.text != text) {
                if (c.kind != engine::GuiDrawKind::Texture || labels > 0) continue;
            } else {
                ++labels;
            }
            for (const Box& button : buttons) EXPECT_FALSE(BoxOf(c).Overlaps(button)) << static_cast<int>(c.kind);
        }
        EXPECT_EQ(labels, 2);   // its shadow and the text itself
        EXPECT_GE(backing, 3);  // the backing's two ends and its middle, under the text
    }
}

}  // namespace
