#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

class TypeRegistry;
class Camera;
class TouchControl;

// The switch of the on-screen controls and their touch device. Enabled, it creates every control and, each frame,
// hands the screen's touches to them and lets them submit their state to the touch device (a pad with the id
// TOUCH_DEVICE); disabled, it destroys them (a held control lets go) and disconnects the device.
class TouchManager : public Behaviour {
public:
    static constexpr int TOUCH_DEVICE = -100;

    // Draws the controls' pictures (orthographic); none draws them in pixel units.
    Ref<engine::Camera> touchCamera;

    static TouchManager* Instance();
    static const engine::Camera* Camera();
    static bool ControlsEnabled();

    // The part of the screen free of cut-outs (pixels); the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();

    // Controls call these when enabled and disabled.
    static void Register(TouchControl* control);
    static void Unregister(TouchControl* control);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static std::vector<Ref<TouchControl>> Controls();
    uint64_t updateTick = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
