/*
 * Runs the logo on two deadlines that Awake computes from the current time and Update checks each
 * frame.
 */
#include "game/ui/TeamLogo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

void TeamLogo::Awake() {
    // The intensities must be filled in before this copy, because FadeLights stops at the shorter
    // list. Scaling from the copy keeps the dimming from compounding frame by frame.
    maxLight = intensities;
    const float now = engine::Time::Now();
    waitAnimationUntill = now + waitAnimation;
    waitFadeUntill = now + waitFade;
    shownAnimation = false;
    fading = false;
}

void TeamLogo::FadeLights(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 0; i < intensities.size() && i < maxLight.size(); ++i) intensities[i] = maxLight[i] * (1.0f - t);
}

void TeamLogo::Update() {
    const float now = engine::Time::Now();
    if (!shownAnimation && now >= waitAnimationUntill) shownAnimation = true;
    if (fading) {
        // With startFade 10, fadeTime 2 and now 10.5 the blend is 0.25, so a light of 4 drops to
        // 3. A fadeTime of 0 goes straight to dark instead of dividing by zero.
        FadeLights(fadeTime > 0.0f ? (now - startFade) / fadeTime : 1.0f);
    } else if (now >= waitFadeUntill) {
        // The first dimmed frame is the next one.
        startFade = now;
        fading = true;
    }
}

void TeamLogo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TeamLogo, Script>("TeamLogo")
        .Field("waitAnimation", &TeamLogo::waitAnimation)
        .Field("waitFade", &TeamLogo::waitFade)
        .Field("fadeTime", &TeamLogo::fadeTime)
        .Method("FadeLights", &TeamLogo::FadeLights);
}
