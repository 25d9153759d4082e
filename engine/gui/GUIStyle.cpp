/*
 * Picks the look a control is drawn with, measures text at a style's font size, builds the three
 * built-in styles and describes the style structs to the type registry. The built-in styles are
 * function-local statics, built on first use and shared by const reference, so a variant has to
 * start from a copy.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Font.h"

namespace engine {

const GUIStyleState& GUIStyle::Look(const GUIStyleState& state) const {
    if (!state.IsUnset()) return state;
    // The test is by address: `state` must be this style's own `focused` member. A copy with equal
    // contents skips the hover look and gets the normal one.
    if (&state == &focused && !hover.IsUnset()) return hover;
    return normal;
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
    // A zero or negative size counts as not set.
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

void RectOffset::RegisterType(TypeRegistry& registry) {
    registry.Register<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void GUIStyleState::RegisterType(TypeRegistry& registry) {
    registry.Register<GUIStyleState>("GUIStyleState")
        .Field("background", &GUIStyleState::background)
        .Field("textColor", &GUIStyleState::textColor);
}

void GUIStyle::RegisterType(TypeRegistry& registry) {
    registry.Register<GUIStyle>("GUIStyle")
        .Field("normal", &GUIStyle::normal)
        .Field("hover", &GUIStyle::hover)
        .Field("active", &GUIStyle::active)
        .Field("focused", &GUIStyle::focused)
        .Field("fontSize", &GUIStyle::fontSize)
        .Field("alignment", &GUIStyle::alignment)
        .Field("wordWrap", &GUIStyle::wordWrap)
        .Field("clipping", &GUIStyle::clipping)
        .Field("overflow", &GUIStyle::overflow);
}

}  // namespace engine
