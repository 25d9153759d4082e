/*
 * Destroying a texture releases its non-zero native handle through the active render device, if
 * one exists.
 */
#include "engine/rendering/Texture.h"

#include "engine/rendering/RenderDevice.h"

namespace engine {

Texture::~Texture() {
    if (nativeHandle != 0)
        if (RenderDevice* device = RenderDevice::Active()) device->ReleaseTexture(*this);
}

}  // namespace engine
