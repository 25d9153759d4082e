#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Keeps the audio listener (made from its template) where this object is.
class HandleAudioListener : public Script {
public:
    engine::Ref<engine::GameObject> listenerPrefab;
    engine::Ref<engine::GameObject> listener;

    void Start() override;
    void FixedUpdate() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
