#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/touch/TouchSprite.h"

namespace engine {
class TypeRegistry;
}

class ITouchControlNonAlloc;

// Sizes the sprites of the touch control on its object by the screen's density: a screen denser than the
// reference shrinks them, a coarser one grows them, within 1 +- maxPhysicalScaling.
class TouchControlScaler : public engine::Behaviour {
public:
    int ReferenceDPI = 320;
    int FallbackDPI = 160;
    float maxPhysicalScaling = 0.5f;

    // The factor for a density (the fallback for 0).
    float ScaleFactorFor(float dpi) const;
    float CurrentScaleFactor() const { return currentScaleFactor; }
    bool Initialized() const { return initialized; }

    void Awake() override;
    void Update() override;

protected:
    virtual void InitializeInternal() {}
    virtual void UpdateScalesInternal(float /*scaleFactor*/) {}

    ITouchControlNonAlloc* TouchControl() const;

private:
    void Initialize();

    engine::Ref<engine::Component> touchControl;
    float currentScaleFactor = 0.0f;
    std::map<engine::TouchSprite*, engine::Vector2> referenceSpriteSizes;
    bool initialized = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
