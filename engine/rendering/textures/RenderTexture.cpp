/*
 * Ties a render texture's size and depth to a picture the active RenderDevice makes and frees, and
 * holds the single active texture that Texture2D::ReadPixels copies from.
 */
#include "engine/rendering/textures/RenderTexture.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderDevice.h"

namespace engine {
namespace {
Ref<RenderTexture> g_active;
}

// Released here while the object is still a RenderTexture; once the base destructor runs it is
// only a Texture.
RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    if (width <= 0 || height <= 0) return false;
    if (IsCreated()) return true;
    RenderDevice* device = RenderDevice::Active();
    return device && device->CreateRenderTarget(*this);
}

void RenderTexture::Release() {
    if (nativeHandle == 0) return;
    // With no device there is nobody to free the picture, so the handle is just forgotten.
    if (RenderDevice* device = RenderDevice::Active()) device->ReleaseTexture(*this);
    else nativeHandle = 0;
}

bool RenderTexture::IsCreated() const {
    const RenderDevice* device = RenderDevice::Active();
    // A handle counts only on the device that made it: after a change of device the serials
    // differ, and Create makes the picture again.
    return nativeHandle != 0 && device && nativeDevice == device->Serial();
}

RenderTexture* RenderTexture::Active() { return g_active.Get(); }
void RenderTexture::SetActive(RenderTexture* texture) { g_active = texture; }

RenderTexture* RenderTexture::Make(int w, int h, int depthBits) {
    auto texture = std::make_unique<RenderTexture>(w, h, depthBits);
    RenderTexture* raw = texture.get();
    Runtime::Get().Own(std::move(texture));
    return raw;
}

void RenderTexture::RegisterType(TypeRegistry& registry) {
    registry.Register<RenderTexture, Object>("RenderTexture")
        .Field("width", &RenderTexture::width)
        .Field("height", &RenderTexture::height)
        .Field("depth", &RenderTexture::depth);
}

}  // namespace engine
