#include "engine/rendering/frame/RenderDevice.h"

namespace engine {
namespace {
RenderDevice* g_device = nullptr;
}

RenderDevice::RenderDevice() {
    static uint32_t last = 0;
    serial_ = ++last;
}

RenderDevice::~RenderDevice() {
    if (g_device == this) g_device = nullptr;
}

RenderDevice* RenderDevice::Active() { return g_device; }
void RenderDevice::SetActive(RenderDevice* device) { g_device = device; }

// A device without pictures of its own (the null one) draws the scene as it would without the stack and counts
// the passes the stack would have drawn.
void RenderDevice::BeginPostProcess(const PostProcessStack& stack, RenderTexture* target, int x, int y, int width,
                                    int height) {
    lastPost_ = stack;
    postWidth_ = width;
    postHeight_ = height;
    BeginPass(target, x, y, width, height);
}

void RenderDevice::EndPostProcess() { stats_.postPasses += lastPost_.PassCount(postWidth_, postHeight_); }

}  // namespace engine
