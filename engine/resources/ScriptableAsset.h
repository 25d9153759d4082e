#pragma once

#include "engine/core/Object.h"

namespace engine {

// Base of data records loaded from the resources folder ("type: <registered name>" plus fields).
class ScriptableAsset : public Object {
public:
    ~ScriptableAsset() override = default;
};

}  // namespace engine
