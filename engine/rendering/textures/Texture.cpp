#include "engine/rendering/textures/Texture.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderDevice.h"

namespace engine {

Texture::~Texture() {
    if (nativeHandle != 0)
        if (RenderDevice* device = RenderDevice::Active()) device->ReleaseTexture(*this);
}

void Texture::RegisterType(TypeRegistry& registry) {
    // Registered with its base, so a field that takes any texture (a language-chosen one) loads a picture file.
    registry.Register<Texture, Object>("Texture");
}

}  // namespace engine
