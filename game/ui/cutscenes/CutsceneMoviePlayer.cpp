/*
 * Runs a video cutscene from hiding the cursor to asking the director for the next level. Start
 * subscribes to the player and prepares the clip; playback begins once the clip is ready, from a
 * callback or at once, and sets the countdown in waitTime. Update runs that countdown, watches for
 * a skip and keeps the hint's alpha, which OnGUI draws. The playing flag lets playback start once,
 * and the ended flag lets NextLevel act once, whichever of clip end, countdown, error or skip
 * comes first.
 */
#include "game/ui/cutscenes/CutsceneMoviePlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/input/ControllerHandler.h"

namespace {
// Mouse and keyboard share one text. A mode outside the four cases yields an empty id.
std::string HintId(ControllerHandler::ControlType mode) {
    switch (mode) {
        case ControllerHandler::ControlType::Touch: return "PressToSkipTouch";
        case ControllerHandler::ControlType::Mouse:
        case ControllerHandler::ControlType::Keyboard: return "PressToSkip";
        case ControllerHandler::ControlType::Controller: return "PressToSkipJoypad";
    }
    return {};
}
}  // namespace

// OnGUI measures and draws with the style chosen here, so the hint's position fits the font in
// use.
const engine::GUIStyle& CutsceneMoviePlayer::SkipTextStyle() const {
    return LocalizationManager::Language() == LocalizationManager::JAPANESE ? japanSkipTextStyle : skiptextStyle;
}

bool CutsceneMoviePlayer::EscapePressed() { return engine::Input::GetKey(engine::KeyCode::Escape); }
bool CutsceneMoviePlayer::AnyKeyPressed() { return engine::Input::AnyKey(); }

void CutsceneMoviePlayer::Start() {
    ControllerHandler::Instance();
    if (bgRenderer) bgRenderer->GetGameObject()->SetActive(false);
    // The cursor's state is read before it is hidden, so OnDestroy can show it again only if it
    // was visible before the cutscene.
    showCursor = engine::Cursor::Visible();
    engine::Cursor::SetVisible(false);
    if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->clip = audioClip;

    if (videoPlayer && videoPlayer->clip) {
        engine::VideoPlayer* player = videoPlayer.Get();
        // Errors are listened to also when the clip opens at once: the player reports a broken stream found while
        // playing in a later frame, and the cutscene must not wait for a skip then.
        player->prepareCompleted.Subscribe({this, &CutsceneMoviePlayer::HandlePrepared});
        player->errorReceived.Subscribe({this, &CutsceneMoviePlayer::HandleError});
        // Unsubscribe works on this reference, so the handlers come off the player they were added
        // to even if videoPlayer is assigned anew.
        subscribedPlayer = player;
        player->Prepare();
        // A clip that is ready at once starts here. The playing test prevents a second start when
        // Prepare has already led to HandlePrepared.
        if (player->IsPrepared() && !playing) PlayVideo();
    }
    skiptext = LocalizationManager::GetStringResource(HintId(ControllerHandler::ControlMode));
}

void CutsceneMoviePlayer::HandlePrepared(engine::VideoPlayer*) {
    if (!playing && !ended) PlayVideo();
}

// Does not end the cutscene itself: with waitTime at 0, the next Update subtracts the frame's
// time, gets a negative value and calls NextLevel. This also works before playback, when waitTime
// is still empty.
void CutsceneMoviePlayer::HandleError(engine::VideoPlayer*, const std::string&) {
    if (!ended) waitTime = 0.0f;
}

void CutsceneMoviePlayer::HandleClipEnd(engine::VideoPlayer*) { NextLevel(); }

// Sets playing before anything else, so a repeated call neither restarts the clip nor subscribes
// HandleClipEnd twice.
void CutsceneMoviePlayer::PlayVideo() {
    if (!videoPlayer || !videoPlayer->clip || playing) return;
    playing = true;
    StartCoroutine(ShowBackgroundAtEndOfFrame());
    engine::VideoPlayer* player = videoPlayer.Get();
    player->Play();
    // Uses the clip's own length when the player reports none. The countdown backs up
    // loopPointReached: a 12 second clip ends after about 12 seconds of unscaled time even if that
    // event does not come.
    waitTime = static_cast<float>(player->Length() > 0.0 ? player->Length() : player->clip->length);
    player->loopPointReached.Subscribe({this, &CutsceneMoviePlayer::HandleClipEnd});
}

// Start hid the background; it comes back only at the end of the frame in which playback was
// started.
engine::Routine CutsceneMoviePlayer::ShowBackgroundAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (bgRenderer) bgRenderer->GetGameObject()->SetActive(true);
}

void CutsceneMoviePlayer::NextLevel() {
    // The director moves on one step per call, so the cutscene may end only once.
    if (ended) return;
    ended = true;
    if (SceneManager* director = SceneManager::Instance()) director->LoadNextLevel();
}

// The hint stays opaque until HINT_HOLD_TIME has passed since the last input, then loses
// fadeoutSpeed per second: at 5, alpha goes from 1 to 0 in 0.2 seconds.
void CutsceneMoviePlayer::fadeSkipText() {
    if (textAlpha > 0.0f && engine::Time::Now() - anykeyTime > HINT_HOLD_TIME)
        textAlpha = engine::Mathf::MoveTowards(textAlpha, 0.0f, fadeoutSpeed * engine::Time::DeltaTime());
}

void CutsceneMoviePlayer::Update() {
    if (ended) return;
    bool doubleTap = false;
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        const float now = engine::Time::RealtimeSinceStartup();
        // A lastTouch of 0 means no tap yet, so the first tap cannot count as a double. Each tap
        // is compared with the one just before it: taps at 10.0, 10.3 and 10.45 seconds skip on
        // the third, 0.15 after the second.
        doubleTap = lastTouch > 0.0f && now - lastTouch < DOUBLE_TAP_TIME;
        lastTouch = now;
    }
    fadeSkipText();

    bool timeUp = false;
    // An empty waitTime means no countdown is running, so time alone cannot end the cutscene
    // before playback starts or an error arrives.
    if (waitTime) {
        waitTime = *waitTime - engine::Time::UnscaledDeltaTime();
        timeUp = *waitTime < 0.0f;
    }
    const bool skip = EscapePressed() || ControllerHandler::Pause || doubleTap;
    if (timeUp || skip) {
        // If the time runs out in the same frame as a skip, it still counts as a skip. NextLevel
        // then sets ended, so progress is added once per cutscene.
        if (skip)
            if (AchievementManager* achievements = AchievementManager::Instance())
                achievements->IncreaseAchievementProgress(AchievementType::NoTimeToExplain, SKIP_PROGRESS);
        NextLevel();
        return;
    }
    engine::Gamepad* pad = engine::Gamepad::Current();
    if (AnyKeyPressed() || engine::Input::TouchCount() > 0 || (pad && pad->AnyButtonPressed())) {
        textAlpha = 1.0f;
        anykeyTime = engine::Time::Now();
    }
}

void CutsceneMoviePlayer::OnGUI() {
    const engine::GUIStyle& style = SkipTextStyle();
    if (!locationCalculated) {
        // Measured on the first GUI pass rather than in Start, and kept from then on. The offset
        // leaves HINT_MARGIN between the text and the right and bottom edges.
        locationCalculated = true;
        const engine::Vector2 size = style.CalcSize(skiptext);
        skiptextLocation = engine::Rect(static_cast<float>(engine::Screen::Width()) - size.x - HINT_MARGIN,
                                        static_cast<float>(engine::Screen::Height()) - size.y - HINT_MARGIN, 20, 20);
    }
    engine::Color c = engine::GUI::Color();
    c.a = textAlpha;
    engine::GUI::SetColor(c);
    engine::GUI::Label(skiptextLocation, skiptext, style);
}

void CutsceneMoviePlayer::Unsubscribe() {
    if (!subscribedPlayer) return;
    subscribedPlayer->prepareCompleted.Unsubscribe({this, &CutsceneMoviePlayer::HandlePrepared});
    subscribedPlayer->errorReceived.Unsubscribe({this, &CutsceneMoviePlayer::HandleError});
    subscribedPlayer->loopPointReached.Unsubscribe({this, &CutsceneMoviePlayer::HandleClipEnd});
}

void CutsceneMoviePlayer::OnDestroy() {
    // The subscriptions carry a pointer to this object, so they must be removed before it goes
    // away.
    Unsubscribe();
    if (showCursor) engine::Cursor::SetVisible(true);
}

void CutsceneMoviePlayer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CutsceneMoviePlayer, Behaviour>("CutsceneMoviePlayer")
        .Field("videoPlayer", &CutsceneMoviePlayer::videoPlayer)
        .Field("bgRenderer", &CutsceneMoviePlayer::bgRenderer)
        .Field("audioClip", &CutsceneMoviePlayer::audioClip)
        .Field("skiptextStyle", &CutsceneMoviePlayer::skiptextStyle)
        .Field("japanSkipTextStyle", &CutsceneMoviePlayer::japanSkipTextStyle)
        .Field("fadeoutSpeed", &CutsceneMoviePlayer::fadeoutSpeed)
        .Method("fadeSkipText", &CutsceneMoviePlayer::fadeSkipText);
}
