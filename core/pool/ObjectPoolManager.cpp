/*
 * Reuses copies of engine objects instead of making a new one for each request. Each original has
 * a pool with its copies and a stack of free ones; a fetch pops a live free copy or makes one, and
 * records which original it came from. A release only queues the object, and the late update then
 * parks it and uses that record to return it to its pool. The static calls reach the running
 * manager through the MainManager, and InitializeManager must have run first so that the hook and
 * the parent transforms exist.
 */
#include "core/pool/ObjectPoolManager.h"

#include <algorithm>

#include "core/managers/MainManager.h"
#include "core/updater/Updater.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Managers::ObjectPool {
namespace {

engine::Ref<ObjectPoolManager> g_managerInstance;

bool Contains(const std::vector<engine::Ref<engine::Object>>& list, const engine::Object* o) {
    return std::any_of(list.begin(), list.end(), [o](const engine::Ref<engine::Object>& r) { return r.Get() == o; });
}

}  // namespace

ObjectPoolManager::~ObjectPoolManager() {
    if (hooked)
        Utility::Updater::RemoveLateUpdateEvent(Utility::Updater::Handler(this, &ObjectPoolManager::OnLateUpdate));
}

// Only the configuration is copied. Pools, parents and the update hook belong to one running
// manager and are set up by InitializeManager.
std::unique_ptr<Manager> ObjectPoolManager::Clone() const {
    auto copy = std::make_unique<ObjectPoolManager>();
    copy->name = name;
    copy->preloaders = preloaders;
    return copy;
}

ObjectPoolManager* ObjectPoolManager::ManagerInstance() {
    // The cached reference reads as null once the manager is gone, so the lookup is then repeated.
    // A failed lookup is not cached and logs an error at each call.
    if (ObjectPoolManager* cached = g_managerInstance.Get()) return cached;
    MainManager* main = MainManager::Instance();
    ObjectPoolManager* found = main ? main->GetManager<ObjectPoolManager>() : nullptr;
    if (!found) {
        engine::Logger::Error("[ObjectPool] No ObjectPoolManager is initialised in the MainManager.");
        return nullptr;
    }
    g_managerInstance = found;
    return found;
}

// Preloading comes last because GetInstance and ReleaseInternal move copies under the two parents
// created here. Both parents hang under one root that survives scene changes.
void ObjectPoolManager::InitializeManager() {
    pools.clear();
    checkedOutObjects.clear();
    objectsToFree.clear();
    Utility::Updater::AddLateUpdateEvent(Utility::Updater::Handler(this, &ObjectPoolManager::OnLateUpdate));
    hooked = true;
    engine::GameObject* root = engine::GameObject::Create("ObjectPool");
    engine::GameObject* def = engine::GameObject::Create("DefaultParent");
    engine::GameObject* storage = engine::GameObject::Create("StorageParent");
    def->GetTransform()->SetParent(root->GetTransform(), false);
    storage->GetTransform()->SetParent(root->GetTransform(), false);
    engine::DontDestroyOnLoad(root);
    defaultParent = def->GetTransform();
    storageParent = storage->GetTransform();
    for (const auto& preloader : preloaders) {
        if (!preloader) continue;
        for (const auto& container : preloader->GetObjectsToPreload())
            PreloadObject(container.prefab.Get(), container.numberToPreload);
    }
}

// Creates an empty pool on first use. The key is the instance ID of the exact object passed, so a
// component and its game object would get different pools.
ObjectPoolManager::Pool& ObjectPoolManager::GetPool(engine::Object* original) {
    return pools[original->GetInstanceID()];
}

void ObjectPoolManager::PreloadObject(engine::Object* prefab, int numberToPreload) {
    if (!prefab) return;
    // A component names its scene object, as in the typed fetch: the copies are of the whole object.
    if (auto* component = dynamic_cast<engine::Component*>(prefab)) prefab = component->GetGameObject();
    // All copies are taken before the first is given back. Releasing inside the loop would let
    // each GetInstance pop the copy just returned, so a count of 3 would leave one object instead
    // of three. Free copies already in the pool count too: with 2 free, a request for 5 makes 3
    // more.
    std::vector<engine::Object*> made;
    for (int i = 0; i < numberToPreload; ++i)
        if (engine::Object* copy = GetInstance(prefab)) made.push_back(copy);
    for (engine::Object* copy : made) ReleaseInternal(copy);
}

engine::Object* ObjectPoolManager::GetInstance(engine::Object* original) {
    if (!original) return nullptr;
    Pool& pool = GetPool(original);
    engine::Object* copy = nullptr;
    // A free copy may have been destroyed meanwhile: never hand that out.
    while (!copy && !pool.freeStack.empty()) {
        copy = pool.freeStack.back().Get();
        pool.freeStack.pop_back();
    }
    if (!copy) {
        if (auto* go = dynamic_cast<engine::GameObject*>(original)) {
            copy = engine::Instantiate(go);
        } else {
            std::unique_ptr<engine::Object> clone = engine::TypeRegistry::Get().CloneObject(original);
            if (!clone) {
                engine::Logger::Error("[ObjectPool] " + original->name + " cannot be copied.");
                return nullptr;
            }
            // The raw pointer is read before ownership moves to the runtime; the pool itself holds
            // only references.
            copy = clone.get();
            engine::Runtime::Get().Own(std::move(clone));
        }
        if (!copy) return nullptr;
        // References to destroyed copies are pruned whenever a new one is added, which keeps the
        // list from growing without end. A reused copy is already listed.
        std::erase_if(pool.all, [](const engine::Ref<engine::Object>& r) { return !r; });
        pool.all.emplace_back(copy);
    }
    // ReleaseInstance finds the right pool through this record, which is keyed by the copy and not
    // by the original.
    checkedOutObjects[copy->GetInstanceID()] = CheckedOut{copy, original};
    if (auto* go = dynamic_cast<engine::GameObject*>(copy)) {
        go->SetActive(true);
        // This takes a reused copy out of the storage parent; Fetch may then move it under the
        // caller's parent.
        if (defaultParent) go->GetTransform()->SetParent(defaultParent.Get(), true);
    }
    return copy;
}

engine::GameObject* ObjectPoolManager::Fetch(engine::GameObject* original, const engine::Vector3& position,
                                             const engine::Quaternion& rotation, bool useWorldSpace,
                                             engine::Transform* parent) {
    if (!original) return nullptr;
    ObjectPoolManager* manager = ManagerInstance();
    if (!manager) return nullptr;
    auto* copy = dynamic_cast<engine::GameObject*>(manager->GetInstance(original));
    if (!copy) return nullptr;
    engine::Transform* t = copy->GetTransform();
    // The parent is set before the placement because local position and rotation are relative to
    // it.
    if (parent) t->SetParent(parent, true);
    if (useWorldSpace) {
        t->SetPositionAndRotation(position, rotation);
    } else {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        // Local placement also restores the original's scale, so a change made during an earlier
        // use does not carry over. World placement leaves the scale alone.
        t->SetLocalScale(original->GetTransform()->LocalScale());
    }
    return copy;
}

engine::GameObject* ObjectPoolManager::Fetch(engine::GameObject* original, const engine::Vector3& position,
                                             bool useWorldSpace, engine::Transform* parent) {
    // The null test is needed here because the original's transform is read before the main
    // overload can check it.
    if (!original) return nullptr;
    return Fetch(original, position, original->GetTransform()->LocalRotation(), useWorldSpace, parent);
}

engine::GameObject* ObjectPoolManager::Fetch(engine::GameObject* original, engine::Transform* parent,
                                             bool useWorldSpace) {
    if (!original) return nullptr;
    return Fetch(original, original->GetTransform()->LocalPosition(), original->GetTransform()->LocalRotation(),
                 useWorldSpace, parent);
}

engine::GameObject* ObjectPoolManager::Fetch(engine::GameObject* original, engine::Transform* parent) {
    return Fetch(original, parent, false);
}

// True means queued, not yet returned: the copy stays active and checked out until the next late
// update.
bool ObjectPoolManager::Release(engine::Object* instance) {
    if (!instance) return false;
    ObjectPoolManager* manager = ManagerInstance();
    if (!manager) return false;
    return manager->QueueReleasedInstances(instance);
}

bool ObjectPoolManager::Release(IPoolable* poolable) {
    // This casts across to the object's engine side and does not ask Self(), so the IPoolable must
    // itself be an engine object. Null gives false.
    auto* object = dynamic_cast<engine::Object*>(poolable);
    return object ? Release(object) : false;
}

void ObjectPoolManager::ClearAll() {
    if (ObjectPoolManager* manager = ManagerInstance()) manager->ClearAllInternal();
}

bool ObjectPoolManager::IsCheckedOut(const engine::Object* copy) const {
    if (!copy) return false;
    auto it = checkedOutObjects.find(copy->GetInstanceID());
    // Both references must still be alive. A copy whose original was destroyed therefore no longer
    // counts as checked out.
    return it != checkedOutObjects.end() && it->second.copy && it->second.original;
}

int ObjectPoolManager::FreeCount(const engine::Object* original) const {
    if (!original) return 0;
    auto it = pools.find(original->GetInstanceID());
    if (it == pools.end()) return 0;
    // Copies destroyed while free stay on the stack until popped, so only live references are
    // counted.
    return static_cast<int>(std::count_if(it->second.freeStack.begin(), it->second.freeStack.end(),
                                          [](const engine::Ref<engine::Object>& r) { return static_cast<bool>(r); }));
}

bool ObjectPoolManager::QueueReleasedInstances(engine::Object* instance) {
    engine::Object* key = instance;
    if (auto* component = dynamic_cast<engine::Component*>(instance)) key = component->GetGameObject();
    // The check-out test uses the game object, but the instance as passed is queued, so that
    // ReleaseInternal can still see a poolable component and call its OnRelease.
    if (IsCheckedOut(key)) {
        objectsToFree.emplace_back(instance);
        return true;
    }
    // A PoolableObject is accepted even without a check-out record; ReleaseInternal can adopt it
    // into the pool of its original.
    if (dynamic_cast<PoolableObject*>(instance)) {
        objectsToFree.emplace_back(instance);
        return true;
    }
    engine::Logger::Warning("[ObjectPool] " + key->name + " was not handed out by the pool: it is destroyed.");
    engine::Object::Destroy(key);
    return false;
}

void ObjectPoolManager::OnLateUpdate() {
    // Releases asked for while this batch runs wait for the next frame.
    auto batch = std::move(objectsToFree);
    objectsToFree.clear();
    for (auto& ref : batch)
        if (engine::Object* o = ref.Get()) ReleaseInternal(o);
}

void ObjectPoolManager::Park(engine::GameObject* object) {
    object->SetActive(false);
    if (storageParent) object->GetTransform()->SetParent(storageParent.Get(), true);
}

// The tests run from the special case to the general one: a poolable object that is also a
// component must not reach the plain component branch, which would skip OnRelease. The hook of a
// PoolableObject runs before parking, while its place in the scene is unchanged.
void ObjectPoolManager::ReleaseInternal(engine::Object* object) {
    if (auto* poolable = dynamic_cast<PoolableObject*>(object)) {
        poolable->OnRelease();
        engine::GameObject* go = poolable->GetGameObject();
        Park(go);
        if (IsCheckedOut(go)) {
            ReleaseInstance(go);
        } else if (engine::GameObject* original = poolable->OriginalObject()) {
            Pool& pool = GetPool(original);
            // An adopted object enters both lists once. If it is released again while free, it is
            // already known and is only parked.
            if (!Contains(pool.all, go)) {
                pool.all.emplace_back(go);
                pool.freeStack.emplace_back(go);
            }
        }
        return;
    }
    if (auto* poolable = dynamic_cast<IPoolable*>(object)) {
        poolable->OnRelease();
        // No parking happens on this path; whatever Self() names is returned to its pool, and null
        // is ignored.
        ReleaseInstance(poolable->Self());
        return;
    }
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) {
        Park(go);
        ReleaseInstance(go);
        return;
    }
    if (auto* component = dynamic_cast<engine::Component*>(object)) {
        Park(component->GetGameObject());
        ReleaseInstance(component->GetGameObject());
        return;
    }
    ReleaseInstance(object);
}

void ObjectPoolManager::ReleaseInstance(engine::Object* instance, engine::Object* original) {
    if (!instance) return;
    auto it = checkedOutObjects.find(instance->GetInstanceID());
    if (!original) {
        // A second release of the same copy finds no record and ends here.
        if (it == checkedOutObjects.end() || !it->second.original) return;
        // The original must be read before the record is erased below, which invalidates the
        // iterator.
        original = it->second.original.Get();
    }
    if (it != checkedOutObjects.end()) checkedOutObjects.erase(it);
    Pool& pool = GetPool(original);
    // A copy listed twice as free could be handed to two callers at once.
    if (!Contains(pool.freeStack, instance)) pool.freeStack.emplace_back(instance);
}

// Destroys copies in use as well as free ones and drops their check-out records. The emptied pool
// entry remains and can be filled again.
void ObjectPoolManager::ClearPool(engine::Object* original) {
    if (!original) return;
    auto it = pools.find(original->GetInstanceID());
    if (it == pools.end()) return;
    Pool& pool = it->second;
    pool.freeStack.clear();
    for (auto& ref : pool.all) {
        if (engine::Object* copy = ref.Get()) {
            checkedOutObjects.erase(copy->GetInstanceID());
            engine::Object::Destroy(copy);
        }
    }
    pool.all.clear();
}

// Copies still handed out are destroyed too, and pending releases are dropped. The parents and the
// update hook stay, so later fetches simply start new pools.
void ObjectPoolManager::ClearAllInternal() {
    std::vector<int> ids;
    for (auto& [id, pool] : pools)
        for (auto& ref : pool.all)
            if (engine::Object* copy = ref.Get()) {
                checkedOutObjects.erase(copy->GetInstanceID());
                engine::Object::Destroy(copy);
            }
    objectsToFree.clear();
    checkedOutObjects.clear();
    pools.clear();
}

// Only the preloaders are registered, the same configuration that Clone carries over; pool
// contents are run-time state.
void ObjectPoolManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectPoolManager, engine::Object>("ObjectPoolManager")
        .Field("preloaders", &ObjectPoolManager::preloaders);
}

}  // namespace CorvaneCore::Managers::ObjectPool
