// Feeds arbitrary bytes to the picture reader behind every texture file: it makes a texture of the picture's size
// or refuses the bytes; the texture's pixels are all there.
#include <cstddef>
#include <cstdint>

#include "engine/rendering/textures/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Texture2D texture;
    if (!texture.LoadImage(data, size)) return 0;
    if (texture.width <= 0 || texture.height <= 0) __builtin_trap();
    (void)texture.GetPixel32(texture.width - 1, texture.height - 1);
    (void)texture.EncodeToPNG();
    return 0;
}
