/*
 * Flies the main camera through a list of key frames and loads the next level at the end or on a
 * skip. Awake gathers the ScenePart children and sets up the first pair; Update blends from
 * previousTarget to currentTarget and moves on to the next pair when the segment's time is up. The
 * same Update handles skipping, which shares textAlpha with OnGUI, where the hint is drawn.
 */
#include "game/ui/cutscenes/CutsceneHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

bool CutsceneHandler::EscapePressed() { return engine::Input::GetKey(engine::KeyCode::Escape); }

void CutsceneHandler::Awake() {
    sceneParts.clear();
    // Collects the active key frames, so this has to come before they are switched off below.
    for (ScenePart* part : GameObject()->GetComponentsInChildren<ScenePart>(false)) sceneParts.emplace_back(part);
    for (const engine::Ref<ScenePart>& part : sceneParts) part->GetGameObject()->SetActive(false);
    mainCamera = engine::Camera::Main();
    targetInt = 1;
    if (sceneParts.size() < 2) {
        // Nothing to fly between: the cutscene only waits for a skip.
        engine::Logger::Warning("The cutscene '" + GameObject()->name + "' needs two key frames; it waits for a skip.");
    } else {
        previousTarget = sceneParts[0];
        currentTarget = sceneParts[1];
        if (mainCamera) {
            if (engine::Camera* first = previousTarget->Camera())
                mainCamera->orthographicSize = first->orthographicSize;
            mainCamera->GetTransform()->SetPosition(previousTarget->Transform()->Position());
        }
    }
    startTime = engine::Time::Now();
    if (engine::AudioSource* source = Audio()) {
        // The scene's volume is kept as the level for the sound fades; the source stays muted
        // until a segment with FadeSoundIn raises it.
        startVolume = source->volume;
        source->volume = 0.0f;
    }
    workInProgressLocation = engine::Rect(0.0f, 0.45f, 500.0f, 500.0f);
    isPC = false;
}

void CutsceneHandler::NextScene() {
    // Skipping and reaching the last key frame both end here, and the flag lets the level load be
    // requested once.
    if (ended) return;
    ended = true;
    if (SceneManager* director = SceneManager::Instance()) director->LoadNextLevel();
}

// Holds the hint for HINT_HOLD seconds after the last input, then lowers it by fadeoutSpeed per
// second; a speed of 0.5 takes two seconds. Clamping to exactly 0 matters because Update compares
// with 0 to withdraw the skip.
void CutsceneHandler::fadeSkipText() {
    if (textAlpha > 0.0f && engine::Time::Now() - anykeyTime > HINT_HOLD)
        textAlpha = std::max(0.0f, textAlpha - fadeoutSpeed * engine::Time::DeltaTime());
}

void CutsceneHandler::Update() {
    if (ended) return;
    if (textAlpha == 0.0f) skipAllowed = false;
    const bool tapBegan =
        engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    // Tested before the block below sets skipAllowed, so a first tap brings up the hint and a new
    // tap while it is still visible skips. Escape needs no such confirmation.
    if (EscapePressed() || (skipAllowed && tapBegan)) {
        NextScene();
        return;
    }
    fadeSkipText();
    if (engine::Input::TouchCount() > 0 || (isPC && engine::Input::AnyKey())) {
        textAlpha = 1.0f;
        anykeyTime = engine::Time::Now();
        skipAllowed = true;
    }
    // With fewer than two key frames there is no pair to blend, but the skip handling above has
    // already run.
    if (!previousTarget || !currentTarget) return;

    const float now = engine::Time::Now();
    // A segment of 4 seconds that began at 10 gives 0.25 at 11. A zero length counts as finished,
    // which avoids the division and makes a direct cut.
    const float t = previousTarget->timeToNext == 0.0f ? 1.0f : (now - startTime) / previousTarget->timeToNext;
    const Interpolation curve = currentTarget->interpolationToNext;
    // A key frame can carry several types, so movement and a sound fade can run over the same
    // segment.
    for (FadeType type : previousTarget->types) {
        switch (type) {
            case FadeType::Movement:
                if (mainCamera) {
                    mainCamera->GetTransform()->SetPosition(Interpolate::Get(
                        previousTarget->Transform()->Position(), currentTarget->Transform()->Position(), t, curve));
                    const engine::Camera* from = previousTarget->Camera();
                    const engine::Camera* to = currentTarget->Camera();
                    // The zoom is blended when both key frames have a camera; otherwise just the
                    // position changes.
                    if (from && to)
                        mainCamera->orthographicSize =
                            Interpolate::Get(from->orthographicSize, to->orthographicSize, t, curve);
                }
                break;
            case FadeType::FadeSoundIn:
                if (engine::AudioSource* source = Audio())
                    source->volume = Interpolate::Get(0.0f, startVolume, t, curve);
                break;
            case FadeType::FadeSoundOut:
                if (engine::AudioSource* source = Audio())
                    source->volume = Interpolate::Get(startVolume, 0.0f, t, curve);
                break;
            case FadeType::FadeScreenIn:
            case FadeType::FadeScreenOut: break;
        }
    }
    // targetInt is the index of currentTarget. With three key frames it goes from 1 to 2 for the
    // second segment, and at 3 the list is used up and the level ends.
    if (t >= 1.0f) {
        ++targetInt;
        if (targetInt < static_cast<int>(sceneParts.size())) {
            previousTarget = sceneParts[targetInt - 1];
            currentTarget = sceneParts[targetInt];
            startTime = now;
        } else {
            NextScene();
        }
    }
}

void CutsceneHandler::OnGUI() {
    const char* hint = isPC ? KEY_HINT : TAP_HINT;
    if (!locationCalculated) {
        // Measured on the first call and kept: on a screen 1920 wide, a hint 200 wide starts at
        // 1705, leaving 15 to the right edge.
        const engine::Vector2 size = skiptextStyle.CalcSize(hint);
        skiptextLocation = engine::Rect(static_cast<float>(engine::Screen::Width()) - size.x - 15.0f,
                                        static_cast<float>(engine::Screen::Height()) - size.y - 15.0f, 20.0f, 20.0f);
        locationCalculated = true;
    }
    engine::Color color = engine::GUI::Color();
    color.a = textAlpha;
    engine::GUI::SetColor(color);
    engine::GUI::Label(skiptextLocation, hint, skiptextStyle);
    // The colour is shared GUI state, so the alpha is set back to opaque or the texture below
    // would fade with the hint.
    color.a = 1.0f;
    engine::GUI::SetColor(color);
    if (showWorkInProgressText && workInProgressTexture)
        engine::GUI::DrawTexture(workInProgressLocation, workInProgressTexture.Get());
}

void CutsceneHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CutsceneHandler, Script>("CutsceneHandler")
        .Field("skiptextStyle", &CutsceneHandler::skiptextStyle)
        .Field("workInProgressTexture", &CutsceneHandler::workInProgressTexture)
        .Field("showWorkInProgressText", &CutsceneHandler::showWorkInProgressText)
        .Field("fadeoutSpeed", &CutsceneHandler::fadeoutSpeed)
        .Method("fadeSkipText", &CutsceneHandler::fadeSkipText);
}
