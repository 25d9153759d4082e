#include "game/level/effects/FullScreenColorFade.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

void FullScreenColorFade::Start() {
    fading_ = false;
    texture_ = engine::Texture2D::Create(1, 1);
    texture_->SetPixel(0, 0, engine::Color::White());
    texture_->Apply();
    // No fade time: every fade arrives at once.
    speed_ = fadeTime > 0.0f ? 1.0f / fadeTime : std::numeric_limits<float>::infinity();
    t_ = targetT_ = startingT;
    opacity_ = Interpolate::Get(t_, interpolation, Interpolate::Range::Clamped);
}

void FullScreenColorFade::FadeIn() {
    targetT_ = 0.0f;
    fading_ = true;
}

void FullScreenColorFade::FadeIn(const Callback& callback) {
    fadeInCallbacks_.push_back(callback);
    FadeIn();
}

void FullScreenColorFade::FadeOut() {
    targetT_ = 1.0f;
    fading_ = true;
}

void FullScreenColorFade::FadeOut(const Callback& callback) {
    fadeOutCallbacks_.push_back(callback);
    FadeOut();
}

void FullScreenColorFade::Update() {
    if (!fading_) return;
    // An infinite speed arrives even in a frame without time (where it times 0 would be no number).
    t_ = speed_ == std::numeric_limits<float>::infinity()
             ? targetT_
             : engine::Mathf::MoveTowards(t_, targetT_, speed_ * engine::Time::DeltaTime());
    opacity_ = Interpolate::Get(t_, interpolation, Interpolate::Range::Clamped);
    if (t_ != targetT_) return;
    fading_ = false;
    RunQueue(t_ > 0.0f ? fadeOutCallbacks_ : fadeInCallbacks_);
}

void FullScreenColorFade::RunQueue(std::deque<Callback>& queue) {
    // What was queued when the fade arrived runs now; a callback that queues another one on this end (starting
    // the next fade) leaves it for that fade rather than running it at once.
    std::deque<Callback> due;
    due.swap(queue);
    for (const Callback& callback : due)
        if (callback) callback();
}

void FullScreenColorFade::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FullScreenColorFade, Behaviour>("FullScreenColorFade")
        .Field("fadeTime", &FullScreenColorFade::fadeTime)
        .Field("color", &FullScreenColorFade::color)
        .Field("startingT", &FullScreenColorFade::startingT)
        .Field("interpolation", &FullScreenColorFade::interpolation)
        .Method("FadeIn", static_cast<void (FullScreenColorFade::*)()>(&FullScreenColorFade::FadeIn))
        .Method("FadeOut", static_cast<void (FullScreenColorFade::*)()>(&FullScreenColorFade::FadeOut));
}
