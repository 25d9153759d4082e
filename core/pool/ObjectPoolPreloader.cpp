/*
 * Makes the preload assets known to the type registry, so that they can be described by field
 * name. The abstract base adds no fields of its own; the entry struct exposes its prefab and
 * count, and the concrete asset its list of such entries.
 */
#include "core/pool/ObjectPoolPreloader.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Managers::ObjectPool {

void ObjectPoolPreloader::PreloaderContainer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectPoolPreloader::PreloaderContainer>("ObjectPoolPreloader.PreloaderContainer")
        .Field("prefab", &ObjectPoolPreloader::PreloaderContainer::prefab)
        .Field("numberToPreload", &ObjectPoolPreloader::PreloaderContainer::numberToPreload);
}

void ObjectPoolPreloader::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectPoolPreloader, engine::ScriptableAsset>("ObjectPoolPreloader");
}

void PrefabObjectPoolPreloader::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PrefabObjectPoolPreloader, ObjectPoolPreloader>("PrefabObjectPoolPreloader")
        .Field("objectsToPreload", &PrefabObjectPoolPreloader::objectsToPreload);
}

}  // namespace CorvaneCore::Managers::ObjectPool
