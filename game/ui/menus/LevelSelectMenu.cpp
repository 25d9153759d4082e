/*
 * Runs a sliding row of level buttons from the fade-in to the start of a level. SetSelectedWorld
 * fills levels, then FadeIn resets the state through Init and shows the row. Update turns mouse
 * and pad input into one offset, lastGridPositionX plus the live drag inputX - inputStartX, and
 * LevelButtonRect adds it to the button positions that OnGUI draws. Choosing a level or going back
 * sets a flag and starts a fade; OnGUI acts on the flag once the fade has ended, by loading the
 * level or calling FadeIn on worldMenu.
 */
#include "game/ui/menus/LevelSelectMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/level/audio/AudioHolder.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/BackMenu.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/MenuGuiTools.h"
#include "game/ui/menus/WorldSelectMenu.h"

namespace {}

// Init derives the opening page from levels, so a new world has to be set before FadeIn. Without a
// director the list is empty and no level buttons appear.
void LevelSelectMenu::SetSelectedWorld(int world) {
    selectedWorld = world;
    levels = SceneManager::Instance() ? SceneManager::Instance()->GetLevels(world) : std::vector<Level>{};
}

// The last complete level decides and gaps before it are ignored: with 15 levels and indices 0, 1
// and 3 complete the answer is 4. If index 14 is complete, 15 is past the end and the answer is 0,
// as it is for an empty list.
int LevelSelectMenu::StartLevelOf(const std::vector<Level>& levels) {
    int start = 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].IsComplete()) start = static_cast<int>(i) + 1;
    return start >= static_cast<int>(levels.size()) ? 0 : start;
}

void LevelSelectMenu::Start() {
    if (GlobalVariables::isAndroidTV) {
        leftArrowRectangle16x10.x = 6.91f;
        rightArrowRectangle16x10.x = 92.8f;
        titleSize.y = 19.7f;
    }
    worldMenu = GetGameObject()->GetComponent<WorldSelectMenu>();
    bellAudioHolder = engine::FindObjectOfType<AudioHolder>();
    mainMenu = GetGameObject()->GetComponent<MainMenuGUI>();
    if (!bellAudioHolder)
        engine::Logger::Warning("LevelSelectMenu: no AudioHolder in the scene, the bell stays silent");
    SetSelectedWorld(selectedWorld);
    startLevel = StartLevelOf(levels);
    if (startLevel == 0) targetInterpolation = 0;
    currentButtonStyle = buttonStyle;
    Init();
}

bool LevelSelectMenu::HasAspectLayout() const {
    return GUIScaleUtility::Aspect == SupportedAspect::A4x3 || GUIScaleUtility::Aspect == SupportedAspect::A16x10;
}

float LevelSelectMenu::PageTarget(int page) const {
    // The clamp keeps the table index valid: ControllerStep passes levelSelected / 3, which would
    // be 5 for level index 15. Aspects other than 16x10 read the 4x3 table.
    page = std::clamp(page, 0, PAGE_COUNT - 1);
    return GUIScaleUtility::Aspect == SupportedAspect::A16x10 ? interpolateTargets16x10[page]
                                                              : interpolateTargets4x3[page];
}

void LevelSelectMenu::Init() {
    showMenu = false;
    changingLevel = false;
    // OnGUI reads -1 as no choice, so a level picked on an earlier visit is not loaded again.
    selectedLevel = -1;
    // Each world opens where its own progress stands.
    startLevel = StartLevelOf(levels);
    levelSelected = startLevel;
    movingInMenu = false;
    controllerEnabledLastFrame = ControllerHandler::ControllerEnabled();
    inputX = inputStartX = 0.0f;
    // Whole-number division gives the page: level index 7 lies on page 2.
    targetInterpolation = levelSelected / LEVELS_PER_PAGE;
    deltaPositions.fill(0.0f);
    lastUpdate = engine::Time::Now();
    if (HasAspectLayout()) lastGridPositionX = PageTarget(targetInterpolation);
}

void LevelSelectMenu::FadeIn() {
    if (backMenu) {
        backMenu->FadeIn();
        backMenu->SetBackAction([this] { return GoBack(); });
    }
    // Init clears showMenu, so it has to run before the menu is shown.
    Init();
    showMenu = true;
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 0.0f;
}

bool LevelSelectMenu::GoBack() {
    if (fading || !showMenu || changingLevel) return false;
    if (mainMenu) mainMenu->ButtonSound();
    back = true;
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    return true;
}

void LevelSelectMenu::FadeOut() {
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
}

void LevelSelectMenu::EndDrag() {
    // Moving the drag into the rest offset keeps the sum used by LevelButtonRect unchanged, so the
    // row does not jump: from a rest of -91, a drag from 600 to 300 gives -391 with a live part of
    // 0. The snap then starts from there.
    lastGridPositionX += inputX - inputStartX;
    inputX = inputStartX;
    SetInterpolate();
}

void LevelSelectMenu::Update() {
    if (!showMenu) return;
    const bool pad = ControllerHandler::ControllerEnabled();
    // Losing the pad is treated like a finished drag. This has to precede ControllerStep, which
    // overwrites controllerEnabledLastFrame.
    if (!pad && controllerEnabledLastFrame && !arrowSwitch) EndDrag();
    ControllerStep();
    if (ControllerHandler::Back || engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
    allowLevelSelect = !arrowSwitch;

    const float mouseX = GUIScaleUtility::GetMousePosition().x;
    if (engine::Input::GetMouseButtonDown(0)) {
        inputX = inputStartX = mouseX;
        allowLevelSelect = true;
    } else if (engine::Input::GetMouseButton(0)) {
        const float now = engine::Time::Now();
        // inputX still holds the previous frame's mouse position, so a sample is one frame's
        // movement, positive when the pointer goes left: 500 to 380 stores 120. Samples are taken
        // more than 0.01 s apart, and a full ring overwrites its oldest entry.
        if (now - lastUpdate > 0.01f) {
            deltaPositions[deltaIndex] = inputX - mouseX;
            deltaIndex = (deltaIndex + 1) % SAMPLE_COUNT;
            lastUpdate = now;
        }
        inputX = mouseX;
        if (std::fabs(inputX - inputStartX) > TAP_SLOP) allowLevelSelect = false;
    } else if (engine::Input::GetMouseButtonUp(0) && !arrowSwitch) {
        // While an arrow's page change runs, a release does not get here; it would snap the row to
        // the nearest page and cancel the change.
        EndDrag();
    } else if (interpolating) {
        const float t = menugui::SnapProgress(engine::Time::Now(), startInterpolate, snapDuration);
        const float e = Interpolate::Get(t, snapInterpolation, Interpolate::Range::Clamped);
        // At the end the target is taken as it is, so no rounding or easing remainder shifts the
        // page. From -91 to -1756 with e at 0.5 the offset is -923.5.
        lastGridPositionX =
            t >= 1.0f ? interpolateTarget : interpolateOrigin + (interpolateTarget - interpolateOrigin) * e;
        if (t >= 1.0f) {
            interpolating = false;
            arrowSwitch = false;
        }
    }
}

void LevelSelectMenu::ControllerStep() {
    const bool pad = ControllerHandler::ControllerEnabled();
    if (pad && !controllerEnabledLastFrame) {
        inputX = inputStartX = GUIScaleUtility::GetMousePosition().x;
        lastGridPositionX = 0.0f;
        allowLevelSelect = true;
    }
    const float h = ControllerHandler::JoyHorizontal;
    SceneManager* director = SceneManager::Instance();
    // A negative deflection goes to the next level, a positive one to the level before.
    // movingInMenu allows one step per push: it is released when the stick is back within 0.2 and
    // Submit is not held.
    if (h < -STICK_LIMIT) {
        if (!movingInMenu) {
            movingInMenu = true;
            const int count = director ? director->GetLevelCount(selectedWorld) : static_cast<int>(levels.size());
            // The outer max covers a world without levels, where count - 1 is -1 and the selection
            // becomes 0.
            levelSelected = std::max(0, std::min(levelSelected + 1, count - 1));
            SnapToPage(levelSelected / LEVELS_PER_PAGE);
        }
    } else if (h > STICK_LIMIT) {
        if (!movingInMenu) {
            movingInMenu = true;
            levelSelected = std::max(levelSelected - 1, 0);
            SnapToPage(levelSelected / LEVELS_PER_PAGE);
        }
    } else if (!ControllerHandler::Submit) {
        movingInMenu = false;
    } else if (controllerEnabledLastFrame && !changingLevel) {
        // The press that switched to the pad does not choose, nor does one while a choice already fades out.
        Level* level = director ? director->GetLevel(selectedWorld, levelSelected) : nullptr;
        if (level && !level->IsLocked()) SelectLevel(levelSelected);
    }
    controllerEnabledLastFrame = pad;
}

void LevelSelectMenu::SnapToPage(int page) {
    interpolateTarget = PageTarget(page);
    // Starting from the present offset lets a new snap take over from a running one without a
    // jump.
    interpolateOrigin = lastGridPositionX;
    startInterpolate = engine::Time::Now();
    interpolating = true;
}

void LevelSelectMenu::SetInterpolate() {
    const int previous = targetInterpolation;
    int nearest = 0;
    // On 16:10 an offset of -1000 is 909 from page 0 and 756 from page 1, so page 1 wins. An equal
    // distance keeps the lower page.
    for (int p = 1; p < PAGE_COUNT; ++p)
        if (std::fabs(PageTarget(p) - lastGridPositionX) < std::fabs(PageTarget(nearest) - lastGridPositionX))
            nearest = p;
    targetInterpolation = nearest;
    const auto [low, high] = std::minmax_element(deltaPositions.begin(), deltaPositions.end());
    // Both values are copied out before the fill, since low and high are iterators into the array
    // and would read 0 afterwards. Clearing the ring keeps old samples out of the next drag.
    const float smallest = *low;
    const float largest = *high;
    deltaPositions.fill(0.0f);
    // A flick counts only if the drag itself has not changed the nearest page. A sample of 120
    // then leads from page 0 to page 1; with large samples in both directions the forward one
    // wins.
    if (nearest == previous) {
        if (largest > FLICK_SPEED && previous <= PAGE_COUNT - 2) targetInterpolation = previous + 1;
        else if (smallest < -FLICK_SPEED && previous >= 1) targetInterpolation = previous - 1;
    }
    SnapToPage(targetInterpolation);
}

// Marks the choice and starts the fade-out; OnGUI loads the level when the fade ends.
// changingLevel stays set until Init, which bars a second choice and GoBack in the meantime.
void LevelSelectMenu::SelectLevel(int level) {
    selectedLevel = level;
    changingLevel = true;
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    if (bellAudioHolder && levelSelectedSound) bellAudioHolder->PlayClipOnce(levelSelectedSound.Get(), true);
}

engine::Rect LevelSelectMenu::LevelButtonRect(int index) const {
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    const engine::Vector2 g = wide ? gridSize16x10 : gridSize4x3;
    const engine::Vector2 s = wide ? levelButtonSize16x10 : levelButtonSize4x3;
    const float left = gridOffset.x + (100.0f - g.x) * 0.5f;
    const float top = gridOffset.y + (100.0f - g.y) * 0.5f;
    engine::Rect r = GUIScaleUtility::GetRectFromPercentage(left + (s.x + gridMargin.x) * index, top, s.x, s.y);
    // These offsets are in virtual pixels, so they are added after the percentages have been
    // converted. Level index 4 is on page 1 and gets 200 extra.
    r.x += inputX - inputStartX + lastGridPositionX + static_cast<float>(index / LEVELS_PER_PAGE) * PAGE_GAP;
    return r;
}

void LevelSelectMenu::DrawLevelButton(const Level& level, const engine::Rect& rect) {
    const engine::Vector2 mouse = GUIScaleUtility::GetMousePosition();
    const bool pressed = engine::Input::GetMouseButton(0) && rect.Contains(mouse);
    // levelSelected is an index into the world, so the highlight relies on a level's ID being
    // equal to its place in the list.
    const bool highlighted = ControllerHandler::ControllerEnabled() && levelSelected == level.ID;
    const bool grow = !fading && !level.IsLocked() && (pressed || highlighted);
    const engine::Rect r = grow ? menugui::Enlarge(rect, 1.1f) : rect;
    currentButtonStyle.fontSize = grow ? levelNumberFontBig : levelNumberFontSmall;
    if (level.WorldID >= 0 && level.WorldID < static_cast<int>(worldLevelThumbnails.size()) &&
        worldLevelThumbnails[level.WorldID]) {
        // The sheet has four by four cells. ID 5 is column 1, row 1, so x is 0.25 and y is 1 -
        // 0.25 - 0.25 = 0.5; the first row has y 0.75.
        const engine::Rect cell{static_cast<float>(level.ID % 4) * 0.25f,
                                1.0f - static_cast<float>(level.ID / 4) * 0.25f - 0.25f, 0.25f, 0.25f};
        engine::GUI::DrawTextureWithTexCoords(r, worldLevelThumbnails[level.WorldID].Get(), cell);
    }
    if (levelDecoration) {
        engine::GUI::DrawTextureWithTexCoords(r, levelDecoration.Get(),
                                              level.IsComplete() ? completedOriginRect : openOriginRect);
        if (level.IsLocked()) engine::GUI::DrawTextureWithTexCoords(r, levelDecoration.Get(), lockOriginRect);
    }
    // The number sits in the picture's lower right corner, inside the frame the decoration draws round it.
    if (!level.IsLocked())
        engine::GUI::Label(menugui::Enlarge(r, 0.84f), std::to_string(level.ID + 1), currentButtonStyle);
    // The button takes rect and not r, so the area that reacts does not grow with the picture. It
    // is also called while changingLevel or allowLevelSelect bars a choice; its answer is then
    // dropped.
    if (!level.IsLocked() && !fading && engine::GUI::Button(rect, "", blankStyle) && !changingLevel && allowLevelSelect)
        SelectLevel(level.ID);
}

void LevelSelectMenu::OnGUI() {
    if (!showMenu) return;
    GUIScaleUtility::Update();
    if (fading) {
        bool done = false;
        alpha = menugui::FadeAlpha(engine::Time::Now(), fadeStart, fadeTime, fadeOrigin, done);
        if (done) fading = false;
    }
    if (!fading) {
        if (selectedLevel != -1) {
            showMenu = false;
            // The pad can still choose a level while the fade of a return is running. Back then
            // wins: nothing is loaded and the block below opens the world selection.
            if (!back) {
                if (SceneManager* director = SceneManager::Instance())
                    director->LoadLevel(selectedWorld, selectedLevel);
                return;
            }
        }
        if (back) {
            showMenu = false;
            back = false;
            if (worldMenu) worldMenu->FadeIn();
            return;
        }
    }
    engine::Color color = engine::GUI::Color();
    color.a = alpha;
    engine::GUI::SetColor(color);
    if (HasAspectLayout()) {
        for (size_t i = 0; i < levels.size(); ++i) {
            // The chosen level stays opaque while the others fade.
            color.a = selectedLevel == static_cast<int>(i) ? 1.0f : alpha;
            engine::GUI::SetColor(color);
            DrawLevelButton(levels[i], LevelButtonRect(static_cast<int>(i)));
        }
    }
    const engine::Rect title =
        GUIScaleUtility::GetRectFromCenterPercentage(50.0f, titleSize.y * 0.5f, titleSize.x, titleSize.y);
    engine::GUI::Label(title, LocalizationManager::GetStringResource(menuDreamSelectionString),
                       LocalizationManager::Language() == LocalizationManager::JAPANESE ? japanTitleStyle : titleStyle);

    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    const bool pad = ControllerHandler::ControllerEnabled();
    const int count = static_cast<int>(levels.size());
    const engine::Vector2 mouse = GUIScaleUtility::GetMousePosition();
    auto arrow = [&](const engine::Rect& centre, const engine::GUIStyle& style) {
        const engine::Rect r = GUIScaleUtility::GetRectFromCenterPercentage(centre);
        const bool grow = engine::Input::GetMouseButton(0) && r.Contains(mouse) && !fading;
        return engine::GUI::Button(grow ? menugui::Enlarge(r, 1.1f) : r, "", style);
    };
    // With the pad the arrows follow the selected level: of 15 levels, index 11 still shows the
    // right arrow and 12 does not. Otherwise the target page decides. Both arrows stay hidden
    // until an arrow's snap has ended.
    const bool showRight = (pad ? levelSelected < count - 3 : targetInterpolation != PAGE_COUNT - 1) && !arrowSwitch;
    if (showRight && arrow(wide ? rightArrowRectangle16x10 : rightArrowRectangle4x3, rightArrowStyle)) {
        arrowSwitch = true;
        // With the pad the arrow's visibility is not tied to targetInterpolation, so the page
        // needs its own limit here.
        targetInterpolation = std::min(targetInterpolation + 1, PAGE_COUNT - 1);
        SnapToPage(targetInterpolation);
    }
    const bool showLeft = (pad ? levelSelected > 2 : targetInterpolation > 0) && !arrowSwitch;
    if (showLeft && arrow(wide ? leftArrowRectangle16x10 : leftArrowRectangle4x3, leftArrowStyle)) {
        arrowSwitch = true;
        targetInterpolation = std::max(targetInterpolation - 1, 0);
        SnapToPage(targetInterpolation);
    }
}

void LevelSelectMenu::RegisterType(engine::TypeRegistry& registry) {
    // The interpolateTargets tables and the three origin rectangles are not registered, so they
    // keep their header defaults unless code changes them.
    registry.Register<LevelSelectMenu, Script>("LevelSelectMenu")
        .Field("backMenu", &LevelSelectMenu::backMenu)
        .Field("buttonStyle", &LevelSelectMenu::buttonStyle)
        .Field("titleStyle", &LevelSelectMenu::titleStyle)
        .Field("japanTitleStyle", &LevelSelectMenu::japanTitleStyle)
        .Field("blankStyle", &LevelSelectMenu::blankStyle)
        .Field("rightArrowStyle", &LevelSelectMenu::rightArrowStyle)
        .Field("leftArrowStyle", &LevelSelectMenu::leftArrowStyle)
        .Field("levelNumberFontSmall", &LevelSelectMenu::levelNumberFontSmall)
        .Field("levelNumberFontBig", &LevelSelectMenu::levelNumberFontBig)
        .Field("fadeTime", &LevelSelectMenu::fadeTime)
        .Field("gridOffset", &LevelSelectMenu::gridOffset)
        .Field("gridSize4x3", &LevelSelectMenu::gridSize4x3)
        .Field("gridSize16x10", &LevelSelectMenu::gridSize16x10)
        .Field("levelButtonSize4x3", &LevelSelectMenu::levelButtonSize4x3)
        .Field("levelButtonSize16x10", &LevelSelectMenu::levelButtonSize16x10)
        .Field("gridMargin", &LevelSelectMenu::gridMargin)
        .Field("titleSize", &LevelSelectMenu::titleSize)
        .Field("rightArrowRectangle4x3", &LevelSelectMenu::rightArrowRectangle4x3)
        .Field("rightArrowRectangle16x10", &LevelSelectMenu::rightArrowRectangle16x10)
        .Field("leftArrowRectangle4x3", &LevelSelectMenu::leftArrowRectangle4x3)
        .Field("leftArrowRectangle16x10", &LevelSelectMenu::leftArrowRectangle16x10)
        .Field("worldLevelThumbnails", &LevelSelectMenu::worldLevelThumbnails)
        .Field("levelDecoration", &LevelSelectMenu::levelDecoration)
        .Field("levelSelectedSound", &LevelSelectMenu::levelSelectedSound)
        .Field("snapInterpolation", &LevelSelectMenu::snapInterpolation)
        .Field("snapDuration", &LevelSelectMenu::snapDuration)
        .Field("menuDreamSelectionString", &LevelSelectMenu::menuDreamSelectionString)
        .Method("FadeIn", &LevelSelectMenu::FadeIn)
        .Method("FadeOut", &LevelSelectMenu::FadeOut);
}
