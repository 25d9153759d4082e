/*
 * Answers every drawing call with counts, log lines and handles of its own instead of pictures. A
 * pass, a blit or a change of target forgets the last material, so the draw after it counts as a
 * material change. Render textures get a handle stamped with this device's serial on first use,
 * and a new one when another device made theirs.
 */
#include "engine/rendering/frame/NullRenderDevice.h"

#include "engine/core/ProcessState.h"
#include "engine/graphics/CameraEvent.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace engine {
namespace {

bool& CountsByDefault() {
    static bool counts = true;
    // Runs on the first call only; the callback handed to ProcessState puts the default back to
    // true.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { CountsByDefault() = true; });
    return counts;
}

}  // namespace

NullRenderDevice::NullRenderDevice() : counts_(CountsByDefault()) {}

void NullRenderDevice::SetCountsByDefault(bool counts) { CountsByDefault() = counts; }

void NullRenderDevice::BeginPass(RenderTexture* target, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {
    ++stats_.passes;
    lastMaterial_ = nullptr;
    if (target && (target->nativeHandle == 0 || target->nativeDevice != Serial())) CreateRenderTarget(*target);
}

void NullRenderDevice::Draw(const DrawItem& item) {
    // An instanced draw of 12 models adds 12 draws but one batch.
    stats_.draws += item.models ? item.count : 1;
    if (item.quads) stats_.quads += item.quadCount;
    ++stats_.batches;
    if (item.material != lastMaterial_) {
        ++stats_.materialChanges;
        lastMaterial_ = item.material;
    }
}

bool NullRenderDevice::ReadPixels(RenderTexture*, int, int, int width, int height, std::vector<Color32>& out) {
    // Negative sizes become 0 before the product, since -2 x -2 would otherwise ask for 4 pixels.
    out.assign(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0), Color32());
    return false;
}

void NullRenderDevice::ReleaseTexture(Texture& texture) { texture.nativeHandle = 0; }
void NullRenderDevice::ReleaseMesh(Mesh& mesh) { mesh.nativeHandle = 0; }

void NullRenderDevice::Blit(const Texture*, RenderTexture* destination, const Material*, int) {
    ++stats_.blits;
    lastMaterial_ = nullptr;
    if (destination && (destination->nativeHandle == 0 || destination->nativeDevice != Serial()))
        CreateRenderTarget(*destination);
}

void NullRenderDevice::SetRenderTarget(RenderTexture* color, bool) {
    lastMaterial_ = nullptr;
    if (color && (color->nativeHandle == 0 || color->nativeDevice != Serial())) CreateRenderTarget(*color);
}

void NullRenderDevice::RecordCommand(CameraEvent cameraEvent, const std::string& list, const std::string& command) {
    commandLog_.push_back(std::string(CameraEventName(cameraEvent)) + " '" + list + "': " + command);
}

bool NullRenderDevice::CreateRenderTarget(RenderTexture& texture) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    // Counting up first keeps 0 free as the mark of a texture without a picture.
    texture.nativeHandle = ++nextHandle_;
    texture.nativeDevice = Serial();
    return true;
}

}  // namespace engine
