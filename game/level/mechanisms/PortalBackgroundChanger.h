#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraDanger;

// Gives a portal's background the backdrop eye's material, so the portal looks into the same dream sky. The
// danger view finds that material at its first frame, so this takes it at its own first frame update, after
// every first frame has run.
class PortalBackgroundChanger : public Script {
public:
    bool materialSet = false;
    engine::Ref<CameraDanger> danger;

    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
