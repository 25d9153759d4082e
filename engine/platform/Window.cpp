/*
 * Looks the main window up among the runtime's backends, null without a runtime.
 */
#include "engine/platform/Window.h"

#include "engine/core/Runtime.h"

namespace engine {

Window::~Window() = default;

Window* Window::Main() { return Runtime::Exists() ? Runtime::Get().Backends().Find<Window>() : nullptr; }

}  // namespace engine
