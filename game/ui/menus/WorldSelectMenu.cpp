/*
 * Runs a two-page choice of four worlds, with input and paging handled in Update and drawing,
 * clicks and hand-over in OnGUI. Both work on shared state: swipeOffset says which part of the row
 * is visible, and the fade fields say whether the screen is coming or going. Leaving takes two
 * stages: GoBack or SelectWorld records the destination and starts a fade, and OnGUI opens the
 * next screen once that fade is over. Start has to run before FadeIn so that the neighbouring
 * menus are known.
 */
#include "game/ui/menus/WorldSelectMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/BackMenu.h"
#include "game/ui/menus/LevelSelectMenu.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/MenuGuiTools.h"

namespace {

constexpr const char* TITLE_ID = "MenuDreamSelection";
// Indexed by world number, so the order must match the cases in TilePicture and the tile positions
// in ComputeLayout.
constexpr const char* WORLD_NAME_IDS[WorldSelectMenu::WORLD_COUNT] = {"MenuRooftops", "MenuHarbour",
                                                                      "MenuRooftopsNightmare", "MenuHarbourNightmare"};

}  // namespace

void WorldSelectMenu::Start() {
    if (GlobalVariables::isAndroidTV) {
        // These replace the registered layout values and so must be set before ComputeLayout reads
        // them.
        leftArrowRectangle16x10.x = 7.29f;
        titleOffset.y = 2.24f;
    }
    back = false;
    showMenu = false;
    ComputeLayout();
    levelMenu = GetGameObject()->GetComponent<LevelSelectMenu>();
    // The object can carry several main menus; the first enabled one is used. If none is enabled,
    // mainMenu stays unset and its uses below are skipped.
    for (MainMenuGUI* menu : GetGameObject()->GetComponents<MainMenuGUI>()) {
        if (menu->Enabled()) {
            mainMenu = menu;
            break;
        }
    }
    Init();
    useTouchInput = true;
}

// Returns to the first page with no tile highlighted and no swipe samples left over.
void WorldSelectMenu::Init() {
    worldSelected = -1;
    movingInMenu = false;
    lastUpdate = engine::Time::Now();
    deltaPositions.fill(0.0f);
    startSwipeOffset = 0.0f;
    swipeOffset = 0.0f;
}

void WorldSelectMenu::FadeIn() {
    if (backMenu) {
        // GoBack's answer is passed on, so the back menu learns whether the request was accepted.
        backMenu->SetBackAction([this] { return GoBack(); });
        backMenu->FadeIn();
    }
    showMenu = true;
    // Must be cleared here: a choice left from the last visit would make OnGUI open the level
    // selection as soon as this fade ends.
    selectWorld = -1;
    fading = true;
    isFadeOut = false;
    fadeStart = engine::Time::Now();
    fadeOrigin = 0.0f;
}

bool WorldSelectMenu::GoBack() {
    // Refusing during a fade-out keeps a world already chosen from being overridden by a late back
    // press.
    if (!showMenu || isFadeOut) return false;
    if (mainMenu) mainMenu->ButtonSound();
    back = true;
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    isFadeOut = true;
    return true;
}

// Unlike GoBack and SelectWorld, this sets neither back nor selectWorld, so by itself it leads to
// no other screen.
void WorldSelectMenu::FadeOut() {
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    isFadeOut = true;
}

// Works in percentages of the virtual screen. For an aspect other than 16:10 or 4:3 it returns
// early and the previous rectangles stay in force.
void WorldSelectMenu::ComputeLayout() {
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    if (!wide && GUIScaleUtility::Aspect != SupportedAspect::A4x3) return;
    const engine::Vector2 s = wide ? size16x10 : size4x3;
    // Half the height is added because the rectangle is given by its centre; titleOffset.y thus
    // sets the title's top edge.
    internalTitleRectangle = GUIScaleUtility::GetRectFromCenterPercentage(
        50.0f + titleOffset.x, titleSize.y * 0.5f + titleOffset.y, titleSize.x, titleSize.y);
    internalRightArrowRectangle =
        GUIScaleUtility::GetRectFromCenterPercentage(wide ? rightArrowRectangle16x10 : rightArrowRectangle4x3);
    internalLeftArrowRectangle =
        GUIScaleUtility::GetRectFromCenterPercentage(wide ? leftArrowRectangle16x10 : leftArrowRectangle4x3);
    // Four cells with three margins between them fill the width. With a width of 83 and a margin
    // of 1, a cell is 20 and sideGap 8.5. With no offset, the left tile starts at 8.5 + 21 - 3.5 =
    // 26 and the right one at 8.5 + 42 + 3.5 = 54, which leaves 26 to 46 and 54 to 74, centred on
    // 50.
    const float cell = (s.x - margin * 3.0f) / 4.0f;
    const float sideGap = (100.0f - s.x) * 0.5f;
    const float topGap = (100.0f - s.y) * 0.5f;
    // The two tiles of a page sit in the row's middle cells, pulled a little apart.
    auto left = [&](float base, int i) {
        // Worlds 2 and 3 lie one page further right. With screenOffset 100, world 2 starts at 126
        // and reaches 26 when swipeOffset is 100.
        const float page = i < 2 ? 0.0f : screenOffset;
        const float edge =
            (i % 2 == 0) ? base + sideGap + (cell + margin) - 3.5f : base + sideGap + 2.0f * (cell + margin) + 3.5f;
        return edge + page - swipeOffset;
    };
    for (int i = 0; i < WORLD_COUNT; ++i) {
        internalWorldRectangles[i] =
            GUIScaleUtility::GetRectFromPercentage(left(offset.x, i), topGap + offset.y, cell, s.y);
        // Names go through the same helper as the tiles, so they scroll together.
        internalWorldNameRectangles[i] = GUIScaleUtility::GetRectFromPercentage(
            left(worldNameOffset.x, i), topGap + worldNameOffset.y, worldNameSize.x, worldNameSize.y);
    }
}

void WorldSelectMenu::Update() {
    if (!showMenu) return;
    // The stick is read before CheckSwipe, which also advances snaps, so a page change started by
    // the stick begins moving in the same frame.
    CheckController();
    CheckSwipe();
    const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (escape || ControllerHandler::Back || (GlobalVariables::IsAppleTV() && ControllerHandler::Pause)) {
        // Leaving for a chosen world is already under way; the world's level selection still opens.
        if (GoBack() && backMenu) backMenu->FadeOutEvent();
    }
}

void WorldSelectMenu::CheckController() {
    if (!ControllerHandler::ControllerEnabled()) {
        // Without a controller the highlight is dropped but its page remembered: 2, 3 and 4 become
        // 4, the rest -1. A later stick move or Submit then starts from a tile on that page.
        worldSelected = worldSelected > 1 ? 4 : -1;
        return;
    }
    const float h = ControllerHandler::JoyHorizontal;
    if (h < -STICK_LIMIT) {
        // movingInMenu allows one step per deflection; it is released once the stick is back
        // inside the limit with Submit not set.
        if (!movingInMenu) {
            movingInMenu = true;
            // A negative deflection goes to the next world. From -1 this gives 0, and from 4 the
            // cap gives 3, so both no-highlight values lead to a real tile.
            worldSelected = std::min(worldSelected + 1, 3);
            // Reaching 2 means the highlight has crossed to the second page, so the row follows;
            // reaching 1 in the other branch brings it back.
            if (worldSelected == 2) SnapTo(screenOffset);
        }
    } else if (h > STICK_LIMIT) {
        if (!movingInMenu) {
            movingInMenu = true;
            worldSelected = std::max(worldSelected - 1, 0);
            if (worldSelected == 1) SnapTo(0.0f);
        }
    } else if (!ControllerHandler::Submit) {
        movingInMenu = false;
    } else if (worldSelected == -1) {
        // With nothing highlighted, Submit just places the highlight, on the first or last world
        // according to the page. Choosing takes a further pass with Submit set.
        worldSelected = 0;
    } else if (worldSelected == 4) {
        worldSelected = 3;
    } else if (selectWorld == -1 && !isFadeOut) {
        // A held or repeated Interact must not choose again while the first choice fades out.
        World* world = SceneManager::Instance() ? SceneManager::Instance()->GetWorld(worldSelected) : nullptr;
        // A world that cannot be found is treated like a locked one, and SelectWorld itself does
        // not check the lock.
        if (world && !world->Locked) SelectWorld(worldSelected);
    }
}

void WorldSelectMenu::CheckSwipe() {
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                startX = touch.position.x;
                startSwipeOffset = swipeOffset;
                // The finger takes over from a running snap, which would otherwise keep
                // overwriting swipeOffset.
                interpolating = false;
                allowWorldSelect = true;
                arrowSwitch = false;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: {
                const float previous = swipeOffset;
                // Dragging left raises the offset towards the second page. With screenOffset 100
                // the divisor is 33.3, so 300 units of touch travel move the row by 9. The result
                // is not clamped; the snap after release brings it back to a page.
                swipeOffset = startSwipeOffset + (startX - touch.position.x) / (screenOffset / 3.0f);
                const float now = engine::Time::Now();
                // Samples are taken more than 0.01 s apart. Resting fingers are sampled too, so a
                // pause gradually replaces the flick's values in the ring with zeros.
                if (now - lastUpdate > 0.01f) {
                    deltaPositions[deltaIndex] = previous - swipeOffset;
                    deltaIndex = (deltaIndex + 1) % SAMPLE_COUNT;
                    lastUpdate = now;
                }
                // Stays off until the next touch begins, even if the finger returns. With
                // screenOffset 100, a travel of 23 (0.69) is still a tap and 24 (0.72) is not.
                if (std::fabs(swipeOffset - startSwipeOffset) > TAP_SLOP) allowWorldSelect = false;
                break;
            }
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // An arrow pressed during this touch has already started its own snap; judging the
                // barely moved offset here would send the row back.
                if (!arrowSwitch) SnapBySwipe();
                break;
        }
    }
    if (interpolating) {
        const float t = menugui::SnapProgress(engine::Time::Now(), startInterpolate, snapDuration);
        // The arrows show only at exactly 0 or exactly one page, so the snap ends on the target itself.
        swipeOffset = t >= 1.0f ? interpolateTarget
                                : Interpolate::Get(interpolateOrigin, interpolateTarget, t, snapInterpolation);
        if (t >= 1.0f) {
            interpolating = false;
            arrowSwitch = false;
        }
    }
}

// A flick beats distance. At offset 30 of 100, a sample of -1.5 goes on to the second page, while
// without a flick 30 is below half and returns to 0. Negative samples mean movement towards the
// second page; if both directions exceed the limit, the first page is tested first.
void WorldSelectMenu::SnapBySwipe() {
    startX = -1.0f;
    const auto [low, high] = std::minmax_element(deltaPositions.begin(), deltaPositions.end());
    // The iterators point into the ring, so the values are copied out before fill zeroes it.
    // Clearing keeps this swipe from influencing the next.
    const float smallest = *low;
    const float largest = *high;
    deltaPositions.fill(0.0f);
    float target;
    if (largest > FLICK_SPEED && swipeOffset < screenOffset) target = 0.0f;
    else if (smallest < -FLICK_SPEED && swipeOffset > 0.0f) target = screenOffset;
    else target = swipeOffset > screenOffset * 0.5f ? screenOffset : 0.0f;
    SnapTo(target);
}

void WorldSelectMenu::SnapTo(float target) {
    // Starting from the current offset lets a new target replace a running snap without a jump.
    interpolateOrigin = swipeOffset;
    interpolateTarget = target;
    startInterpolate = engine::Time::Now();
    interpolating = true;
}

// Records the choice and starts the fade; OnGUI opens the levels afterwards. Callers check the
// lock first.
void WorldSelectMenu::SelectWorld(int world) {
    if (backMenu) backMenu->FadeOutEvent();
    if (mainMenu) mainMenu->ButtonSound();
    selectWorld = world;
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    isFadeOut = true;
}

engine::Texture2D* WorldSelectMenu::TilePicture(int world, bool locked) const {
    // The cast yields null when the localized resource is not a 2D texture, and OnGUI then draws
    // no picture for that tile.
    auto localized = [](const LocalizedTexture& t) { return dynamic_cast<engine::Texture2D*>(t.Value()); };
    switch (world) {
        case 0: return locked ? World1NormalLocked.Get() : World1NormalUnselected.Get();
        case 1: return locked ? World2NormalLocked.Get() : World2NormalUnselected.Get();
        case 2: return localized(locked ? World1NightmareLocked : World1NightmareUnselected);
        case 3: return localized(locked ? World2NightmareLocked : World2NightmareUnselected);
        default: return nullptr;
    }
}

void WorldSelectMenu::OnGUI() {
    if (!showMenu) return;
    GUIScaleUtility::Update();
    // Recomputed on each pass because Update may have moved swipeOffset since the last one.
    ComputeLayout();
    // Tested before the fade advances: the pass in which a fade finishes still draws, and the next
    // one hands over.
    if (!fading) {
        if (selectWorld != -1) {
            showMenu = false;
            // If back is set as well as a chosen world, back wins: control falls through to the
            // main menu branch.
            if (!back) {
                if (levelMenu) {
                    levelMenu->SetSelectedWorld(selectWorld);
                    levelMenu->FadeIn();
                }
                return;
            }
        }
        if (back) {
            showMenu = false;
            // Cleared here because FadeIn does not reset it; left set, it would close the screen
            // after the next fade-in.
            back = false;
            if (mainMenu) mainMenu->FadeIn();
            return;
        }
    }
    if (fading) {
        bool done = false;
        alpha = menugui::FadeAlpha(engine::Time::Now(), fadeStart, fadeTime, fadeOrigin, done);
        if (done) {
            fading = false;
            isFadeOut = false;
        }
    }
    const bool japanese = LocalizationManager::Language() == LocalizationManager::JAPANESE;
    // Takes the current GUI colour and changes just its alpha, so an existing tint is kept.
    engine::Color color = engine::GUI::Color();
    color.a = alpha;
    engine::GUI::SetColor(color);
    engine::GUI::Label(internalTitleRectangle, LocalizationManager::GetStringResource(TITLE_ID),
                       japanese ? japanTitleStyle : titleStyle);

    SceneManager* director = SceneManager::Instance();
    const engine::Vector2 mouse = GUIScaleUtility::GetMousePosition();
    const bool held = engine::Input::GetMouseButton(0);
    for (int i = 0; i < WORLD_COUNT; ++i) {
        World* world = director ? director->GetWorld(i) : nullptr;
        const bool locked = !world || world->Locked;
        // The chosen tile stays opaque while the rest of the screen fades around it.
        color.a = selectWorld == i ? 1.0f : alpha;
        engine::GUI::SetColor(color);
        const engine::Rect& r = internalWorldRectangles[i];
        const bool pressed = held && r.Contains(mouse);
        // The enlargement is for the picture; the button below keeps the original rectangle, so
        // the clickable area does not change.
        const bool grow = !fading && !locked && (pressed || worldSelected == i);
        if (engine::Texture2D* picture = TilePicture(i, locked))
            engine::GUI::DrawTexture(grow ? menugui::Enlarge(r, 1.1f) : r, picture);
        // The button is issued before allowWorldSelect is tested, so a release after a drag is
        // consumed without choosing. SelectWorld sets isFadeOut, which removes the buttons of the
        // remaining tiles in the same pass.
        if (!locked && !isFadeOut && engine::GUI::Button(r, "", buttonStyle) && allowWorldSelect) SelectWorld(i);
    }
    // Needed because the loop leaves alpha at 1 when the last world is the chosen one, and the
    // names would then not fade.
    color.a = alpha;
    engine::GUI::SetColor(color);
    for (int i = 0; i < WORLD_COUNT; ++i)
        engine::GUI::Label(internalWorldNameRectangles[i], LocalizationManager::GetStringResource(WORLD_NAME_IDS[i]),
                           japanese ? japanWorldNameStyle : worldNameStyle);
    auto arrow = [&](const engine::Rect& r, const engine::GUIStyle& style) {
        const bool grow = held && r.Contains(mouse) && !fading;
        // Unlike the tiles, a pressed arrow's clickable area grows with it.
        return engine::GUI::Button(grow ? menugui::Enlarge(r, 1.1f) : r, "", style);
    };
    // The offset is tested first, so between pages an arrow is neither drawn nor clickable.
    if (swipeOffset == 0.0f && arrow(internalRightArrowRectangle, rightArrowStyle)) {
        arrowSwitch = true;
        SnapTo(screenOffset);
    }
    if (swipeOffset == screenOffset && arrow(internalLeftArrowRectangle, leftArrowStyle)) {
        arrowSwitch = true;
        SnapTo(0.0f);
    }
}

void WorldSelectMenu::RegisterType(engine::TypeRegistry& registry) {
    // Registers the layout, style and picture fields. The runtime state is left out, as are the
    // level and main menus, which Start looks up on the same object.
    registry.Register<WorldSelectMenu, Behaviour>("WorldSelectMenu")
        .Field("backMenu", &WorldSelectMenu::backMenu)
        .Field("titleStyle", &WorldSelectMenu::titleStyle)
        .Field("japanTitleStyle", &WorldSelectMenu::japanTitleStyle)
        .Field("worldNameStyle", &WorldSelectMenu::worldNameStyle)
        .Field("japanWorldNameStyle", &WorldSelectMenu::japanWorldNameStyle)
        .Field("rightArrowStyle", &WorldSelectMenu::rightArrowStyle)
        .Field("leftArrowStyle", &WorldSelectMenu::leftArrowStyle)
        .Field("buttonStyle", &WorldSelectMenu::buttonStyle)
        .Field("fadeTime", &WorldSelectMenu::fadeTime)
        .Field("World1NormalUnselected", &WorldSelectMenu::World1NormalUnselected)
        .Field("World1NormalLocked", &WorldSelectMenu::World1NormalLocked)
        .Field("World2NormalUnselected", &WorldSelectMenu::World2NormalUnselected)
        .Field("World2NormalLocked", &WorldSelectMenu::World2NormalLocked)
        .Field("World1NightmareUnselected", &WorldSelectMenu::World1NightmareUnselected)
        .Field("World1NightmareLocked", &WorldSelectMenu::World1NightmareLocked)
        .Field("World2NightmareUnselected", &WorldSelectMenu::World2NightmareUnselected)
        .Field("World2NightmareLocked", &WorldSelectMenu::World2NightmareLocked)
        .Field("offset", &WorldSelectMenu::offset)
        .Field("size4x3", &WorldSelectMenu::size4x3)
        .Field("size16x10", &WorldSelectMenu::size16x10)
        .Field("margin", &WorldSelectMenu::margin)
        .Field("titleSize", &WorldSelectMenu::titleSize)
        .Field("titleOffset", &WorldSelectMenu::titleOffset)
        .Field("worldNameOffset", &WorldSelectMenu::worldNameOffset)
        .Field("worldNameSize", &WorldSelectMenu::worldNameSize)
        .Field("rightArrowRectangle4x3", &WorldSelectMenu::rightArrowRectangle4x3)
        .Field("rightArrowRectangle16x10", &WorldSelectMenu::rightArrowRectangle16x10)
        .Field("leftArrowRectangle4x3", &WorldSelectMenu::leftArrowRectangle4x3)
        .Field("leftArrowRectangle16x10", &WorldSelectMenu::leftArrowRectangle16x10)
        .Field("snapInterpolation", &WorldSelectMenu::snapInterpolation)
        .Field("snapDuration", &WorldSelectMenu::snapDuration)
        .Field("screenOffset", &WorldSelectMenu::screenOffset)
        .Method("Init", &WorldSelectMenu::Init)
        .Method("FadeIn", &WorldSelectMenu::FadeIn)
        .Method("FadeOut", &WorldSelectMenu::FadeOut);
}
