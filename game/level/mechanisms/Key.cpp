/*
 * Keeps the static set of keys still to collect, whose size is the count the door asks for. A key
 * joins the set in Awake, leaves it when the sleepwalker touches it and joins again when he
 * respawns, which is why a pick-up hides the key instead of destroying it. Update starts the first
 * fall and FixedUpdate moves the key down to its resting place.
 */
#include "game/level/mechanisms/Key.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"
#include "game/level/mechanisms/DoorOpener.h"

using engine::Vector3;

std::set<Key*> Key::keys;
engine::EventHandler<KeyPickupEventArgs> Key::KeyCountChanged;

void Key::Awake() {
    engine::Transform* container = Extensions::GetChild(Transform(), "Container");
    shadowTransform = container ? Extensions::GetChild(container, "Shadow") : nullptr;
    modelTransform = container ? Extensions::GetChild(container, "Model") : nullptr;
    if (shadowTransform)
        if (auto* r = shadowTransform->GetGameObject()->GetComponent<engine::Renderer>()) shadow = r->GetMaterial();
    if (engine::GameObject* door = engine::GameObject::Find("Door")) Door = door->GetComponent<DoorOpener>();
    position = Transform()->Position();
    // The event is static and outlives a level, so handlers left from an earlier one are dropped
    // here.
    KeyCountChanged.Clear();
    hard = SceneManager::IsHard();
    // Leaving before the insert keeps such a key out of the count, so it never holds the door
    // shut.
    if (!hard) {
        if (shadowTransform) engine::Object::Destroy(shadowTransform->GetGameObject());
        engine::Object::Destroy(GameObject());
        return;
    }
    keys.insert(this);
    Show(false);
    SetShadowOpacity(0.0f);
}

void Key::Start() {
    SleepwalkerState::StateChanged.Subscribe(engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>(
        this, &Key::SleepwalkerStateChanged));
    // Taken while the key still stands at its resting place; FixedUpdate holds the shadow at this
    // spot while the key above it falls.
    if (hard && shadowTransform) shadowStartPosition = shadowTransform->Position();
}

void Key::Update() {
    if (!hard) return;
    if (shadowTransform && modelTransform)
        shadowTransform->SetRotation(modelTransform->Rotation() * engine::Quaternion::Euler(90, 90, 0));
    if (!firstSpawn && engine::Time::TimeSinceLevelLoad() > FIRST_FALL_DELAY) {
        StartFall();
        firstSpawn = true;
    }
}

void Key::StartFall() {
    Transform()->SetPosition(position + Vector3::Up() * fallHeight);
    Show(true);
    SetShadowOpacity(0.0f);
    spawning = true;
}

void Key::FixedUpdate() {
    if (!spawning) return;
    engine::Transform* t = Transform();
    t->SetPosition(Vector3::MoveTowards(t->Position(), position, fallSpeed * engine::Time::DeltaTime()));
    if (shadowTransform) shadowTransform->SetPosition(shadowStartPosition);
    // Opacity rises as the key comes down: with fallHeight 10, a key 2.5 units above its place
    // gives 0.75.
    SetShadowOpacity(1.0f - (t->Position().y - position.y) / fallHeight);
    if ((t->Position() - position).SqrMagnitude() <= 0.01f) {
        t->SetPosition(position);
        spawning = false;
        SetShadowOpacity(1.0f);
    }
}

// A key still hidden before its first fall cannot be collected: it is not in the level yet.
void Key::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker" || pickedUp || !firstSpawn) return;
    if (engine::AudioSource* sound = Audio()) sound->Play();
    Show(false);
    // Removed before the event is raised, so handlers that ask KeysLeft() see the lowered count.
    keys.erase(this);
    pickedUp = true;
    KeyCountChanged.Invoke(this, KeyPickupEventArgs(KeysLeft()));
}

void Key::SleepwalkerStateChanged(engine::Object*, const SleepwalkerStateChangedEventArgs& args) {
    if (args.CurrentState != SleepwalkerState::State::Spawning || !pickedUp) return;
    pickedUp = false;
    keys.insert(this);
    StartFall();
    // KeyCountChanged is raised on pick-ups alone, so the door has to be told directly that a key
    // is left again.
    if (Door) Door->CheckKeys();
}

void Key::OnDestroy() {
    // A key destroyed before it was collected would otherwise stay in the static set as a dangling
    // pointer and keep the count up.
    keys.erase(this);
    SleepwalkerState::StateChanged.Unsubscribe(
        engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>(this,
                                                                                   &Key::SleepwalkerStateChanged));
}

void Key::Show(bool shown) {
    // Switches the renderers and not the object, so a hidden key still gets its updates and
    // events.
    for (engine::Renderer* r : GameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(shown);
}

void Key::SetShadowOpacity(float opacity) {
    if (shadow) shadow->SetFloat("_Opacity", opacity);
}

void Key::ResetStatics() {
    keys.clear();
    KeyCountChanged.Clear();
}

void Key::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Key, Script>("Key").Field("fallHeight", &Key::fallHeight).Field("fallSpeed", &Key::fallSpeed);
}
