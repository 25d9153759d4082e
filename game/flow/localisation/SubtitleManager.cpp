/*
 * Draws up to two subtitle texts from a single manager. The static calls reach it through Instance
 * and only store or clear strings; OnGUI reads them and draws each non-empty one. Nothing here
 * times a subtitle out, so it stays until it is replaced or hidden. Start registers the manager or
 * destroys a duplicate, and OnDestroy drops the registration.
 */
#include "game/flow/localisation/SubtitleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUI.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Font.h"
#include "engine/resources/Resources.h"
#include "game/ui/layout/GUIScaleUtility.h"

SubtitleManager* SubtitleManager::Instance() {
    if (SubtitleManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    SubtitleManager* manager = engine::FindObjectOfType<SubtitleManager>();
    if (!manager) {
        if (const engine::GameObject* original = engine::Resources::Load<engine::GameObject>(TEMPLATE_PATH))
            if (engine::GameObject* copy = engine::Instantiate(original))
                manager = copy->GetComponent<SubtitleManager>();
    }
    // Covers a template that fails to load, a copy that fails, and a copy without this component.
    if (!manager) {
        // Without its template the subtitles still show on an object of their own.
        engine::Logger::Warning("The subtitle template \"Managers/SubtitleManager\" is missing.");
        manager = engine::GameObject::Create("SubtitleManager")->AddComponent<SubtitleManager>();
    }
    instance = manager;
    return manager;
}

void SubtitleManager::ShowTopSubtitle(const std::string& text) { Instance()->topText = text; }
void SubtitleManager::ShowCenterSubtitle(const std::string& text) { Instance()->centerText = text; }

void SubtitleManager::HideSubtitles() {
    SubtitleManager* manager = Instance();
    manager->topText.clear();
    manager->centerText.clear();
}

void SubtitleManager::Start() {
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Subtitle Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void SubtitleManager::OnDestroy() {
    // A duplicate destroyed by Start must not clear the reference to the manager that stays.
    if (instance.Get() == this) instance = nullptr;
}

void SubtitleManager::OnGUI() {
    // A duplicate waiting for its destruction draws nothing, so no subtitle appears twice.
    if (instance.Get() != this || (topText.empty() && centerText.empty())) return;
    GUIScaleUtility::Update();
    engine::GUIStyle style;
    style.fontSize = fontSize;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.wordWrap = true;
    const auto draw = [&](const std::string& text, float centerY) {
        if (text.empty()) return;
        const engine::Rect rect = GUIScaleUtility::GetRectFromCenterPercentage(50.0f, centerY, TEXT_WIDTH, 14.0f);
        // Painting order matters: the backing lies lowest, then the dark copy shifted by 3 in x
        // and y as the shadow, then the light text on top.
        DrawBacking(rect, text);
        style.normal.textColor = engine::Color(0.0f, 0.0f, 0.0f, 0.75f);
        engine::GUI::Label(engine::Rect(rect.x + 3.0f, rect.y + 3.0f, rect.width, rect.height), text, style);
        style.normal.textColor = engine::Color(1.0f, 0.97f, 0.88f, 1.0f);
        engine::GUI::Label(rect, text, style);
    };
    draw(topText, 12.0f);
    draw(centerText, 50.0f);
}

void SubtitleManager::DrawBacking(const engine::Rect& area, const std::string& text) const {
    engine::Texture2D* picture = backing.Get();
    if (!picture) return;
    // The lines as the text is laid out in the area: the backing reaches a little past them on every side.
    const engine::Font& font = engine::Font::Default();
    // The widest line sets the backing's width, so a short text gets a short backing and not one
    // as wide as the area.
    float width = 0.0f;
    const auto lines = font.Layout(text, fontSize, area.width);
    for (const engine::Font::Line& line : lines) width = std::max(width, line.width);
    const float height = static_cast<float>(lines.size()) * font.LineHeight(fontSize);
    if (width <= 0.0f || height <= 0.0f) return;
    const float padY = fontSize * 0.35f;
    const float h = height + 2.0f * padY;
    const float cap = h * 0.5f;  // each round end is half as wide as the backing is high
    const float w = std::max(width + 2.0f * fontSize * 0.5f, 2.0f * cap);
    // Centred in the area, as the label's text is with MiddleCenter.
    const engine::Rect box(area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h);
    // The picture is cut into its left quarter, middle half and right quarter. Only the middle
    // stretches with the text's width; the ends depend on the height alone, so they keep their
    // round shape on long lines.
    engine::GUI::DrawTextureWithTexCoords({box.x, box.y, cap, h}, picture, {0.0f, 0.0f, 0.25f, 1.0f});
    engine::GUI::DrawTextureWithTexCoords({box.x + cap, box.y, w - 2.0f * cap, h}, picture, {0.25f, 0.0f, 0.5f, 1.0f});
    engine::GUI::DrawTextureWithTexCoords({box.x + w - cap, box.y, cap, h}, picture, {0.75f, 0.0f, 0.25f, 1.0f});
}

void SubtitleManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SubtitleManager, Behaviour>("SubtitleManager")
        .Field("fontSize", &SubtitleManager::fontSize)
        .Field("backing", &SubtitleManager::backing);
}
