#pragma once

#include "engine/core/Object.h"
#include "engine/ui/canvas/Graphic.h"

namespace engine {

class ParticleSystem;
class TypeRegistry;

// Draws a particle system's live particles as part of the canvas it stands in, so they take the canvas's order:
// in front of the graphics drawn before it and behind those after it, under the canvas groups above it. Each
// particle is a quad in this graphic's plane, of its size, turned by its rotation, tinted by its colour and this
// graphic's, showing its texture-sheet frame of the picture on the system's renderer material. The system's
// renderer is switched off while this graphic is enabled, so cameras do not draw the particles a second time.
class ParticleSystemGraphic : public Graphic {
public:
    ParticleSystemGraphic();

    // The system drawn; null: the one on this object, else the first one below it.
    Ref<ParticleSystem> particleSystem;

    ParticleSystem* System() const;
    Texture2D* MainTexture() const override;

    void OnEnable() override;
    void OnDisable() override;
    // The particles move every frame after the frame calls and before the canvases are drawn; a renderer the
    // system was given after this graphic's enable is switched off here.
    void LateUpdate() override;

    static void RegisterType(TypeRegistry& registry);

protected:
    void OnPopulateMesh(UiGeometry& geometry) override;
};

}  // namespace engine
