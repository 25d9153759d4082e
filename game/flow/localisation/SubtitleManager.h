#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

// The two on-screen subtitle lines of a scene, one near the top and one in the middle, drawn over the picture in
// the immediate-mode pass with a shadow so they read on any background.
class SubtitleManager : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "Managers/SubtitleManager";

    std::string topText;
    std::string centerText;
    int fontSize = 48;

    // The scene's manager: the current one, else the first in the open scenes, else a copy of the template.
    static SubtitleManager* Instance();
    static void ShowTopSubtitle(const std::string& text);
    static void ShowCenterSubtitle(const std::string& text);
    static void HideSubtitles();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SubtitleManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
