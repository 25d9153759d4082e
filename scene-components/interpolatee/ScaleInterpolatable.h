#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Interpolatee {

// A placeholder scene data may carry: no fields and no behaviour.
class ScaleInterpolatable : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Interpolatee
