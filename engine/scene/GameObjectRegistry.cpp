// The scene-object operations that need the type registry: components by name, calls by name and copies.
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Get().TryFind(typeName);
    if (!type || !type->createComponent) {
        Logger::Error("Cannot add component '" + std::string(typeName) + "' to '" + name +
                      "': no registered component type has that name.");
        return nullptr;
    }
    return Attach(type->createComponent());
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* want = registry.TryFind(typeName);
    if (!want) return nullptr;
    for (auto& c : components_)
        if (!c->IsDestroyRequested() && registry.IsA(registry.TypeOf(c.get()), want)) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method) const {
    auto& registry = TypeRegistry::Get();
    // A receiver may add or remove components; walk a snapshot of handles.
    EngineWalk walk;
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyRequested()) receivers.emplace_back(b);
    bool any = false;
    for (auto& ref : receivers) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        if (!registry.FindMethod(registry.TypeOf(b), method)) continue;
        // A receiver that throws has still taken the message.
        bool invoked = true;
        GuardedCall(b, method, [&] { invoked = registry.InvokeMethod(b, method, nullptr); });
        any = invoked || any;
    }
    return any;
}

namespace {

// Copies into the active scene (or the parent's), then runs the creation calls of the new tree, parent first.
GameObject* CopyAndCreate(const GameObject* original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        Logger::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    Runtime& runtime = Runtime::Get();
    BuildOutput out;
    out.scene = parent ? parent->GetGameObject()->GetScene() : RuntimeAccess::Scenes(runtime).Active();
    if (!out.scene) out.scene = runtime.PersistentScene();
    GameObject* copy = CopyObjectTree(original, nullptr, out);
    Transform* t = copy->GetTransform();
    // The copy starts at a scene root with the original's local values. Without a parent, or when the world pose
    // is to stay, it takes the original's world pose first.
    if (!parent || worldPositionStays) {
        t->SetLocalPosition(original->GetTransform()->Position());
        t->SetLocalRotation(original->GetTransform()->Rotation());
    }
    if (parent) t->SetParent(parent, worldPositionStays);
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
    copy->RunCreation();
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) {
    return CopyAndCreate(original, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return CopyAndCreate(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return CopyAndCreate(original, parent, false, &position, &rotation);
}

}  // namespace engine
