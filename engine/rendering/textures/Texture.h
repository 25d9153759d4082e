#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

// What a material or the GUI samples: a picture in the rendering backend. The backend's object is made on the
// first draw that needs it and remade after each change (Version()).
class Texture : public Object {
public:
    ~Texture() override;

    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Added to the mipmap level the sampler picks: below 0 keeps a picture drawn smaller than it is sharper.
    float mipMapBias = 0.0f;

    // Backend internals: the backend's object for this texture (0 while none) and the content version it holds.
    uint32_t nativeHandle = 0;
    uint64_t nativeVersion = 0;
    uint32_t nativeDevice = 0;  // RenderDevice::Serial() of the device that made nativeHandle
    // Changes whenever the content changes, so the backend knows when to upload again.
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

protected:
    Texture() = default;
    Texture(int w, int h) : width(w), height(h) {}

private:
    uint64_t version_ = 1;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
