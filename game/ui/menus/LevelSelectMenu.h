#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/common/Interpolate.h"
#include "game/common/Script.h"
#include "game/flow/director/Level.h"

namespace engine {
class TypeRegistry;
}

class AudioHolder;
class BackMenu;
class MainMenuGUI;
class WorldSelectMenu;

// The levels of the chosen world as one row of picture buttons, three to a page over five pages. The row follows
// a drag and snaps to a page (a flick moves one page), the arrows and the stick move it too. An open or complete
// level rings the bell, fades the screen out and is started through the director; back returns to the world
// selection.
class LevelSelectMenu : public Script {
public:
    static constexpr int SAMPLE_COUNT = 20;
    static constexpr int PAGE_COUNT = 5;
    static constexpr int LEVELS_PER_PAGE = 3;
    static constexpr float STICK_LIMIT = 0.2f;
    // Virtual pixels a press may drag and still be a tap on a level.
    static constexpr float TAP_SLOP = 32.0f;
    // A ring sample past this (virtual pixels) is a flick.
    static constexpr float FLICK_SPEED = 100.0f;
    // Extra room between pages, in virtual pixels.
    static constexpr float PAGE_GAP = 200.0f;

    engine::Ref<BackMenu> backMenu;
    engine::GUIStyle buttonStyle, titleStyle, japanTitleStyle, blankStyle, rightArrowStyle, leftArrowStyle;
    // The GUI draws every text in one typeface, so the level numbers' small and big fonts are font sizes.
    int levelNumberFontSmall = 0;
    int levelNumberFontBig = 0;
    float fadeTime = 1.35f;
    engine::Vector2 gridOffset{0.0f, 0.0f};
    engine::Vector2 gridSize4x3, gridSize16x10, levelButtonSize4x3, levelButtonSize16x10;
    engine::Vector2 gridMargin{1.0f, 1.0f};
    engine::Vector2 titleSize{100.0f, 12.0f};
    engine::Rect rightArrowRectangle4x3, rightArrowRectangle16x10, leftArrowRectangle4x3, leftArrowRectangle16x10;
    std::vector<engine::Ref<engine::Texture2D>> worldLevelThumbnails;
    engine::Ref<engine::Texture2D> levelDecoration;
    engine::Rect lockOriginRect{0.0f, 0.5f, 0.5f, 0.5f};
    engine::Rect openOriginRect{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Rect completedOriginRect{0.0f, 0.0f, 0.5f, 0.5f};
    engine::Ref<engine::AudioClip> levelSelectedSound;
    Interpolation snapInterpolation = Interpolation::Linear;
    float snapDuration = 0.25f;
    std::string menuDreamSelectionString = "MenuDreamSelection";
    std::array<float, PAGE_COUNT> interpolateTargets4x3{-91.0f, -1719.0f, -3374.0f, -5026.0f, -6684.0f};
    std::array<float, PAGE_COUNT> interpolateTargets16x10{-91.0f, -1756.0f, -3450.0f, -5106.0f, -6798.0f};

    // Runtime state, public for the scene's other screens and for tests.
    int selectedWorld = 0;
    std::vector<Level> levels;
    bool showMenu = false;
    float alpha = 0.0f;
    bool fading = false;
    float fadeStart = 0.0f;
    float fadeOrigin = 0.0f;
    int selectedLevel = -1;
    bool changingLevel = false;
    bool back = false;
    float lastGridPositionX = 0.0f;
    float inputStartX = 0.0f;
    float inputX = 0.0f;
    int targetInterpolation = 0;
    bool interpolating = false;
    float startInterpolate = 0.0f;
    float interpolateOrigin = 0.0f;
    float interpolateTarget = 0.0f;
    std::array<float, SAMPLE_COUNT> deltaPositions{};
    int deltaIndex = 0;
    float lastUpdate = 0.0f;
    bool allowLevelSelect = true;
    bool arrowSwitch = false;
    int levelSelected = 0;
    bool movingInMenu = false;
    bool controllerEnabledLastFrame = false;
    int startLevel = 0;

    int GetSelectedWorld() const { return selectedWorld; }
    // Also fetches the world's levels.
    void SetSelectedWorld(int world);

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void Init();
    void FadeIn();
    // Answers whether the screen started leaving (it refuses while fading or hidden).
    bool GoBack();
    void FadeOut();

    void ControllerStep();
    // Folds a finished drag into the rest offset and snaps to the page its distance and speed call for.
    void EndDrag();
    void SetInterpolate();
    void SnapToPage(int page);
    void SelectLevel(int level);
    // The row's offset that shows page `page` on the current aspect.
    float PageTarget(int page) const;
    // Where level `index`'s button is drawn now, in virtual-screen units.
    engine::Rect LevelButtonRect(int index) const;
    // The level after the last complete one of the world, 0 when none or all are complete.
    static int StartLevelOf(const std::vector<Level>& levels);

private:
    void DrawLevelButton(const Level& level, const engine::Rect& rect);
    bool HasAspectLayout() const;

    engine::Ref<WorldSelectMenu> worldMenu;
    engine::Ref<MainMenuGUI> mainMenu;
    engine::Ref<AudioHolder> bellAudioHolder;
    engine::GUIStyle currentButtonStyle;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
