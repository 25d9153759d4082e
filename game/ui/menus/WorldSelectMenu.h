#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/common/Interpolate.h"
#include "game/flow/localisation/LocalizedResource.h"

namespace engine {
class TypeRegistry;
}

class BackMenu;
class LevelSelectMenu;
class MainMenuGUI;

// The main menu's choice of a world: four picture tiles on two pages (the two worlds, then their HARD variants),
// paged by swipe or flick, by the arrows or with the stick, chosen by a tap or the pad. Drawn on the virtual
// screen; a choice fades out into that world's level selection, going back fades out into the main menu.
class WorldSelectMenu : public engine::Behaviour {
public:
    static constexpr int WORLD_COUNT = 4;
    static constexpr int SAMPLE_COUNT = 20;
    // The stick's dead zone for moving the highlight.
    static constexpr float STICK_LIMIT = 0.2f;
    // How far (in page percent) a touch may drag the row and still count as a tap on a tile.
    static constexpr float TAP_SLOP = 0.7f;
    // A ring sample past this (page percent per sample) is a flick.
    static constexpr float FLICK_SPEED = 1.0f;

    engine::Ref<BackMenu> backMenu;
    engine::GUIStyle titleStyle, japanTitleStyle, worldNameStyle, japanWorldNameStyle, rightArrowStyle, leftArrowStyle,
        buttonStyle;
    float fadeTime = 1.35f;
    engine::Ref<engine::Texture2D> World1NormalUnselected, World1NormalLocked, World2NormalUnselected,
        World2NormalLocked;
    LocalizedTexture World1NightmareUnselected, World1NightmareLocked, World2NightmareUnselected, World2NightmareLocked;
    engine::Vector2 offset;
    engine::Vector2 size4x3;
    engine::Vector2 size16x10;
    float margin = 1.0f;
    engine::Vector2 titleSize;
    engine::Vector2 titleOffset;
    engine::Vector2 worldNameOffset;
    engine::Vector2 worldNameSize;
    engine::Rect rightArrowRectangle4x3, rightArrowRectangle16x10, leftArrowRectangle4x3, leftArrowRectangle16x10;
    Interpolation snapInterpolation = Interpolation::Linear;
    float snapDuration = 0.5f;
    float screenOffset = 100.0f;

    // Runtime state, public for the scene's other screens and for tests.
    std::array<engine::Rect, WORLD_COUNT> internalWorldRectangles{};
    std::array<engine::Rect, WORLD_COUNT> internalWorldNameRectangles{};
    engine::Rect internalTitleRectangle, internalRightArrowRectangle, internalLeftArrowRectangle;
    bool showMenu = false;
    float alpha = 0.0f;
    bool fading = false;
    bool isFadeOut = false;
    float fadeOrigin = 0.0f;
    float fadeStart = 0.0f;
    int selectWorld = -1;
    bool back = false;
    float swipeOffset = 0.0f;
    float startSwipeOffset = 0.0f;
    float startX = 0.0f;
    bool allowWorldSelect = true;
    bool arrowSwitch = false;
    std::array<float, SAMPLE_COUNT> deltaPositions{};
    int deltaIndex = 0;
    float lastUpdate = 0.0f;
    bool interpolating = false;
    float startInterpolate = 0.0f;
    float interpolateOrigin = 0.0f;
    float interpolateTarget = 0.0f;
    bool useTouchInput = false;
    // The pad's highlight: a world 0..3, or -1 / 4 for none on the first / second page.
    int worldSelected = -1;
    bool movingInMenu = false;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void Init();
    void FadeIn();
    // Answers whether the screen started leaving (it refuses while hidden or already fading out).
    bool GoBack();
    void FadeOut();

    // The per-frame steps, in the order Update runs them.
    void CheckController();
    void CheckSwipe();
    // Ends a drag: snaps to the page the swipe's distance and speed call for.
    void SnapBySwipe();
    void SnapTo(float target);
    void SelectWorld(int world);
    void ComputeLayout();

private:
    engine::Texture2D* TilePicture(int world, bool locked) const;

    engine::Ref<LevelSelectMenu> levelMenu;
    engine::Ref<MainMenuGUI> mainMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
