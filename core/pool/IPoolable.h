#pragma once

#include "engine/core/Object.h"

namespace CorvaneCore::Managers::ObjectPool {

// An object that takes part in pooling: it names the engine object that is pooled and hears when it is returned.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual engine::Object* Self() = 0;
    virtual void OnRelease() = 0;
};

}  // namespace CorvaneCore::Managers::ObjectPool
