/*
 * Looks up one level when the object awakes and switches a child picture on or off to match; the
 * choice is made there once and not refreshed later.
 */
#include "game/level/scenery/Nightmare.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"

void Nightmare::Awake() {
    engine::Transform* image = Extensions::GetChild(GetTransform(), IMAGE);
    if (!image) return;
    const ::Level* level = SceneManager::Instance()->GetLevel(HARD_WORLD, 0);
    // A level that is not found hides the picture, just as a closed one does.
    image->GetGameObject()->SetActive(level && level->IsOpen());
}

void Nightmare::RegisterType(engine::TypeRegistry& registry) { registry.Register<Nightmare, Behaviour>("Nightmare"); }
