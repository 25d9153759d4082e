#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Keeps a random bark interval running; the barks themselves come from the dog's clips (DogSoundHandler).
class DogBark : public Script {
public:
    engine::Ref<engine::GameObject> soundWave;
    float minInterval = 0.5f;
    float maxInterval = 3.0f;
    float timer = 0.0f;
    float maxTime = 0.0f;

    void Start() override;
    void Update() override;
    void Bark() {}
    void SpawnSoundWave() {}

private:
    void Restart();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
