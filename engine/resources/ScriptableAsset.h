#pragma once

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// Base of data records loaded from the resources folder ("type: <registered name>" plus fields).
class ScriptableAsset : public Object {
public:
    ~ScriptableAsset() override = default;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
