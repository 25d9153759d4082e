#include "engine/platform/Window.h"

namespace engine {
namespace {

Window* g_main = nullptr;

}  // namespace

Window::~Window() {
    if (g_main == this) g_main = nullptr;
}

Window* Window::Main() { return g_main; }

void Window::SetMain(Window* window) { g_main = window; }

}  // namespace engine
