/*
 * Hands the window to the runtime's backends and looks it up afresh in each stage, so a frame
 * without a window does nothing.
 */
#include "engine/platform/WindowSystem.h"

namespace engine {

void WindowSystem::Attach(std::unique_ptr<Window> window) {
    auto& runtime = Runtime::Get();
    if (runtime.GetSystem<WindowSystem>() == nullptr) runtime.AddSystem(std::make_unique<WindowSystem>());
    runtime.Backends().Set<Window>(std::move(window));
}

void WindowSystem::Detach() {
    if (!Runtime::Exists()) return;
    auto& runtime = Runtime::Get();
    runtime.Backends().Reset<Window>();
    // Without a window PlatformEvents returns early and would leave this flag at its last value.
    runtime.SetPresentationPaces(false);
}

void WindowSystem::PlatformEvents() {
    Window* window = Window::Main();
    if (window == nullptr) return;
    window->PumpEvents();
    // Read after the pump, since an event just handled may have minimised the window.
    Runtime::Get().SetPresentationPaces(window->PacesFrames());
}

void WindowSystem::FrameEnd() {
    if (Window* window = Window::Main()) window->Present();
}

}  // namespace engine
