/*
 * Passes a trigger contact up the hierarchy by calling the method named in the message on the
 * components of this object and then of each ancestor, with the collider as argument.
 */
#include "game/level/mechanisms/CollisionNotify.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"

void CollisionNotify::OnTriggerEnter(engine::Collider* other) {
    if (!other || message.empty()) return;
    // The tag is read from the root, so a collider on any child of a tagged character passes.
    if (!requiredTag.empty() && other->GetTransform()->Root()->GetGameObject()->tag != requiredTag) return;
    const engine::MethodArgument argument = engine::MethodArgument::ObjectRef(other);
    const engine::Ref<engine::Collider> entered = other;
    // The collider is tested again at each level, so the climb ends if a receiver has destroyed
    // it.
    for (engine::Transform* t = Transform(); t && entered; t = t->Parent()) {
        // A receiver may change the hierarchy: the components are taken before any is called.
        for (engine::Component* c : t->GetGameObject()->GetComponents<engine::Component>())
            engine::TypeRegistry::Get().InvokeMethod(c, message, &argument);
    }
}

void CollisionNotify::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CollisionNotify, Script>("CollisionNotify")
        .Field("requiredTag", &CollisionNotify::requiredTag)
        .Field("message", &CollisionNotify::message);
}
