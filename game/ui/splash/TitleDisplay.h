#pragma once

#include "engine/core/Behaviour.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

// Draws a title picture on the virtual screen, in a rectangle given in percent of it.
class TitleDisplay : public engine::Behaviour {
public:
    bool showTitle = true;
    engine::Ref<engine::Texture2D> title;
    engine::Rect titleRect = engine::Rect(0.0f, 0.0f, 100.0f, 30.0f);
    engine::GUIStyle style;

    const engine::Rect& InternalTitleRect() const { return internalTitleRect; }

    void Awake() override;
    void OnGUI() override;

private:
    engine::Rect internalTitleRect;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
