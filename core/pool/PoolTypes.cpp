#include "core/pool/PoolTypes.h"

#include "core/pool/ObjectPoolManager.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Managers::ObjectPool {

void RegisterPoolTypes(engine::TypeRegistry& registry) {
    registry.Register<ObjectPoolPreloader::PreloaderContainer>("ObjectPoolPreloader.PreloaderContainer")
        .Field("prefab", &ObjectPoolPreloader::PreloaderContainer::prefab)
        .Field("numberToPreload", &ObjectPoolPreloader::PreloaderContainer::numberToPreload);
    registry.Register<ObjectPoolPreloader, engine::ScriptableAsset>("ObjectPoolPreloader");
    registry.Register<PrefabObjectPoolPreloader, ObjectPoolPreloader>("PrefabObjectPoolPreloader")
        .Field("objectsToPreload", &PrefabObjectPoolPreloader::objectsToPreload);
    registry.Register<ObjectPoolManager, engine::Object>("ObjectPoolManager")
        .Field("preloaders", &ObjectPoolManager::preloaders);
    registry.Register<PoolableObject, engine::Behaviour>("PoolableObject")
        .Field("originalObject", &PoolableObject::originalObject);
}

}  // namespace CorvaneCore::Managers::ObjectPool
