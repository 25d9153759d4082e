#include "game/flow/localisation/SubtitleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUI.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "game/ui/layout/GUIScaleUtility.h"

SubtitleManager* SubtitleManager::Instance() {
    if (SubtitleManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    SubtitleManager* manager = engine::FindObjectOfType<SubtitleManager>();
    if (!manager) {
        if (const engine::GameObject* original = engine::Resources::Load<engine::GameObject>(TEMPLATE_PATH))
            if (engine::GameObject* copy = engine::Instantiate(original)) manager = copy->GetComponent<SubtitleManager>();
    }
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
    if (instance.Get() == this) instance = nullptr;
}

void SubtitleManager::OnGUI() {
    if (instance.Get() != this || (topText.empty() && centerText.empty())) return;
    GUIScaleUtility::Update();
    engine::GUIStyle style;
    style.fontSize = fontSize;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.wordWrap = true;
    const auto draw = [&](const std::string& text, float centerY) {
        if (text.empty()) return;
        const engine::Rect rect = GUIScaleUtility::GetRectFromCenterPercentage(50.0f, centerY, 80.0f, 14.0f);
        style.normal.textColor = engine::Color(0.0f, 0.0f, 0.0f, 0.75f);
        engine::GUI::Label(engine::Rect(rect.x + 3.0f, rect.y + 3.0f, rect.width, rect.height), text, style);
        style.normal.textColor = engine::Color(1.0f, 0.97f, 0.88f, 1.0f);
        engine::GUI::Label(rect, text, style);
    };
    draw(topText, 12.0f);
    draw(centerText, 50.0f);
}

void SubtitleManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SubtitleManager, Behaviour>("SubtitleManager").Field("fontSize", &SubtitleManager::fontSize);
}
