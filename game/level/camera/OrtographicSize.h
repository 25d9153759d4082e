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

    float Value();
    void SetValueOf(float value);

    void Awake() override { instance = this; }
    void Start() override;

private:
    static inline engine::Ref<OrtographicSize> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// The backdrop below the camera: scaled to cover the view at every size.
class BackgroundScale : public Script {
public:
    static constexpr float height = 9.4f;
    static constexpr float width = 25.7f;

    void Update() override { PerformScale(); }
    void PerformScale();
    static void RegisterType(engine::TypeRegistry& registry);
};

// A vignette overlay sized to the view.
class VignettingScale : public Script {
public:
    float scale = 1.1f;

    void Update() override { PerformScale(); }
    void PerformScale();
    static void RegisterType(engine::TypeRegistry& registry);
};
