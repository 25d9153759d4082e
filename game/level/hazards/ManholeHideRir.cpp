#include "game/level/hazards/ManholeHideRir.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void ManholeHideRir::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker") return;
    // The whole sleepwalker goes, not the one collider that touched: a child moved alone would be torn off him.
    engine::Transform* root = other->GetTransform()->Root();
    root->SetPosition(root->Position() + engine::Vector3::Down() * HIDE_DEPTH);
}

void ManholeHideRir::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ManholeHideRir, Script>("ManholeHideRir");
}
