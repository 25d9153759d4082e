/*
 * Captions a text with one of two string ids, picked at Start by whether this is the last level.
 * The text is looked up then and after each language change, until OnDestroy unsubscribes.
 */
#include "game/flow/localisation/NextDreamLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"

void NextDreamLocalizer::Start() {
    // Picked once; a language change looks up the same id again.
    localizationID = SceneManager::IsLastLevel() ? GAME_COMPLETE : NEXT_DREAM;
    cachedText = GetGameObject()->GetComponent<engine::Text>();
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { UpdateText(); }, this, this));
    // Has to follow the assignments above, since UpdateText reads both the id and the cached text.
    UpdateText();
}

void NextDreamLocalizer::OnDestroy() {
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void NextDreamLocalizer::UpdateText() {
    if (engine::Text* text = cachedText.Get()) text->SetText(LocalizationManager::GetStringResource(localizationID));
    else engine::Logger::Warning("Missing Text Component");
}

void NextDreamLocalizer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<NextDreamLocalizer, Behaviour>("NextDreamLocalizer");
}
