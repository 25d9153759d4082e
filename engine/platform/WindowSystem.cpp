#include "engine/platform/WindowSystem.h"

namespace engine {

void WindowSystem::Attach(std::unique_ptr<Window> window) {
    auto& runtime = Runtime::Get();
    auto* system = runtime.GetSystem<WindowSystem>();
    if (system == nullptr) system = runtime.AddSystem(std::make_unique<WindowSystem>());
    system->window_ = std::move(window);
}

void WindowSystem::Detach() {
    if (!Runtime::Exists()) return;
    if (auto* system = Runtime::Get().GetSystem<WindowSystem>()) system->window_.reset();
}

void WindowSystem::PumpEvents() {
    if (window_) window_->PumpEvents();
}

void WindowSystem::FrameEnd() {
    if (window_) window_->Present();
}

}  // namespace engine
