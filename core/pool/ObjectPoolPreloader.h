/*
 * Separates the pool's preload requests from the way they are stored: code that preloads asks the
 * abstract asset for its entries, and the concrete asset answers with a list held as data.
 */
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Managers::ObjectPool {

// Lists originals and how many copies of each the pool makes at its set-up.
class ObjectPoolPreloader : public engine::ScriptableAsset {
public:
    struct PreloaderContainer {
        engine::Ref<engine::Object> prefab;
        int numberToPreload = 0;
        static void RegisterType(engine::TypeRegistry& registry);
    };
    virtual std::vector<PreloaderContainer> GetObjectsToPreload() const = 0;
    static void RegisterType(engine::TypeRegistry& registry);
};

class PrefabObjectPoolPreloader : public ObjectPoolPreloader {
public:
    std::vector<PreloaderContainer> objectsToPreload;
    // Returns a copy, so changing the result leaves the asset's own list as it was.
    std::vector<PreloaderContainer> GetObjectsToPreload() const override { return objectsToPreload; }
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Managers::ObjectPool
