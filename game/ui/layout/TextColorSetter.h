#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

// Colours the text on its object from a table by index (bound in scene data).
class TextColorSetter : public engine::Behaviour {
public:
    std::vector<engine::Color> colors;

    // Out-of-range indices change nothing.
    void SetColor(int index);
    engine::Color GetColor() const;
    // Applies the remembered index again.
    void ColorChanged() { SetColor(index); }
    // Entry 0 of the table; white (with a warning) when the table is empty.
    engine::Color PrimaryColor() const;
    void SetPrimaryColor(const engine::Color& color);
    int Index() const { return index; }

    void Awake() override;

private:
    engine::Ref<engine::Text> cachedText;
    int index = 0;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
