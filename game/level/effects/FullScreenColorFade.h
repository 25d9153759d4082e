#pragma once

#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/common/Interpolate.h"

namespace engine {
class TypeRegistry;
}

// A full-screen colour's fade value with callbacks for its two ends: T runs from 0 (clear) to 1 (covered) in
// `fadeTime`, eased by `interpolation` into `opacity`. It draws nothing itself: the interface that owns it draws
// `color` at `opacity` over the screen with its white texture.
class FullScreenColorFade : public engine::Behaviour {
public:
    using Callback = engine::Delegate<>;

    float fadeTime = 1.0f;
    engine::Color color = engine::Color::Black();
    float startingT = 0.0f;
    Interpolation interpolation = Interpolation::Linear;

    float T() const { return t_; }
    bool Fading() const { return fading_; }
    float Opacity() const { return opacity_; }
    engine::Texture2D* Texture() const { return texture_.Get(); }

    // Toward clear (0); the callback runs when it gets there.
    void FadeIn();
    void FadeIn(const Callback& callback);
    // Toward covered (1); the callback runs when it gets there.
    void FadeOut();
    void FadeOut(const Callback& callback);

    void Start() override;
    void Update() override;

private:
    void RunQueue(std::deque<Callback>& queue);

    float t_ = 0.0f;
    float targetT_ = 0.0f;
    float speed_ = 1.0f;
    float opacity_ = 0.0f;
    bool fading_ = false;
    engine::Ref<engine::Texture2D> texture_;
    std::deque<Callback> fadeInCallbacks_;
    std::deque<Callback> fadeOutCallbacks_;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
