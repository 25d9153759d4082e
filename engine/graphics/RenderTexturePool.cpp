/*
 * Lends render textures out of slots_: Get marks a matching free slot as lent or adds a new one,
 * and Release finds the slot by pointer and frees it. EndFrame sets the frame number that both
 * stamp on a slot, then drops slots left free too long. A texture still lent is not dropped,
 * however old its stamp.
 */
#include "engine/graphics/RenderTexturePool.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace engine {

// Defined here because the header only forward-declares RenderTexture, and destroying a unique_ptr
// needs the complete type.
RenderTexturePool::RenderTexturePool() = default;
RenderTexturePool::~RenderTexturePool() = default;

RenderTexture* RenderTexturePool::Get(int width, int height, int depth, FilterMode filter) {
    if (width <= 0 || height <= 0) return nullptr;
    // The depth buffer comes in 0, 16 or 24 bits.
    depth = depth <= 0 ? 0 : depth <= 16 ? 16 : 24;
    for (Slot& s : slots_) {
        RenderTexture& t = *s.texture;
        if (!s.lent && t.width == width && t.height == height && t.depth == depth && t.filterMode == filter) {
            s.lent = true;
            s.lastFrame = frame_;
            return &t;
        }
    }
    Slot slot;
    slot.texture = std::make_unique<RenderTexture>(width, height, depth);
    slot.texture->name = "Temporary " + std::to_string(width) + "x" + std::to_string(height);
    slot.texture->filterMode = filter;
    slot.texture->wrapMode = TextureWrapMode::Clamp;
    slot.lent = true;
    slot.lastFrame = frame_;
    slots_.push_back(std::move(slot));
    // The texture lives on the heap, so this pointer stays good when slots_ grows and moves its
    // slots.
    return slots_.back().texture.get();
}

bool RenderTexturePool::Release(RenderTexture* texture) {
    if (!texture) return false;
    for (Slot& s : slots_)
        if (s.texture.get() == texture && s.lent) {
            s.lent = false;
            s.lastFrame = frame_;
            return true;
        }
    Logger::Error("A render texture given back as temporary was not lent, or was given back already.");
    return false;
}

void RenderTexturePool::EndFrame(int frame) {
    frame_ = frame;
    // A free texture stamped 10 survives EndFrame(13), as 3 > 3 is false, and goes at
    // EndFrame(14).
    std::erase_if(slots_, [frame](const Slot& s) { return !s.lent && frame - s.lastFrame > FRAMES_KEPT; });
}

int RenderTexturePool::Lent() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.lent; }));
}

}  // namespace engine
