#include "engine/gui/GuiTypes.h"

#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterGuiTypes(TypeRegistry& registry) {
    // Registered with its base, so a field that takes any texture (a language-chosen one) loads a picture file.
    registry.Register<Texture, Object>("Texture");
    registry.Register<Texture2D, Texture>("Texture2D")
        .Field("width", &Texture2D::width)
        .Field("height", &Texture2D::height);
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                             {"UpperCenter", 1},
                                             {"UpperRight", 2},
                                             {"MiddleLeft", 3},
                                             {"MiddleCenter", 4},
                                             {"MiddleRight", 5},
                                             {"LowerLeft", 6},
                                             {"LowerCenter", 7},
                                             {"LowerRight", 8}});
    registry.Enum<TextClipping>("TextClipping", {{"Overflow", 0}, {"Clip", 1}});
    registry.Register<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    registry.Register<GUIStyleState>("GUIStyleState")
        .Field("background", &GUIStyleState::background)
        .Field("textColor", &GUIStyleState::textColor);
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
