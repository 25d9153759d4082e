#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Graphic;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// The video viewer's load indicator: its image turns about an axis and fades toward shown or hidden, on unscaled
// time. Switched on, it always fades in from nothing.
class Spinner final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Graphic> _image;
    engine::Vector3 _axis{0.0f, 0.0f, 1.0f};
    float _speed = 0.0f;      // degrees per second
    float _fadeSpeed = 5.0f;  // alpha per second
    float _targetT = 0.0f;

    void SetActive(bool active);
    bool IsActive() const { return _targetT > 0.0f; }

    void Update() override;
};

}  // namespace Corvane::Launcher
