/*
 * Keeps one manager behind static calls for text and language. Those calls go through Instance,
 * which finds or creates the object and runs SetUp before the table or the language is read. SetUp
 * loads the table first and picks the language second, because the pick is checked against the
 * number of columns. SetLanguage then changes the index, stores it and raises the event on which
 * the localising components refresh.
 */
#include "game/flow/localisation/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/platform/Application.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/saves/PersistenceManager.h"

LocalizationManager* LocalizationManager::Instance() {
    // A manager already marked for destruction is passed over, so callers do not get an object
    // that is about to go.
    if (LocalizationManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    LocalizationManager* manager = engine::FindObjectOfType<LocalizationManager>();
    if (!manager) manager = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    instance = manager;
    // A caller may need text before the manager's own Start has run, so set-up cannot wait for it.
    // The setUp flag turns later calls into no-ops.
    manager->SetUp();
    return manager;
}

int LocalizationManager::Language() { return Instance()->currentLanguage; }

void LocalizationManager::SetLanguage(int language) {
    LocalizationManager* manager = Instance();
    if (language == manager->currentLanguage) return;
    if (language < 0 || language >= manager->table.LanguageCount()) {
        engine::Logger::Warning("Language " + std::to_string(language) +
                                " is not in the string table; the language stays " +
                                std::to_string(manager->currentLanguage) + ".");
        return;
    }
    // The index must change before the event is raised, since subscribers ask for the current
    // language instead of using the event's argument.
    manager->currentLanguage = language;
    manager->Save();
    OnLanguageChanged.Invoke(language);
}

int LocalizationManager::LanguageCount() { return Instance()->table.LanguageCount(); }

std::string LocalizationManager::GetStringResource(const std::string& id) {
    return GetStringResource(id, Instance()->currentLanguage);
}

std::string LocalizationManager::GetStringResource(const std::string& id, int language) {
    const std::string* text = Instance()->table.Find(id, language);
    return text ? *text : std::string(UNAVAILABLE_TEXT);
}

int LocalizationManager::SystemLanguageIndex() {
    const int value = static_cast<int>(engine::Application::SystemLanguage());
    // The simplified and traditional Chinese values lie past the table's columns and select English.
    return value >= 1 && value <= 8 ? value : 0;
}

void LocalizationManager::Start() {
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
        // Neither branch runs when Instance has already registered and set up this same object.
        SetUp();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Localization Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void LocalizationManager::SetUp() {
    if (setUp) return;
    // Set before the work starts, so a nested call to SetUp returns at once.
    setUp = true;
    engine::DontDestroyOnLoad(this);
    Load();
    InitLanguage();
}

void LocalizationManager::Load() { table = LocaleTable::Load(); }

void LocalizationManager::InitLanguage() {
    const int system = SystemLanguageIndex();
    currentLanguage = PersistenceManager::Configuration().GetInt(LANGUAGE_CONFIGURATION, system);
    // A stored index can lie outside the table: 7 with five columns falls back to the system
    // language's index.
    if (currentLanguage < 0 || currentLanguage >= table.LanguageCount()) currentLanguage = system;
}

void LocalizationManager::Save() const {
    ::Configuration& configuration = PersistenceManager::Configuration();
    // Until the player picks another language the game keeps following the system's.
    if (!configuration.HasKey(LANGUAGE_CONFIGURATION) && currentLanguage == SystemLanguageIndex()) return;
    // Reached when the key exists or the choice differs from the system's. With 3 stored and a
    // system index of 0, going back to 0 must overwrite the 3, or InitLanguage would read it
    // again.
    configuration.SetInt(LANGUAGE_CONFIGURATION, currentLanguage);
}

void LocalizationManager::ResetStatics() {
    OnLanguageChanged.Clear();
    instance = nullptr;
}

void LocalizationManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LocalizationManager, Behaviour>("LocalizationManager");
}
