#include "engine/core/ObjectStore.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Immediate destroys that destroy calls chain onto one another end after this many.
constexpr size_t MAX_CHAINED_DESTROYS = 100000;
}  // namespace

GameObject* ObjectStore::NewGameObject(std::string_view name, Scene* scene) {
    auto object = std::make_unique<GameObject>();
    GameObject* raw = object.get();
    raw->name = std::string(name);
    RuntimeAccess::SetCreationOrder(*raw->GetTransform(), NextCreationOrder());
    SceneStore& scenes = RuntimeAccess::Scenes(runtime_);
    if (scene == nullptr) scene = scenes.Active() ? scenes.Active() : scenes.Persistent();
    if (scene->IsUnloading()) {
        // A scene being unloaded is freed right after its roots: an object put there would outlive it.
        Scene* live = scenes.LiveScene();
        Logger::Warning("'" + raw->name + "' was made while scene '" + scene->Name() +
                        "' was being unloaded; it goes "
                        "to scene '" +
                        live->Name() + "'.");
        scene = live;
    }
    RuntimeAccess::SetScene(*raw, scene);
    RuntimeAccess::AddRoot(*scene, raw);
    owned_.emplace(raw->GetInstanceID(), std::move(object));
    return raw;
}

void ObjectStore::Own(std::unique_ptr<Object> object) {
    int id = object->GetInstanceID();
    owned_.emplace(id, std::move(object));
}

void ObjectStore::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), runtime_.GetClocks().time + delay});
        return;
    }
    if (object->IsDestroyRequested()) return;
    object->Control()->destroyRequested = true;
    CountHierarchyChange();
    destroyQueue_.push_back(Ref<Object>(object));
}

void ObjectStore::DestroyImmediate(Object* object) {
    if (!object || !object->Control()->object) return;
    if (dynamic_cast<Transform*>(object)) {
        Logger::Error("Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    // Already taken out: it goes with the teardown that took it, once.
    if (object->Control()->destroyedAtOnce) return;
    TakeOut(object);
    teardownQueue_.push_back(Ref<Object>(object));
    // Inside a walk (or a teardown) it is freed once that is over; the walk picks it up.
    if (walkDepth_ == 0) RunTeardowns();
}

void ObjectStore::EndWalk() {
    if (--walkDepth_ > 0 || teardownQueue_.empty()) return;
    RunTeardowns();
}

void ObjectStore::TakeOut(Object* object) {
    // `behaviour`: the object as a behaviour, null when it is none.
    auto takeOut = [this](Object* o, Behaviour* behaviour, bool requested) {
        if (requested) o->Control()->destroyRequested = true;
        o->Control()->destroyedAtOnce = true;
        CountHierarchyChange();
        // Out of the frame's lists and its routines stopped now, so no walk calls it again; its disable and destroy
        // calls come with its teardown.
        if (behaviour) {
            RuntimeAccess::UnregisterBehaviour(runtime_, behaviour);
            runtime_.Routines().StopAll(behaviour);
        }
    };
    auto* root = dynamic_cast<GameObject*>(object);
    if (!root) {
        auto* component = dynamic_cast<Component*>(object);
        takeOut(object, component ? ComponentCast<Behaviour>(component) : nullptr, true);
        return;
    }
    // The tree's objects read as destroy-requested and are gone for lookups (IsTearingDown); their components stay
    // as they are until their own destroy calls, so the exits the systems send when they drop the tree reach every
    // behaviour of it, and each finds its siblings meanwhile.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        takeOut(o, nullptr, true);
        RuntimeAccess::MarkTearingDown(*o);
        // A component's class gives whether it is a behaviour (ComponentCast), with no class-tree walk each.
        for (auto& c : o->Components()) takeOut(c.get(), ComponentCast<Behaviour>(c.get()), false);
        for (Transform* child : o->GetTransform()->Children()) stack.push_back(child->GetGameObject());
    }
}

void ObjectStore::RunTeardowns() {
    // Destroys that the destroy calls ask for join the queue and are freed in this loop, after the teardown in
    // progress, so it never frees what that teardown still walks.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(walkDepth_);
    size_t i = 0;
    for (; i < teardownQueue_.size() && i < MAX_CHAINED_DESTROYS; ++i) {
        if (Object* o = teardownQueue_[i].Get()) DestroyOne(o);
    }
    if (i < teardownQueue_.size()) {
        Logger::Error("Destroy calls kept destroying more objects at once; the rest go at the end of the frame.");
        for (size_t k = i; k < teardownQueue_.size(); ++k)
            if (Object* o = teardownQueue_[k].Get()) {
                o->Control()->destroyedAtOnce = false;
                destroyQueue_.push_back(teardownQueue_[k]);
            }
    }
    teardownQueue_.clear();
}

void ObjectStore::DestroyOne(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go, true);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject* owner = component->GetGameObject();
        // A component of an object being torn down goes with its object.
        if (owner && owner->IsTearingDown()) return;
        RuntimeAccess::NotifyComponentDestroyed(runtime_, component);
        RuntimeAccess::DestroyNow(*component);
        if (owner) RuntimeAccess::RemoveComponent(*owner, component);
    } else {
        RuntimeAccess::DestroyNow(*object);
        owned_.erase(object->GetInstanceID());
    }
}

void ObjectStore::DestroyGameObjectNow(GameObject* object, bool runCallbacks) {
    TakeOut(object);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        RuntimeAccess::MarkTeardownRunning(*o);
        auto& children = o->GetTransform()->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    // From here on the tree is fixed: components cannot be added, parents not changed, and destroys asked for by
    // the calls below wait until the tree is gone. So the lists walked here stay valid.
    if (runCallbacks) {
        // Systems drop the whole tree first, so pairs, voices and the like end while every behaviour of the tree
        // can still hear of it; then the tree's destroy calls, parent first, in component order.
        std::vector<Component*> going;
        for (GameObject* o : subtree)
            for (auto& c : o->Components()) going.push_back(c.get());
        RuntimeAccess::NotifyComponentsDestroyed(runtime_, going);
        for (GameObject* o : subtree) {
            auto& components = o->Components();
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].get();
                c->Control()->destroyRequested = true;
                RuntimeAccess::DestroyNow(*c);
            }
        }
    }
    // Detach the root, then free the tree leaves first.
    Transform* t = object->GetTransform();
    Ref<GameObject> formerParent;
    if (Transform* parent = t->Parent()) {
        RuntimeAccess::RemoveChild(*parent, t);
        RuntimeAccess::SetParentRaw(*t, nullptr);
        if (runCallbacks) formerParent = parent->GetGameObject();
    } else if (Scene* scene = object->GetScene()) {
        RuntimeAccess::RemoveRoot(*scene, object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto owned = owned_.find(o->GetInstanceID());
        if (owned != owned_.end()) {
            auto holder = std::move(owned->second);
            owned_.erase(owned);
            holder.reset();
        }
    }
    // The parent hears that it lost a child once the child is gone.
    if (GameObject* parent = formerParent.Get(); parent && !parent->IsTearingDown())
        SendToHandlers<ITransformHierarchyHandler>(
            parent, [](ITransformHierarchyHandler& h) { h.OnTransformChildrenChanged(); });
}

void ObjectStore::ProcessDestroys() {
    double now = runtime_.GetClocks().time;
    for (auto& delayed : delayedDestroys_) {
        if (delayed.object && delayed.at <= now) {
            Object* o = delayed.object.Get();
            delayed.object.Reset();
            RequestDestroy(o, 0);
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    for (int round = 0; round < MAX_DESTROY_ROUNDS && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            DestroyImmediate(o);
        }
    }
    if (!destroyQueue_.empty()) {
        Logger::Error("Destroy calls kept destroying more objects; the rest go next frame.");
    }
    // Tasks bound to an owner destroyed this frame complete as canceled now, not whenever (if ever) what they
    // wait for completes.
    TaskFrames::CancelOrphans();
}

}  // namespace engine
