#pragma once

#include <set>

#include "engine/core/Event.h"
#include "engine/rendering/materials/Material.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class DoorOpener;

class KeyPickupEventArgs {
public:
    explicit KeyPickupEventArgs(int keysLeft) : KeysLeft(keysLeft) {}
    int KeysLeft;
};

// A key of a HARD level: it falls into place a few seconds after the start, the sleepwalker collects it by walking
// over it, and the door stays shut until every key is collected. Outside the HARD worlds keys remove themselves.
class Key : public Script {
public:
    static constexpr float FIRST_FALL_DELAY = 4.0f;

    // The keys still to collect in this level.
    static std::set<Key*> keys;
    // Raised on each pick-up; the sender is the key.
    static engine::EventHandler<KeyPickupEventArgs> KeyCountChanged;

    static int KeysLeft() { return static_cast<int>(keys.size()); }
    static bool HasAllKeys() { return KeysLeft() <= 0; }
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    float fallHeight = 10.0f;
    float fallSpeed = 9.81f;
    bool firstSpawn = false;
    engine::Ref<DoorOpener> Door;
    engine::Ref<engine::Material> shadow;
    engine::Ref<engine::Transform> shadowTransform;
    engine::Ref<engine::Transform> modelTransform;
    engine::Vector3 shadowStartPosition;
    bool pickedUp = false;
    bool spawning = false;
    engine::Vector3 position;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

    void SleepwalkerStateChanged(engine::Object* sender, const SleepwalkerStateChangedEventArgs& args);

private:
    void StartFall();
    void Show(bool shown);
    void SetShadowOpacity(float opacity);
    bool hard = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
