#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

// Gives an interface text another font family while one language (Japanese by default) is chosen.
class SetTextFontByLanguage : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    int language = 5;
    std::string font;
    std::string defaultFont;

    const std::string& CurrentFont() const;

    void Start() override;
    void Update() override;

private:
    void CheckFont();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
