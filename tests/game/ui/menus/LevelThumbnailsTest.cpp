#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/menus/LevelSelectMenu.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

namespace levelthumbnailstest {
namespace {

// The main menu scene as the game loads it, with the level selection of one world open and every level open.
class LevelThumbnails : public gametest::SceneFileTest {
protected:
    static const std::vector<engine::GuiDrawCommand>& Drawn() {
        return static_cast<engine::RecordingGuiRenderer&>(engine::GuiSystem::Get().Renderer()).Commands();
    }
};

// The number label is drawn inset in its picture, about the same centre.
bool SameCentre(const engine::Rect& a, const engine::Rect& b) {
    return std::abs(a.x + a.width / 2 - (b.x + b.width / 2)) < 0.5f &&
           std::abs(a.y + a.height / 2 - (b.y + b.height / 2)) < 0.5f;
}

// The level pictures are the levels' own thumbnails: in each world (the HARD ones too) the button labelled n shows,
// in the middle of its square, exactly the pixels of the n-th level's thumbnail, whichever page it is on.
TEST_F(LevelThumbnails, EachLevelButtonShowsItsLevelsThumbnail) {
    SceneManager* director = SceneManager::Instance();
    engine::Runtime::Get().Frame();
    ASSERT_TRUE(RunUntil([director] { return !director->IsSceneChanging; }, FrameCount(1000)));
    director->LoadMenu();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
    LevelSelectMenu* menu = engine::FindObjectOfType<LevelSelectMenu>();
    ASSERT_NE(menu, nullptr);
    // Past the menu's first frame, which closes every screen.
    RunUntil([] { return false; }, FrameCount(50));
    const LevelCollection table = LevelCollection::Generate();

    for (const World& world : table.Worlds) {
        SCOPED_TRACE("world " + std::to_string(world.ID));
        for (size_t i = 0; i < world.Levels.size(); ++i)
            director->GetLevel(world.ID, static_cast<int>(i))->State = Level::LevelState::Open;
        menu->SetSelectedWorld(world.ID);
        menu->FadeIn();
        ASSERT_TRUE(RunUntil([menu] { return menu->showMenu && !menu->fading; }, FrameCount(500)));
        ASSERT_LT(world.ID, static_cast<int>(menu->worldLevelThumbnails.size()));
        engine::Texture2D* sheet = menu->worldLevelThumbnails[world.ID].Get();
        ASSERT_NE(sheet, nullptr);

        // The picture under each number label, page by page.
        std::map<int, engine::Rect> cellOf;
        for (int page = 0; page < 5; ++page) {
            menu->targetInterpolation = page;
            menu->lastGridPositionX = menu->PageTarget(page);
            engine::Runtime::Get().Frame();
            const std::vector<engine::GuiDrawCommand>& drawn = Drawn();
            for (size_t i = 0; i < drawn.size(); ++i) {
                if (drawn[i].texture.Get() != sheet) continue;
                for (size_t j = i + 1; j < drawn.size(); ++j)
                    if (drawn[j].kind == engine::GuiDrawKind::Text && SameCentre(drawn[j].rect, drawn[i].rect)) {
                        cellOf[std::stoi(drawn[j].text)] = drawn[i].texCoords;
                        break;
                    }
            }
        }
        ASSERT_EQ(cellOf.size(), world.Levels.size());
        for (size_t n = 0; n < world.Levels.size(); ++n) {
            const std::string& scene = world.Levels[n].Name;
            SCOPED_TRACE(scene);
            auto* thumbnail = engine::Resources::Load<engine::Texture2D>("Thumbnails/" + scene);
            ASSERT_NE(thumbnail, nullptr);
            const engine::Rect cell = cellOf[static_cast<int>(n) + 1];
            const int x0 = static_cast<int>(cell.x * static_cast<float>(sheet->width) + 0.5f);
            const int y0 = static_cast<int>(cell.y * static_cast<float>(sheet->height) + 0.5f);
            const int side = static_cast<int>(cell.width * static_cast<float>(sheet->width) + 0.5f);
            ASSERT_EQ(side, thumbnail->width);
            const int top = (side - thumbnail->height) / 2;
            int differing = 0;
            for (int y = 0; y < thumbnail->height; y += 3)
                for (int x = 0; x < thumbnail->width; x += 3) {
                    // The colours; the sheet's alpha cuts the corners round to the button's frame.
                    const engine::Color32 shown = sheet->GetPixel32(x0 + x, y0 + top + y);
                    const engine::Color32 own = thumbnail->GetPixel32(x, y);
                    if (shown.r != own.r || shown.g != own.g || shown.b != own.b) ++differing;
                }
            EXPECT_EQ(differing, 0);
        }
        menu->showMenu = false;
    }
}

}  // namespace
}  // namespace levelthumbnailstest
