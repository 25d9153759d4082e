#pragma once

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
class TypeRegistry;
}

// A cutscene that is a video clip. It ends once: at the clip's end, when the clip's length has passed on real
// time, on a playback error, or when the player skips (Escape, the pad's Pause, or a double tap); only a skip counts
// toward the achievement NoTimeToExplain. The end asks the scene director for what follows the cutscene.
class CutsceneMoviePlayer : public engine::Behaviour {
public:
    static constexpr float DOUBLE_TAP_TIME = 0.2f;
    static constexpr float SKIP_PROGRESS = 20.0f;
    static constexpr float HINT_HOLD_TIME = 2.0f;
    static constexpr float HINT_MARGIN = 15.0f;

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Renderer> bgRenderer;
    engine::Ref<engine::AudioClip> audioClip;
    engine::GUIStyle skiptextStyle;
    engine::GUIStyle japanSkipTextStyle;
    float fadeoutSpeed = 5.0f;

    const engine::GUIStyle& SkipTextStyle() const;
    static bool EscapePressed();
    static bool AnyKeyPressed();

    void PlayVideo();
    void NextLevel();
    void fadeSkipText();

    std::optional<float> WaitTime() const { return waitTime; }
    const std::string& SkipText() const { return skiptext; }
    float TextAlpha() const { return textAlpha; }
    bool Ended() const { return ended; }

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    engine::Routine ShowBackgroundAtEndOfFrame();
    void HandlePrepared(engine::VideoPlayer* player);
    void HandleError(engine::VideoPlayer* player, const std::string& message);
    void HandleClipEnd(engine::VideoPlayer* player);
    void Unsubscribe();

    std::optional<float> waitTime;
    float lastTouch = 0.0f;
    engine::Rect skiptextLocation;
    bool locationCalculated = false;
    float textAlpha = 0.0f;
    float anykeyTime = 0.0f;
    std::string skiptext;
    bool showCursor = false;
    bool started = false;
    bool playing = false;
    bool ended = false;
    engine::Ref<engine::VideoPlayer> subscribedPlayer;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
