/*
 * Puts a downloaded sprite sheet on a list of particle systems and switches their emission. Awake
 * turns emission off; Initialize waits for the sheet and sets its texture before turning emission
 * on, so that emission does not start ahead of the new sheet. Empty entries in the list are
 * skipped.
 */
#include "launcher/Scripts/Items/ParticlesController.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture2D.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"
#include "launcher/Scripts/Downloadable/Visual.h"

namespace Corvane::Launcher {

void ParticlesController::Awake() { SetActive(false); }

void ParticlesController::SetActive(bool active) {
    for (auto& system : _particleSystems)
        if (system) system->emission.enabled = active;
}

void ParticlesController::SetTexture(engine::Texture* texture, int columns) {
    const int tiles = std::max(1, columns);
    for (auto& system : _particleSystems) {
        if (!system) continue;
        // Eight columns give start frames from 0 to 8 over 8 tiles; a count of 0 or less gives 0
        // to 1 over one tile.
        system->textureSheetAnimation.startFrame = engine::MinMaxCurve(0.0f, static_cast<float>(tiles));
        system->textureSheetAnimation.numTilesX = tiles;
        auto* renderer = system->GetComponent<engine::ParticleSystemRenderer>();
        // A system without a renderer or material still gets the frame settings above.
        if (auto* material = renderer ? renderer->GetMaterial() : nullptr) material->SetMainTexture(texture);
    }
}

engine::Task<void> ParticlesController::Initialize(std::optional<Particles> particles) {
    co_await engine::BindOwner(this);
    if (!particles) co_return;
    _particles = particles;
    std::shared_ptr<Visual> sheet;
    // A record without a sheet leaves this null and so ends with emission off, like a sheet
    // without content.
    if (particles->SpriteSheet) sheet = co_await particles->SpriteSheet->Download();
    if (sheet && sheet->HasContent()) {
        SetTexture(sheet->Texture(), particles->columns);
        SetActive(true);
    } else {
        SetActive(false);
    }
}

void ParticlesController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ParticlesController, engine::Behaviour>("ParticlesController")
        .Qualified("Corvane.Launcher.ParticlesController", "Corvane.Launcher")
        .Field("_particleSystems", &ParticlesController::_particleSystems);
}

}  // namespace Corvane::Launcher
