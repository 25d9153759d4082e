#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/HierarchyChanges.h"
#include "engine/core/Logger.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Main thread only, like every scene object.
uint64_t g_layerChanges = 0;
}  // namespace

GameObject::GameObject() {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string_view name, Scene* scene) {
    GameObject* object = RuntimeAccess::Objects(Runtime::Get()).NewGameObject(name, scene);
    object->created_ = true;
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Logger::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ != layer) ++g_layerChanges;
    layer_ = layer;
}

uint64_t GameObject::LayerChanges() { return g_layerChanges; }

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetGameObject()->activeSelf_) return false;
    return !isTemplate_;
}

Scene* GameObject::GetScene() const { return scene_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (active && tearingDown_) {
        // Activation would run creation and enable calls on components that are being destroyed.
        Logger::Error("Cannot activate '" + name + "' while it is being destroyed.");
        return;
    }
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    CountHierarchyChange();
    bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool active) {
    // Taken out (destroyed at once by a call of this walk): it goes with its tree and hears nothing more.
    if (!created_ || tearingDown_) return;
    // One walk for the whole subtree: what its calls destroy at once is freed after it, so nothing walked here
    // goes under it (this object, a sibling, a child).
    EngineWalk walk;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyRequested()) continue;
        // A component may switch the object back, or destroy it, while we walk it; stop when the state no longer
        // holds.
        if (ActiveInHierarchy() != active || tearingDown_) return;
        c->RunActivate(active);
    }
    auto children = transform_->Children();
    for (Transform* child : children) {
        GameObject* o = child->GetGameObject();
        if (o->activeSelf_ && ActiveInHierarchy() == active) o->PropagateActive(active);
    }
}

void GameObject::RunCreation() {
    created_ = true;
    if (tearingDown_) return;
    EngineWalk walk;
    if (ActiveInHierarchy()) {
        for (size_t i = 0; i < components_.size(); ++i) {
            // An object switched off (or destroyed) by one of its own components gets no further creation calls.
            if (!ActiveInHierarchy() || tearingDown_) break;
            Component* c = components_[i].get();
            if (!c->IsDestroyRequested()) c->RunAwake();
        }
    }
    auto children = transform_->Children();
    for (Transform* child : children) child->GetGameObject()->RunCreation();
}

void GameObject::MarkTemplate() {
    isTemplate_ = true;
    for (Transform* child : transform_->Children()) child->GetGameObject()->MarkTemplate();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool runCreation) {
    if (tearingDown_) {
        Logger::Error("Cannot add a component to '" + name + "' while it is being destroyed.");
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->creationOrder_ = Runtime::Exists() ? RuntimeAccess::Objects(Runtime::Get()).NextCreationOrder() : 0;
    components_.push_back(std::move(component));
    CountHierarchyChange();
    if (!runCreation || !created_ || !ActiveInHierarchy()) return raw;
    Ref<Component> made(raw);
    {
        EngineWalk walk;
        raw->RunAwake();
    }
    // Its own creation calls may have destroyed it, or this object, at once: then there is nothing to hand back
    // (and this object may be gone too).
    Component* alive = made.Get();
    return alive && !alive->Control()->destroyedAtOnce ? alive : nullptr;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    if (!replacement) return nullptr;
    if (IsDestroyRequested()) {
        Logger::Error("The transform of '" + name + "' cannot be replaced: the object is being destroyed.");
        return nullptr;
    }
    Transform* old = transform_;
    Transform* raw = replacement.get();
    raw->gameObject_ = this;
    raw->creationOrder_ = old->creationOrder_;
    RuntimeAccess::TakeOver(*raw, *old);
    if (Runtime::Exists()) RuntimeAccess::NotifyComponentDestroyed(Runtime::Get(), old);
    // Component 0 is swapped in place, so the component order stays as it was.
    auto holder = std::move(components_.front());
    components_.front() = std::move(replacement);
    transform_ = raw;
    CountHierarchyChange();
    holder.reset();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
    CountHierarchyChange();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->Children()) child->GetGameObject()->CollectSubtree(out, includeInactive);
}

void GameObject::DestroyNow() {}

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    bool anchored = path.front() == '/';
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* o : Runtime::Get().AllObjectsInOrder(false)) {
        if (o->name != first) continue;
        if (anchored && o->transform_->Parent()) continue;
        if (rest.empty()) return o;
        Transform* t = o->transform_->Find(rest);
        if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : Runtime::Get().AllObjectsInOrder(false))
        if (o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Runtime::Get().AllObjectsInOrder(false))
        if (o->tag == tag) out.push_back(o);
    return out;
}

void DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->GetGameObject();
    }
    if (!go || !Runtime::Exists()) return;
    if (go->IsTearingDown()) {
        Logger::Error("Cannot keep '" + go->name + "' for the rest of the run: it is being destroyed.");
        return;
    }
    RuntimeAccess::Scenes(Runtime::Get()).MoveToPersistent(go->GetTransform()->Root()->GetGameObject());
}

}  // namespace engine
