#include "engine/gui/GUIStyle.h"

#include "engine/rendering/Font.h"

namespace engine {

const GUIStyleState& GUIStyle::Look(const GUIStyleState& state) const {
    if (!state.IsUnset()) return state;
    if (&state == &focused && !hover.IsUnset()) return hover;
    return normal;
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
    return Font::Default().Measure(text, fontSize > 0 ? fontSize : Font::DEFAULT_SIZE);
}

const GUIStyle& GUIStyle::DefaultLabel() {
    static const GUIStyle style = [] {
        GUIStyle s;
        s.wordWrap = true;
        return s;
    }();
    return style;
}

const GUIStyle& GUIStyle::DefaultButton() {
    static const GUIStyle style = [] {
        GUIStyle s;
        s.alignment = TextAnchor::MiddleCenter;
        return s;
    }();
    return style;
}

const GUIStyle& GUIStyle::DefaultBox() {
    static const GUIStyle style = [] {
        GUIStyle s;
        s.alignment = TextAnchor::UpperCenter;
        return s;
    }();
    return style;
}

}  // namespace engine
