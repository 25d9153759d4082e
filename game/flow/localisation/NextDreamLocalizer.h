#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

// The next-level button's caption: "next dream", or "final dream" on the last level.
class NextDreamLocalizer : public engine::Behaviour {
public:
    static constexpr const char* NEXT_DREAM = "NextDream";
    static constexpr const char* GAME_COMPLETE = "FinalDream";

    std::string localizationID;
    engine::Ref<engine::Text> cachedText;

    void Start() override;
    void OnDestroy() override;
    void UpdateText();
    static void RegisterType(engine::TypeRegistry& registry);
};
