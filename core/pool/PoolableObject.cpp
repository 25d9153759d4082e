/*
 * Registers the poolable component as a Behaviour and exposes its original as a field that can be
 * set by name.
 */
#include "core/pool/PoolableObject.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Managers::ObjectPool {

void PoolableObject::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PoolableObject, engine::Behaviour>("PoolableObject")
        .Field("originalObject", &PoolableObject::originalObject);
}

}  // namespace CorvaneCore::Managers::ObjectPool
