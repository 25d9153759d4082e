#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

// Keeps the text on its object at another text's font size.
class CopyFontSize : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> cachedText;
    int fontSize = 0;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
