#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/frame/Camera.h"

namespace engine {
class Animation;
class Renderer;
class TypeRegistry;
}  // namespace engine

// Base of the game's components: cached accessors of the owning object and its engine components.
// A cache that is empty or whose object was destroyed is fetched again on the next read, and a miss is
// not remembered, so a component added later is found.
class Script : public engine::Behaviour {
public:
    ~Script() override = 0;

    engine::GameObject* GameObject() const;
    engine::Transform* Transform() const;
    engine::Rigidbody* Rigidbody() const { return CachedComponent(rigidbody); }
    engine::Camera* Camera() const { return CachedComponent(camera); }
    engine::Renderer* Renderer() const;
    engine::Collider* Collider() const { return CachedComponent(collider); }
    engine::Animation* Animation() const;
    engine::AudioSource* Audio() const { return CachedComponent(audio); }

protected:
    // The cached-accessor rule for one component type on this object.
    template <class T>
    T* CachedComponent(engine::Ref<T>& cache) const {
        if (!cache) {
            engine::GameObject* owner = GameObject();
            cache = owner ? owner->GetComponent<T>() : nullptr;
        }
        return cache.Get();
    }

private:
    mutable engine::Ref<engine::Transform> transform;
    mutable engine::Ref<engine::Rigidbody> rigidbody;
    mutable engine::Ref<engine::Camera> camera;
    mutable engine::Ref<engine::Renderer> renderer;
    mutable engine::Ref<engine::Collider> collider;
    mutable engine::Ref<engine::Animation> animation;
    mutable engine::Ref<engine::GameObject> gameObject;
    mutable engine::Ref<engine::AudioSource> audio;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
