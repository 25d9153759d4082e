#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
class TypeRegistry;
}

// The splash video scene's component. It completes at the clip's end, once the clip's length has passed on real
// time (a stalled player cannot hold the start-up), on a playback error, or at once on a skip input; then it opens
// the main menu, or hands the completion to whoever set OnComplete.
class SplashScreen : public engine::Behaviour {
public:
    // Optional hand-over of the completion: when set at completion the splash stops its video, disables itself,
    // clears the field and calls it once with a continuation; calling the continuation opens the main menu. A hook
    // set after the completion is never read.
    std::function<void(std::function<void()> continuation)> OnComplete;

    // Scene data: the player of the splash clip.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    // While false the per-frame checks do nothing.
    bool isActive = true;
    // Real-time seconds left before the splash completes by itself; set once playback started or failed.
    std::optional<float> waitTime;

    // Escape or Space is held.
    static bool SkipKeyPressed();

    // Starts the prepared clip and the timer of its length.
    void PlayVideo();
    // The completion; only the first trigger counts.
    void OnSplashComplete();
    bool Completed() const { return completed; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasClip() const;
    void HandlePrepared(engine::VideoPlayer* player);
    void HandleError(engine::VideoPlayer* player, const std::string& message);
    void HandleClipEnd(engine::VideoPlayer* player);
    void Unsubscribe();
    static void LoadMenu();

    bool completed = false;
    bool subscribedPrepare = false;
    bool subscribedEnd = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
