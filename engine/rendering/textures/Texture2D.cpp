/*
 * Keeps a picture on the CPU in one of four forms: encoded file bytes, a function that fills
 * pixels, one-channel coverage, or four-channel pixels. Setting new content drops the other forms,
 * and EnsureSize turns whatever is held into pixels_ when four channels are asked for. That
 * happens inside const methods too, so even reads change the object and need the same care between
 * threads as writes. Replacing the whole picture with a new size marks the change itself;
 * SetPixel, ReadPixels and the SetPixels32 without a size wait for Apply.
 */
#include "engine/rendering/textures/Texture2D.h"

#include <cstring>
#include <map>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderDevice.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/resources/Resources.h"

namespace engine {

Texture2D::Texture2D(int width_, int height_) : Texture(width_ > 0 ? width_ : 0, height_ > 0 ? height_ : 0) {
    EnsureSize();
}

Texture2D* Texture2D::Create(int w, int h) {
    auto texture = std::make_unique<Texture2D>(w, h);
    Texture2D* raw = texture.get();
    Runtime::Get().Own(std::move(texture));
    return raw;
}

Texture2D* Texture2D::WhiteTexture() {
    // Made again in a new runtime: the old one's reads as null once its runtime is gone.
    static Ref<Texture2D> slot;
    // Making it again here costs nothing while the runtime lives, as the slot then still holds the
    // texture.
    if (!slot) {
        Texture2D* white = Create(1, 1);
        white->name = "White";
        white->SetPixel(0, 0, Color::White());
        white->Apply();
        slot = white;
    }
    return slot.Get();
}

Texture2D* Texture2D::LoadResource(std::string_view path) {
    Texture2D* texture = Resources::Load<Texture2D>(path);
    if (!texture) {
        std::string why;
        for (const std::string& e : Resources::LastErrors()) why += "; " + e;
        Logger::Error("Texture '" + std::string(path) + "' cannot be loaded" +
                      (why.empty() ? " (no such picture)" : why) + ".");
    }
    return texture;
}

// Brings pixels_ up to date from whichever form is held. Callers that index pixels_ run this
// first, since it may be empty or belong to an older size.
void Texture2D::EnsureSize() const {
    if (!encoded_.empty()) Decode();
    if (fill_) {
        // Taken out of the member before it runs, so the fill happens once and IsDecoded() is
        // already true during it.
        const auto fill = std::move(fill_);
        fill_ = nullptr;
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32());
        fill(pixels_);
        return;
    }
    if (format_ == TextureFormat::Alpha8) {
        // The four-channel view of the coverage, made only when asked for.
        pixels_.resize(alpha_.size());
        for (size_t i = 0; i < alpha_.size(); ++i) pixels_[i] = {255, 255, 255, alpha_[i]};
        return;
    }
    // Width and height are public and can be written directly; a count that no longer matches
    // gives a blank picture instead of indexing past the old pixels.
    const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    if (pixels_.size() != count) pixels_.assign(count, Color32());
}

bool Texture2D::ImageSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    // stb_image takes the length as an int, so anything above its largest value is refused before
    // the cast.
    if (!bytes || size == 0 || size > 0x7fffffff) return false;
    int channels = 0;
    return stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) != 0;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

namespace {

// A PNG is a signature and a list of chunks, each a length, a type, the data and a check sum. The decoder grows its
// buffer by what a data chunk claims before it reads it, so a few bytes claiming a chunk of gigabytes would ask for
// gigabytes: a chunk that runs past the end of the file is refused here first.
bool PngChunksFit(const uint8_t* bytes, size_t size) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0) return true;  // not a PNG
    size_t at = sizeof SIGNATURE;
    // Twelve bytes are a chunk's length, type and check sum. at never passes size, so the
    // subtraction cannot wrap around.
    while (size - at >= 12) {
        const uint32_t length = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
        // With 50 bytes and at = 8, 42 are left and a chunk may claim at most 30. Subtracting on
        // this side avoids the overflow that adding 12 to a huge length could give.
        if (length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false;  // cut short before its end chunk
}

}  // namespace

// The outputs are written only after the decoder succeeds, so a false result leaves the caller's
// values alone.
bool Texture2D::DecodeImage(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<Color32>& pixels) {
    static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");
    if (!bytes || size == 0 || size > 0x7fffffff) return false;
    if (!PngChunksFit(bytes, size)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what makes each row w * 4 bytes
    // below.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) return false;
    pixels.resize(static_cast<size_t>(w) * h);
    // Image files run from the top row down; ours run from the bottom up.
    const size_t row = static_cast<size_t>(w) * 4;
    // Row 0 takes the file's row h - 1: in a picture 3 high, rows 0, 1, 2 come from 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(pixels.data()) + static_cast<size_t>(y) * row,
                    data + static_cast<size_t>(h - 1 - y) * row, row);
    stbi_image_free(data);
    width = w;
    height = h;
    return true;
}

bool Texture2D::LoadImage(const uint8_t* bytes, size_t size) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    // Decoded into locals, so a failure leaves the texture as it was.
    if (!DecodeImage(bytes, size, w, h, pixels)) return false;
    return SetPixels32(w, h, std::move(pixels));
}

bool Texture2D::LoadImageLater(std::vector<uint8_t> bytes) {
    int w = 0, h = 0;
    // The header is read before any member changes and before the bytes are moved away.
    if (!ImageSize(bytes.data(), bytes.size(), w, h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    format_ = TextureFormat::RGBA32;
    alpha_.clear();
    pixels_.clear();
    encoded_ = std::move(bytes);
    fill_ = nullptr;
    // The new version tells the backend to upload again, and that upload is what may trigger the
    // decoding.
    MarkChanged();
    return true;
}

void Texture2D::SetPixelsLater(int w, int h, std::function<void(std::vector<Color32>&)> fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    encoded_.clear();
    alpha_.clear();
    format_ = TextureFormat::RGBA32;
    pixels_.clear();
    fill_ = std::move(fill);
    MarkChanged();
}

bool Texture2D::Decode() const {
    if (encoded_.empty()) return true;
    // The bytes leave the member first, so a picture that fails is not tried again: later calls
    // find nothing waiting and return true.
    const std::vector<uint8_t> bytes = std::move(encoded_);
    encoded_.clear();
    fill_ = nullptr;
    int w = 0, h = 0;
    // The decoded size must equal the one read from the header, because width and height were
    // already given out and index these pixels.
    if (DecodeImage(bytes.data(), bytes.size(), w, h, pixels_) && w == width && h == height) return true;
    Logger::Error("The picture '" + name + "' cannot be decoded; it shows transparent.");
    pixels_.assign(static_cast<size_t>(width) * height, Color32());
    return false;
}

bool Texture2D::SetAlpha8(int w, int h, std::vector<uint8_t>&& alpha) {
    // Checked before anything moves, so on refusal both the texture and the caller's buffer stay
    // intact.
    if (w < 0 || h < 0 || alpha.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    width = w;
    height = h;
    encoded_.clear();
    fill_ = nullptr;
    pixels_.clear();
    alpha_ = std::move(alpha);
    format_ = TextureFormat::Alpha8;
    MarkChanged();
    return true;
}

void Texture2D::MakeRgba() {
    if (format_ != TextureFormat::Alpha8) return;
    // The coverage must be expanded before it is cleared, as EnsureSize builds the white pixels
    // from alpha_.
    EnsureSize();
    alpha_.clear();
    format_ = TextureFormat::RGBA32;
}

bool Texture2D::SetPixels32(int w, int h, std::vector<Color32>&& pixels) {
    if (w < 0 || h < 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    width = w;
    height = h;
    encoded_.clear();
    fill_ = nullptr;
    alpha_.clear();
    format_ = TextureFormat::RGBA32;
    pixels_ = std::move(pixels);
    MarkChanged();
    return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Read straight from the coverage, which spares building the four-channel copy for one pixel.
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, alpha_[static_cast<size_t>(y) * width + x]};
    EnsureSize();
    return pixels_[static_cast<size_t>(y) * width + x];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // After these two calls pixels_ is the only form held, so the write cannot be overwritten by a
    // later decode, fill or expansion.
    MakeRgba();
    EnsureSize();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels_[static_cast<size_t>(y) * width + x] = color.ToColor32();
}

const std::vector<Color32>& Texture2D::GetPixels32() const {
    EnsureSize();
    // This is the texture's own buffer, not a copy: a later write shows through it, and a resize
    // or reload can leave it dangling.
    return pixels_;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    MakeRgba();
    EnsureSize();
    if (pixels.size() != pixels_.size()) {
        Logger::Error("Texture2D '" + name + "': " + std::to_string(pixels.size()) + " pixels given for a " +
                      std::to_string(width) + " x " + std::to_string(height) + " texture.");
        return false;
    }
    pixels_ = pixels;
    return true;
}

void Texture2D::Reinitialize(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    encoded_.clear();
    fill_ = nullptr;
    alpha_.clear();
    format_ = TextureFormat::RGBA32;
    pixels_.assign(static_cast<size_t>(width) * height, Color32());
    MarkChanged();
}

void Texture2D::Apply() {
    // Coverage is uploaded as it is, so no four-channel view is made for it; other forms are
    // turned into pixels now.
    if (format_ != TextureFormat::Alpha8) EnsureSize();
    MarkChanged();
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    EnsureSize();
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    // Image files start at the top row: hand the rows over from the last one up with a negative stride.
    const auto* last = reinterpret_cast<const unsigned char*>(pixels_.data() + static_cast<size_t>(height - 1) * width);
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            // Appends, so the output is whole however many pieces the writer hands over.
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 4, last, -width * 4);
    return out;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    MakeRgba();
    EnsureSize();
    RenderTexture* from = RenderTexture::Active();
    const int sourceWidth = from ? from->width : Screen::Width();
    const int sourceHeight = from ? from->height : Screen::Height();
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Keep to what both pictures hold.
    if (x0 < 0) {
        // Cutting the left edge moves the target by the same amount: source x -3, width 10 and
        // destX 0 become x0 0, width 7 and destX 3.
        w += x0;
        destX -= x0;
        x0 = 0;
    }
    if (y0 < 0) {
        h += y0;
        destY -= y0;
        y0 = 0;
    }
    if (destX < 0) {
        // The reverse case: destX -2 drops two columns and starts reading two further right.
        w += destX;
        x0 -= destX;
        destX = 0;
    }
    if (destY < 0) {
        h += destY;
        y0 -= destY;
        destY = 0;
    }
    // Done after the edge shifts, since the room left depends on the final x0 and destX. In the
    // example above, a texture 8 wide leaves 5 columns.
    w = std::min({w, sourceWidth - x0, width - destX});
    h = std::min({h, sourceHeight - y0, height - destY});
    if (w <= 0 || h <= 0) return;
    RenderDevice* device = RenderDevice::Active();
    std::vector<Color32> read;
    // A missing device, a failed read or a wrong count gives transparent black, so the copy below
    // can index w * h pixels.
    if (!device || !device->ReadPixels(from, x0, y0, w, h, read) || read.size() != static_cast<size_t>(w) * h) {
        read.assign(static_cast<size_t>(w) * h, Color32());
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(destY + y) * width + destX + x] = read[static_cast<size_t>(y) * w + x];
}

void Texture2D::RegisterType(TypeRegistry& registry) {
    registry.Register<Texture2D, Texture>("Texture2D")
        .Field("width", &Texture2D::width)
        .Field("height", &Texture2D::height);
}

}  // namespace engine
