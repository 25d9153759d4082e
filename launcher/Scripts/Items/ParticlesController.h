#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Downloadable/RawData.h"

namespace engine {
class ParticleSystem;
class Texture;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Dresses the landing screen's particle systems in the home game's sprite sheet: each particle shows one of its
// columns. The systems emit only once a sheet came.
class ParticlesController final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;

    // No record changes nothing; a record whose sheet does not come switches emission off.
    engine::Task<void> Initialize(std::optional<Particles> particles);
    void SetActive(bool active);
    // A sheet of `columns` frames in one row (fewer than one counts as one).
    void SetTexture(engine::Texture* texture, int columns);

    void Awake() override;

private:
    std::optional<Particles> _particles;
};

}  // namespace Corvane::Launcher
