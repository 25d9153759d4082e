/*
 * Runs two independent timers from one clock reading in Awake: one starts the model's animation,
 * the other begins dimming the lights. Update passes the elapsed share of fadeTime to FadeLights,
 * which works from the intensities stored in Awake.
 */
#include "game/ui/splash/TeamLogo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

void TeamLogo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TeamLogo, Script>("TeamLogo")
        .Field("waitAnimation", &TeamLogo::waitAnimation)
        .Field("waitFade", &TeamLogo::waitFade)
        .Field("fadeTime", &TeamLogo::fadeTime)
        .Method("FadeLights", &TeamLogo::FadeLights);
}

void TeamLogo::Awake() {
    if (engine::Transform* model = Transform()->Find(MODEL_NAME))
        modelAnimation = model->GetGameObject()->GetComponent<engine::Animation>();
    else engine::Logger::Warning("TeamLogo on '" + GameObject()->name + "' has no child \"" + MODEL_NAME + "\"");
    lights.clear();
    maxLight.clear();
    for (engine::Light* light : GameObject()->GetComponentsInChildren<engine::Light>()) {
        // Both lists grow together, so one index refers to a light and its own starting intensity.
        lights.emplace_back(light);
        maxLight.push_back(light->intensity);
    }
    const float now = engine::Time::Now();
    waitAnimationUntill = now + waitAnimation;
    waitFadeUntill = now + waitFade;
    shownAnimation = false;
    fading = false;
}

void TeamLogo::FadeLights(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Scaling the stored intensity rather than the current one keeps repeated calls from
    // compounding: a light that began at 2 is at 0.5 when t is 0.75. Lights that no longer exist
    // are skipped.
    for (size_t i = 0; i < lights.size() && i < maxLight.size(); ++i)
        if (engine::Light* light = lights[i].Get()) light->intensity = maxLight[i] * (1.0f - t);
}

void TeamLogo::Update() {
    const float now = engine::Time::Now();
    if (!shownAnimation && now >= waitAnimationUntill) {
        if (engine::Animation* animation = modelAnimation.Get()) animation->Play();
        shownAnimation = true;
    }
    if (fading) {
        // Without a positive fadeTime the lights go dark in one step, which also avoids the
        // division.
        FadeLights(fadeTime > 0.0f ? (now - startFade) / fadeTime : 1.0f);
    } else if (now >= waitFadeUntill) {
        // The first dimmed frame is the next one.
        startFade = now;
        fading = true;
    }
}
