/*
 * Fills the component caches on first read; lookups start from GameObject(), so a missing owner
 * yields null everywhere.
 */
#include "game/common/Script.h"

#include "engine/animation/Animation.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"

// Pure virtual, yet it needs this body because every derived destructor calls it.
Script::~Script() = default;

engine::GameObject* Script::GameObject() const {
    if (!gameObject) gameObject = GetGameObject();
    return gameObject.Get();
}

engine::Transform* Script::Transform() const {
    if (!transform) {
        engine::GameObject* owner = GameObject();
        // A null stored here leaves the cache empty, so the next call tries again.
        transform = owner ? owner->GetTransform() : nullptr;
    }
    return transform.Get();
}

engine::Renderer* Script::Renderer() const { return CachedComponent(renderer); }

engine::Animation* Script::Animation() const { return CachedComponent(animation); }

void Script::RegisterType(engine::TypeRegistry& registry) { registry.Register<Script, Behaviour>("Script"); }
