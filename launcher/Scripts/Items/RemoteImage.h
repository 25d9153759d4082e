#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class AspectRatioFitter;
class RawImage;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// A picture of the launcher's icon table chosen by key in scene data; the image stays off until the icon came.
class RemoteImage final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data; the two references default to the components on the same object.
    std::string _key;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;

    void Awake() override;
    void Start() override;

private:
    engine::Task<void> Show();
};

}  // namespace Corvane::Launcher
