/*
 * Gathers the registrations of the pool's types behind one call, handing the same registry to
 * each, with the abstract preloader registered before the asset that names it as base.
 */
#include "core/pool/PoolTypes.h"

#include "core/pool/ObjectPoolManager.h"
#include "core/pool/ObjectPoolPreloader.h"
#include "core/pool/PoolableObject.h"

namespace CorvaneCore::Managers::ObjectPool {

void RegisterPoolTypes(engine::TypeRegistry& registry) {
    ObjectPoolPreloader::PreloaderContainer::RegisterType(registry);
    ObjectPoolPreloader::RegisterType(registry);
    PrefabObjectPoolPreloader::RegisterType(registry);
    ObjectPoolManager::RegisterType(registry);
    PoolableObject::RegisterType(registry);
}

}  // namespace CorvaneCore::Managers::ObjectPool
