#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/rendering/textures/Texture.h"

namespace engine {

class TypeRegistry;

// How a texture keeps its pixels: four channels, or one (coverage, drawn as white with that alpha).
enum class TextureFormat { RGBA32 = 0, Alpha8 = 1 };

// A picture with its pixels kept on the CPU side: loaded from PNG or JPEG, made by code, read back from a
// render texture, or a video frame. Rows run from the bottom up. Changes reach the backend after Apply().
class Texture2D : public Texture {
public:
    Texture2D() = default;
    // Transparent black pixels.
    Texture2D(int width_, int height_);

    // A texture owned by the runtime (goes with it, or with Destroy).
    static Texture2D* Create(int width, int height);
    // The shared 1 x 1 opaque white texture.
    static Texture2D* WhiteTexture();
    // A PNG or JPEG below the resources folder, by its path without extension ("Textures/Floor"), cached for
    // the run; null (with an error line) when it is missing or cannot be decoded.
    static Texture2D* LoadResource(std::string_view path);

    // The size a picture file declares, read from its header without decoding it; false when it is no picture.
    static bool ImageSize(const uint8_t* bytes, size_t size, int& width, int& height);
    // Decodes PNG, JPEG or GIF (its first frame) bytes into pixels, bottom row first, on any thread; false when
    // they are no picture.
    static bool DecodeImage(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<Color32>& pixels);
    // Reads PNG or JPEG bytes, resizing the texture to the picture; false (texture unchanged) when they are not one.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    bool LoadImage(const uint8_t* bytes, size_t size);
    // Keeps PNG or JPEG bytes to decode on the first use of the pixels (an upload, a read), so a picture nothing
    // draws is never decoded. The size is read from the file's header now; false (texture unchanged) when the
    // bytes are no picture. Bytes that then fail to decode give an error line and a transparent picture.
    bool LoadImageLater(std::vector<uint8_t> bytes);
    // Decodes now what LoadImageLater kept; false (with that error line) when it does not decode.
    bool Decode() const;
    bool IsDecoded() const { return encoded_.empty() && !fill_; }
    // Makes the texture width x height and takes its pixels from `fill` on their first use (an upload, a read)
    // rather than now, so a video frame nothing draws is never converted. `fill` gets that many pixels, bottom row
    // first, to write; any write or load before then drops it.
    void SetPixelsLater(int width, int height, std::function<void(std::vector<Color32>&)> fill);

    TextureFormat Format() const { return format_; }
    // Makes this a one-channel texture of width x height coverage bytes, bottom row first (anything else is
    // refused); the pixel calls read it as white with that alpha, and writing a pixel makes it RGBA again.
    bool SetAlpha8(int width, int height, std::vector<uint8_t>&& alpha);
    const std::vector<uint8_t>& GetAlpha8() const { return alpha_; }

    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Every pixel, bottom row first.
    const std::vector<Color32>& GetPixels32() const;
    // Must hold width x height pixels; anything else is refused with an error line.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Resizes the texture to width x height and takes the pixels (which must be that many, else nothing changes).
    bool SetPixels32(int width, int height, std::vector<Color32>&& pixels);
    // Changes the size; the content becomes transparent black.
    void Reinitialize(int width, int height);
    // Hands the pixels to the backend.
    void Apply();

    // The pixels as PNG file bytes (top row first, as image files run).
    std::vector<uint8_t> EncodeToPNG() const;

    // Copies the rectangle `source` (pixels, bottom-left origin) of the active render texture, or of the screen
    // when none is active, into this texture at (destX, destY). Parts outside either picture are left out.
    void ReadPixels(const Rect& source, int destX, int destY);

private:
    void EnsureSize() const;
    // A one-channel texture becomes four-channel before a write.
    void MakeRgba();
    mutable std::vector<Color32> pixels_;
    mutable std::vector<uint8_t> encoded_;                     // picture bytes not decoded yet
    mutable std::function<void(std::vector<Color32>&)> fill_;  // makes the pixels not made yet
    std::vector<uint8_t> alpha_;
    TextureFormat format_ = TextureFormat::RGBA32;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
