#pragma once

#include "core/events/SafeAction.h"
#include "core/managers/Manager.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::LegacyManagers {

// A Global manager that raises OnScreenSizeChanged (new width and height in pixels) in the first frame at which
// either dimension differs from the stored pair.
class ScreenManager : public Manager {
public:
    using SizeHandler = Utility::SafeAction<int, int>::Handler;

    // Found or made on first use, as "ScreenManager" under "Managers (Persistent)".
    static ScreenManager* Instance();
    static bool HasInstance();

    // Adding makes the manager when needed. Removing goes to whichever manager exists (even one whose first
    // frame has not come yet) and never makes one.
    static void AddOnScreenSizeChanged(const SizeHandler& handler);
    static void RemoveOnScreenSizeChanged(const SizeHandler& handler);

    void InvokeScreenSizeChanged();

    Manager* StaticInstance() const override { return instance.Get(); }
    void SetStaticInstance(Manager* manager) override;
    ManagerEnvironmentType EnvironmentType() const override { return ManagerEnvironmentType::Global; }

    void Update() override;
    void OnDestroy() override;

    Utility::SafeAction<int, int> onScreenSizeChanged;
    int screenWidth = 0;
    int screenHeight = 0;

protected:
    void Initialize() override;

private:
    static engine::Ref<ScreenManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::LegacyManagers
