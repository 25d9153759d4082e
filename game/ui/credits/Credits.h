#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

// A flat credits roll drawn with the immediate-mode GUI: role titles and names rise from below the virtual screen
// and the named scene loads when the last line has left the top edge, or at once on "Cancel". The scene is loaded
// with the engine's loader directly, not through the scene director.
class Credits : public engine::Behaviour {
public:
    class CreditsEntry {
    public:
        // Left, top, width and height in percent of the virtual screen; only left, width and height are used.
        engine::Rect Position;
        const engine::GUIStyle* Style = nullptr;
        engine::Ref<engine::Texture2D> Texture;
        std::string Text;
        bool HasText = false;
        bool IsDone = false;

        explicit CreditsEntry(const engine::Rect& position) : Position(position) {}
        CreditsEntry(std::string text, const engine::Rect& position)
            : Position(position), Text(std::move(text)), HasText(true) {}
        // Draws with the top at `top` percent of the virtual height; done once it has left the top edge.
        void DrawAt(float top);
    };

    static constexpr float START_TOP = 110.0f;

    std::string nextScene = "MainMenu";
    engine::Rect titleRect = engine::Rect(5, 0, 95, 8);
    engine::Rect nameRect = engine::Rect(10, 0, 90, 6);
    engine::GUIStyle creditsTitleStyle;
    engine::GUIStyle creditsNameStyle;
    float creditSpeed = 10.0f;
    float creditsSpacing = 2.0f;

    void EndCredits();
    const std::vector<CreditsEntry>& Entries() const { return creditEntries; }

    void Start() override;
    void OnGUI() override;

private:
    void BuildEntries();

    float creditStartTime = 0.0f;
    std::vector<CreditsEntry> creditEntries;
    bool ended = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
