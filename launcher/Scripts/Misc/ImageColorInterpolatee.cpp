/*
 * Blends a graphic's colour between two ends by a progress value, and can hide the graphic at
 * zero.
 */
#include "launcher/Scripts/Misc/ImageColorInterpolatee.h"

#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/canvas/Graphic.h"

namespace Corvane::Launcher {

void ImageColorInterpolatee::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ImageColorInterpolatee, engine::Behaviour>("ImageColorInterpolatee")
        .Qualified("Corvane.Launcher.ImageColorInterpolatee", "Corvane.Launcher")
        .Field("image", &ImageColorInterpolatee::image)
        .Field("originColor", &ImageColorInterpolatee::originColor)
        .Field("destinationColor", &ImageColorInterpolatee::destinationColor)
        .Field("t", &ImageColorInterpolatee::t)
        .Field("setAtStart", &ImageColorInterpolatee::setAtStart)
        .Field("disableAtZero", &ImageColorInterpolatee::disableAtZero);
}

void ImageColorInterpolatee::Start() {
    // Without setAtStart the graphic keeps its scene colour until the first SetT.
    if (setAtStart) SetT(t);
}

void ImageColorInterpolatee::SetT(float value) {
    // Stored as given, even without a graphic, so T() can report 1.2 while the colour stops at the
    // destination.
    t = value;
    engine::Graphic* graphic = image.Get();
    if (!graphic) return;
    graphic->SetColor(engine::Color::Lerp(originColor, destinationColor, value));
    // Written on each call, so a graphic disabled elsewhere comes back on unless disableAtZero
    // applies.
    graphic->SetEnabled(!(disableAtZero && value <= 0.0f));
}

}  // namespace Corvane::Launcher
