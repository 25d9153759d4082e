#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

// The two on-screen subtitle lines of a scene, one near the top and one in the middle, drawn over the picture in
// the immediate-mode pass on a dark backing that hugs the text, with a shadow, so they read on any background. A
// line keeps to the middle of the screen's width (TEXT_WIDTH percent), clear of the HUD's buttons in the upper
// right corner, and wraps there.
class SubtitleManager : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "Managers/SubtitleManager";
    // The widest a line may be, in percent of the screen's width, centred: the HUD's fast-forward and pause
    // buttons begin at about 79 % of it.
    static constexpr float TEXT_WIDTH = 54.0f;

    std::string topText;
    std::string centerText;
    int fontSize = 48;
    // Drawn behind each line: its left and right quarters as the round ends, its middle half stretched.
    engine::Ref<engine::Texture2D> backing;

    // The scene's manager: the current one, else the first in the open scenes, else a copy of the template.
    static SubtitleManager* Instance();
    static void ShowTopSubtitle(const std::string& text);
    static void ShowCenterSubtitle(const std::string& text);
    static void HideSubtitles();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void DrawBacking(const engine::Rect& area, const std::string& text) const;

    static inline engine::Ref<SubtitleManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
