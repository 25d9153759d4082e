/*
 * Gives a material its texture, tiling and offset once in Start, and offers two static helpers for
 * remainders that do not follow fmod's sign rule.
 */
#include "game/level/effects/TextureSetup.h"

#include "engine/registry/TypeBuilder.h"

#include <cmath>

engine::Vector2 TextureSetup::Range01(const engine::Vector2& value) {
    auto wrap = [](float x) {
        // The remainder from fmod has the sign of x, so -0.25 stays -0.25 and needs the added 1 to
        // become 0.75.
        const float r = std::fmod(x, 1.0f);
        return r < 0.0f ? r + 1.0f : r;
    };
    return {wrap(value.x), wrap(value.y)};
}

float TextureSetup::Mod(float a, float b) {
    const float r = std::fmod(a, b);
    // The result takes the sign of b: -1 and 3 give 2, while 1 and -3 give -2. A remainder of 0 is
    // left alone, or 3 and -3 would give -3.
    return (r < 0.0f) != (b < 0.0f) && r != 0.0f ? r + b : r;
}

void TextureSetup::Start() {
    engine::Material* m = material.Get();
    if (!m) return;
    // The sum is wrapped, not its parts: 0.9 with a fine offset of 0.2 gives 0.1.
    m->SetTextureOffset(textureName, Range01(offset + engine::Vector2(fineOffsetX, fineOffsetY)));
    // The tiling as given: wrapping it too would make a tiling of 1 (or any whole number) 0, every texel of the
    // surface the same one.
    m->SetTextureScale(textureName, tiling);
    m->SetTexture(textureName, texture.Get());
}

void TextureSetup::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TextureSetup, Behaviour>("TextureSetup")
        .Field("material", &TextureSetup::material)
        .Field("textureName", &TextureSetup::textureName)
        .Field("texture", &TextureSetup::texture)
        .Field("tiling", &TextureSetup::tiling)
        .Field("offset", &TextureSetup::offset)
        .Field("fineOffsetX", &TextureSetup::fineOffsetX)
        .Field("fineOffsetY", &TextureSetup::fineOffsetY);
}
