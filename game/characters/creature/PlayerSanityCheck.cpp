#include "game/characters/creature/PlayerSanityCheck.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

void PlayerSanityCheck::Update() {
    const engine::Vector3 p = Transform()->Position();
    // Below the floor, or past the far x or z bound; the near bounds do not count.
    if (p.y < minimumY || p.x > maximumX || p.z > maximumZ) SceneManager::Instance()->ReloadCurrentLevel();
}

void PlayerSanityCheck::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerSanityCheck, Script>("PlayerSanityCheck")
        .Field("minimumY", &PlayerSanityCheck::minimumY)
        .Field("maximumX", &PlayerSanityCheck::maximumX)
        .Field("maximumZ", &PlayerSanityCheck::maximumZ);
}
