/*
 * Plays a clip and leads every way of ending it into OnSplashComplete, where the completed flag
 * lets the first one win. Playback starts from the prepared notification or directly from Start,
 * and PlayVideo then sets a countdown that Update runs down. An empty waitTime means playback has
 * neither started nor failed, and both starting paths test it to avoid a second start.
 */
#include "game/ui/splash/SplashScreen.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/input/ControllerHandler.h"

bool SplashScreen::SkipKeyPressed() {
    return engine::Input::GetKey(engine::KeyCode::Escape) || engine::Input::GetKey(engine::KeyCode::Space);
}

bool SplashScreen::HasClip() const { return videoPlayer && videoPlayer->clip; }

void SplashScreen::Start() {
    // The hub's Pause and Back skip the splash, so the hub must be running.
    ControllerHandler::Instance();
    if (!HasClip()) return;
    engine::VideoPlayer* player = videoPlayer.Get();
    // Subscribed before Prepare, since the player may report while that call is still running.
    player->prepareCompleted.Subscribe({this, &SplashScreen::HandlePrepared});
    player->errorReceived.Subscribe({this, &SplashScreen::HandleError});
    subscribedPrepare = true;
    player->Prepare();
    if (player->IsPrepared() && !waitTime) {
        // Prepared at once: the notification may already have started playback; play only once.
        PlayVideo();
    }
}

void SplashScreen::HandlePrepared(engine::VideoPlayer*) {
    if (!waitTime && !completed) PlayVideo();
}

void SplashScreen::HandleError(engine::VideoPlayer*, const std::string&) {
    // Zero counts as a set value, so a clip that is prepared later no longer starts, and the next
    // Update with time elapsed takes it below zero and completes.
    if (!completed) waitTime = 0.0f;
}

void SplashScreen::HandleClipEnd(engine::VideoPlayer*) { OnSplashComplete(); }

void SplashScreen::PlayVideo() {
    if (!HasClip()) return;
    engine::VideoPlayer* player = videoPlayer.Get();
    player->Play();
    // The player's own length is preferred; the clip's stored length stands in while the player
    // reports none.
    waitTime = static_cast<float>(player->Length() > 0.0 ? player->Length() : player->clip->length);
    // PlayVideo can be called again, and the flag keeps the end handler from being subscribed
    // twice.
    if (!subscribedEnd) {
        player->loopPointReached.Subscribe({this, &SplashScreen::HandleClipEnd});
        subscribedEnd = true;
    }
}

void SplashScreen::Update() {
    if (!isActive || completed) return;
    if (waitTime) {
        waitTime = *waitTime - engine::Time::UnscaledDeltaTime();
        if (*waitTime < 0.0f) {
            OnSplashComplete();
            return;
        }
    }
    if (SkipKeyPressed() || ControllerHandler::Pause || ControllerHandler::Back) OnSplashComplete();
}

void SplashScreen::OnSplashComplete() {
    if (completed) return;
    // Set before any other step, so a trigger raised by stopping the video or by the hook returns
    // at once.
    completed = true;
    if (!OnComplete) {
        LoadMenu();
        return;
    }
    if (HasClip()) videoPlayer->Stop();
    SetEnabled(false);
    // The hook is moved to a local so that it outlives the field while it runs. The continuation
    // captures the shared flag but not this component, and LoadMenu is static, so it can still be
    // called after the component is destroyed.
    auto hook = std::move(OnComplete);
    OnComplete = nullptr;
    // The holder calls the continuation once; a repeated call must not load the menu twice.
    auto called = std::make_shared<bool>(false);
    hook([called] {
        if (*called) return;
        *called = true;
        LoadMenu();
    });
}

void SplashScreen::LoadMenu() { SceneManager::Instance()->LoadMenu(); }

void SplashScreen::Unsubscribe() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) return;
    if (subscribedPrepare) {
        player->prepareCompleted.Unsubscribe({this, &SplashScreen::HandlePrepared});
        player->errorReceived.Unsubscribe({this, &SplashScreen::HandleError});
    }
    if (subscribedEnd) player->loopPointReached.Unsubscribe({this, &SplashScreen::HandleClipEnd});
    subscribedPrepare = subscribedEnd = false;
}

// The player's events hold delegates to this object, so they have to be removed before it goes.
void SplashScreen::OnDestroy() { Unsubscribe(); }

void SplashScreen::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SplashScreen, Behaviour>("SplashScreen")
        .Field("videoPlayer", &SplashScreen::videoPlayer)
        .Method("PlayVideo", &SplashScreen::PlayVideo)
        .Method("OnSplashComplete", &SplashScreen::OnSplashComplete);
}
