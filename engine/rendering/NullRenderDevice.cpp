/*
 * Counts passes, draws, batches and material changes without drawing, and gives render targets
 * numbered handles. Each pass forgets the last material, so its first draw with a material counts
 * as a change.
 */
#include "engine/rendering/NullRenderDevice.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderTexture.h"

namespace engine {

void NullRenderDevice::BeginPass(RenderTexture* target, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {
    ++stats_.passes;
    lastMaterial_ = nullptr;
    if (target && (target->nativeHandle == 0 || target->nativeDevice != Serial())) CreateRenderTarget(*target);
}

void NullRenderDevice::Draw(const DrawItem& item) {
    // An instanced item with 5 models adds 5 draws but one batch.
    stats_.draws += item.models ? item.count : 1;
    ++stats_.batches;
    if (item.material != lastMaterial_) {
        ++stats_.materialChanges;
        lastMaterial_ = item.material;
    }
}

bool NullRenderDevice::ReadPixels(RenderTexture*, int, int, int width, int height, std::vector<Color32>& out) {
    // Negative sizes count as 0; the buffer is filled with default colours, and false tells the
    // caller that no picture was read.
    out.assign(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0), Color32());
    return false;
}

void NullRenderDevice::ReleaseTexture(Texture& texture) { texture.nativeHandle = 0; }
void NullRenderDevice::ReleaseMesh(Mesh& mesh) { mesh.nativeHandle = 0; }

bool NullRenderDevice::CreateRenderTarget(RenderTexture& texture) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    texture.nativeHandle = ++nextHandle_;
    texture.nativeDevice = Serial();
    return true;
}

}  // namespace engine
