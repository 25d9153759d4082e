/*
 * Turns an image and moves its alpha toward _targetT every frame. SetActive only sets the target,
 * so hiding is carried out by later Update calls and starts from the alpha reached so far.
 */
#include "launcher/Scripts/Video/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Graphic.h"

namespace Corvane::Launcher {

void Spinner::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Spinner, engine::Behaviour>("Spinner")
        .Qualified("Corvane.Launcher.Spinner", "Corvane.Launcher")
        .Field("_image", &Spinner::_image)
        .Field("_axis", &Spinner::_axis)
        .Field("_speed", &Spinner::_speed)
        .Field("_fadeSpeed", &Spinner::_fadeSpeed)
        .Field("_targetT", &Spinner::_targetT);
}

void Spinner::SetActive(bool active) {
    _targetT = active ? 1.0f : 0.0f;
    if (active)
        if (engine::Graphic* image = _image.Get()) image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void Spinner::Update() {
    engine::Graphic* image = _image.Get();
    if (!image) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    image->GetTransform()->Rotate(_axis, _speed * dt);
    // MoveTowards stops at the target without overshooting. At a _fadeSpeed of 5 a full fade takes
    // 0.2 s, whatever the frame rate; the turning goes on even at alpha 0.
    const float alpha = engine::Mathf::MoveTowards(image->Color().a, _targetT, _fadeSpeed * dt);
    image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace Corvane::Launcher
