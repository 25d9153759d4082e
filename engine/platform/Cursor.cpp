/*
 * Remembers whether the cursor should show and passes changes to a handler set by the backend. The
 * state is made on first use, which also registers its reset.
 */
#include "engine/platform/Cursor.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct CursorState {
    bool visible = true;
    std::function<void(bool)> handler;
};

CursorState& CursorData() {
    static CursorState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Cursor::Reset);
    return state;
}

}  // namespace

bool Cursor::Visible() { return CursorData().visible; }

void Cursor::SetVisible(bool visible) {
    auto& state = CursorData();
    // Menus set it every frame; only a change reaches the backend.
    if (state.visible == visible) return;
    state.visible = visible;
    if (state.handler) state.handler(visible);
}

void Cursor::SetVisibilityHandler(std::function<void(bool)> handler) {
    auto& state = CursorData();
    state.handler = std::move(handler);
    // A new handler hears the current value at once, so a change made before it was set is not
    // lost.
    if (state.handler) state.handler(state.visible);
}

// Drops the handler too, without calling it.
void Cursor::Reset() { CursorData() = CursorState(); }

}  // namespace engine
