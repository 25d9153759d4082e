/*
 * Sets a window's shutters going according to its state. Awake finds the shutter animation and the
 * window's idle animation, and Start then plays a clip, disables the idle one or draws the first
 * opening time. Update goes on working only for OpenAnimated, where each change of the shutters
 * draws the time of the next.
 */
#include "game/level/scenery/MarkiseAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/scenery/AnimationOffset.h"
#include "game/level/scenery/SceneLookup.h"

void MarkiseAnimation::Awake() {
    if (engine::Transform* model = SceneLookup::FindSelfOrDescendant(GetTransform(), SHUTTER))
        shutter = model->GetGameObject()->GetComponent<engine::Animation>();
    windowAnim = GetGameObject()->GetComponentInChildren<AnimationOffset>(true);
    animate = false;
}

void MarkiseAnimation::PlayShutter(const char* clip) {
    // Without a shutter animation nothing plays, yet the timing in Update runs on.
    if (engine::Animation* player = shutter.Get()) player->Play(clip);
}

void MarkiseAnimation::Start() {
    const float now = engine::Time::Now();
    switch (windowState) {
        case WindowState::OpenAnimated:
            openTime = now + engine::Random::Range(minimumDelay, maximumDelay);
            open = false;
            animate = true;
            break;
        case WindowState::Closed:
            // Once disabled, AnimationOffset no longer restarts the window's clip in its Update.
            // The shutter itself is given no clip here.
            if (AnimationOffset* window = windowAnim.Get()) window->SetEnabled(false);
            break;
        case WindowState::Open: PlayShutter(OPEN_CLIP); break;
    }
}

void MarkiseAnimation::Update() {
    if (!animate) return;
    const float now = engine::Time::Now();
    // The open flag tells which of the two times counts; the other is left over from an earlier
    // change. Waits run from the start of a clip, so its playing time is part of them: opened at
    // 10 with a draw of 3, the shutters begin to close at 13, and a draw of 2 then opens them at
    // 15.
    if (open && now >= closeTime) {
        PlayShutter(CLOSE_CLIP);
        open = false;
        openTime = now + engine::Random::Range(minimumTimeClosed, maximumTimeClosed);
    } else if (!open && now >= openTime) {
        PlayShutter(OPEN_CLIP);
        open = true;
        closeTime = now + engine::Random::Range(minimumTimeOpen, maximumTimeOpen);
    }
}

void MarkiseAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<WindowState>("MarkiseAnimation.WindowState", WINDOW_STATE_NAMES);
    registry.Register<MarkiseAnimation, Behaviour>("MarkiseAnimation")
        .Field("windowState", &MarkiseAnimation::windowState)
        .Field("minimumDelay", &MarkiseAnimation::minimumDelay)
        .Field("maximumDelay", &MarkiseAnimation::maximumDelay)
        .Field("minimumTimeOpen", &MarkiseAnimation::minimumTimeOpen)
        .Field("maximumTimeOpen", &MarkiseAnimation::maximumTimeOpen)
        .Field("minimumTimeClosed", &MarkiseAnimation::minimumTimeClosed)
        .Field("maximumTimeClosed", &MarkiseAnimation::maximumTimeClosed);
}
