#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class BackgroundScale;

// The one way the camera rig reads and writes the main camera's orthographic size; a change rescales the
// backdrop so it keeps covering the view.
class OrtographicSize : public Script {
public:
    engine::Ref<BackgroundScale> backgroundScale;

    static float GetValue();
    static void SetValue(float value);
    static OrtographicSize* GetInstance();
    // The screen's width over its height (1 while it has no height).
    static float ScreenAspect();

    float Value();
    void SetValueOf(float value);

    void Awake() override { instance = this; }
    void Start() override;

private:
    static inline engine::Ref<OrtographicSize> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
