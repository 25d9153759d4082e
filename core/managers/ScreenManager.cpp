#include "core/managers/ScreenManager.h"

#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::LegacyManagers {

engine::Ref<ScreenManager> ScreenManager::instance;

ScreenManager* ScreenManager::Instance() { return EnsureExistence<ScreenManager>(instance); }

bool ScreenManager::HasInstance() { return static_cast<bool>(instance); }

void ScreenManager::AddOnScreenSizeChanged(const SizeHandler& handler) {
    Instance()->onScreenSizeChanged.Subscribe(handler);
}

void ScreenManager::RemoveOnScreenSizeChanged(const SizeHandler& handler) {
    // The static instance is only set at the manager's first frame; a handler added before then must still be
    // removable, so ask for the manager that exists rather than the registered one.
    if (ScreenManager* manager = GetExistence<ScreenManager>(instance))
        manager->onScreenSizeChanged.Unsubscribe(handler);
}

void ScreenManager::SetStaticInstance(Manager* manager) { instance = dynamic_cast<ScreenManager*>(manager); }

void ScreenManager::Initialize() {
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
}

void ScreenManager::InvokeScreenSizeChanged() { onScreenSizeChanged.Invoke(screenWidth, screenHeight); }

void ScreenManager::Update() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    InvokeScreenSizeChanged();
}

void ScreenManager::OnDestroy() { onScreenSizeChanged.Clear(); }

void ScreenManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ScreenManager, LegacyManagers::Manager>("ScreenManager");
}

}  // namespace CorvaneCore::LegacyManagers
