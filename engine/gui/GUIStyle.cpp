#include "engine/gui/GUIStyle.h"

namespace engine {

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
