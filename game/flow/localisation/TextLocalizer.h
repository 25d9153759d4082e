#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

class FontSizeFromRectSize;

// Shows a string-table text on the object's interface text, again after every language change.
class TextLocalizer : public engine::Behaviour {
public:
    std::string localizationID;
    bool toUpper = false;
    engine::Ref<engine::Text> cachedText;
    engine::Ref<FontSizeFromRectSize> fontSizeFromRectSize;

    // Upper case of UTF-8 text, letters of every script the table holds included.
    static std::string ToUpper(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateText();
    static void RegisterType(engine::TypeRegistry& registry);
};
