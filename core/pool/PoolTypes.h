#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Managers::ObjectPool {

// The object pool's manager, preloader and poolable component types.
void RegisterPoolTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Managers::ObjectPool
