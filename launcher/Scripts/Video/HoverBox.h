#pragma once

#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Interpolator;

// A video control's tooltip: shown when its control is hovered and it has a text, and gone again `_hoverTime`
// seconds (unscaled) after it appeared, even while the pointer stays.
class HoverBox final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Text> _text;
    engine::Ref<Interpolator> _interpolator;  // 1 shown
    float _hoverTime = 2.0f;
    float _lastHoverTime = -std::numeric_limits<float>::infinity();

    // Shown only with a text; `instant` jumps instead of fading.
    void SetActive(bool active, bool instant);
    void SetText(const std::string& text);
    bool IsShown() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace Corvane::Launcher
