/*
 * Steps through a list of colours in a loop, blending from sourceColor to the colour at index.
 */
#include "game/level/effects/ColorFlash.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

void ColorFlash::Start() {
    index = 0;
    if (colors.empty()) return;
    sourceColor = colors[0];
    Advance();
}

// Needs a non-empty list, which both callers check, as the remainder by zero is undefined. With
// three colours the index runs 1, 2, 0; with one it stays 0.
void ColorFlash::Advance() {
    sourceColor = colors[static_cast<size_t>(index)];
    index = (index + 1) % static_cast<int>(colors.size());
}

void ColorFlash::Update() {
    if (colors.empty()) return;
    progress = engine::Mathf::MoveTowards(progress, 1.0f, speed * engine::Time::DeltaTime());
    onColorChanged.Invoke(engine::Color::Lerp(sourceColor, colors[static_cast<size_t>(index)], progress));
    // The listeners have already received the exact target colour here; time beyond the end of a
    // blend is dropped.
    if (progress >= 1.0f) {
        Advance();
        progress = 0.0f;
    }
}

void ColorFlash::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ColorFlash, Behaviour>("ColorFlash")
        .Field("speed", &ColorFlash::speed)
        .Field("colors", &ColorFlash::colors)
        .Field("onColorChanged", &ColorFlash::onColorChanged);
}
