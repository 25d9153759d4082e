/*
 * Numbers devices from 1 and tracks the active one; a dying device clears that pointer only if it
 * is still active.
 */
#include "engine/rendering/RenderDevice.h"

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

}  // namespace engine
