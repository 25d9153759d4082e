#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
struct Vector3;
struct Quaternion;

// A scene object: name, tag, layer, active flag, a transform and ordered components.
class GameObject : public Object {
public:
    // Makes an empty object at the root of the active scene (or the given one). It is owned by the runtime.
    static GameObject* Create(std::string_view name = "New Game Object", Scene* scene = nullptr);
    // Use Create; the constructor is public for the runtime and the scene builder.
    GameObject();
    ~GameObject() override;

    std::string tag = "Untagged";

    int Layer() const { return layer_; }
    // Counts every layer change of any object: the same while no object changed its layer.
    static uint64_t LayerChanges();
    void SetLayer(int layer);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    Transform* GetTransform() const { return transform_; }
    // Puts a derived transform (a rect transform) in the place of component 0. It takes over the pose, parent and
    // children; the old transform goes at once (references to it read as null). Refused, with an error line, on
    // an object whose destroy was requested.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <class T>
    T* ReplaceTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        auto made = std::make_unique<T>();
        T* raw = made.get();
        return ReplaceTransform(std::move(made)) ? raw : nullptr;
    }
    Scene* GetScene() const;

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T* raw = component.get();
        raw->SetCallbackMask(CallbackMaskOf<T>());
        return Attach(std::move(component)) ? raw : nullptr;
    }
    // Adds a component by its registered type name; null (and an error line) when the type is unknown.
    Component* AddComponent(std::string_view typeName);
    // Attaches a component that was made elsewhere (by the registry's factory) and runs its creation call.
    // Null (and an error line) while the object gets its destroy calls: the component would never be unregistered.
    Component* Attach(std::unique_ptr<Component> component, bool runCreation = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // Self first, then the subtree in pre-order; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // By registered type name (base types match too).
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls a registered method by name on every behaviour; false when none has it.
    bool SendMessage(std::string_view method) const;

    // Lookups over every loaded scene, kept objects included, active objects only,
    // in scene load order then hierarchy pre-order.
    // A name, or a path "/Root/Child/Grandchild" ("Root/Child" also works; a leading "/" anchors at a root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Runs the creation (and enable) calls of the whole tree, parent first; inactive parts wait for activation.
    void RunCreation();
    bool IsCreated() const { return created_; }
    // A template's tree never gets calls; it is copied by Instantiate.
    bool IsTemplate() const { return isTemplate_; }
    void PropagateActive(bool active);
    // True from the moment the object is destroyed (taken out by DestroyImmediate, or its teardown begins) until it
    // is freed. Its hierarchy and components are fixed then, and lookups no longer find it.
    bool IsTearingDown() const { return tearingDown_; }
    // Destroyed at once inside an engine walk and waiting for the walk to end: it hears no engine call until its
    // teardown, whose calls (the systems' exits, then disable and destroy) it hears.
    bool IsTakenOut() const { return tearingDown_ && !teardownRunning_; }

protected:
    friend class RuntimeAccess;
    void DestroyNow() override;

private:
    void MarkTemplate();
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;
    // Only the runtime takes components off, after their destroy calls and the systems' notice.
    void RemoveComponent(Component* component);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool created_ = false;
    bool isTemplate_ = false;
    bool tearingDown_ = false;
    bool teardownRunning_ = false;
};

// Every live component of a type in the loaded scenes, in scene load order then hierarchy pre-order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Makes a copy of a template (or of any scene object) with its whole tree; creation calls run at once.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Keeps a root object (or the root above a child) for the rest of the run.
void DontDestroyOnLoad(Object* object);

}  // namespace engine

#include "engine/core/GameObject.inl"
