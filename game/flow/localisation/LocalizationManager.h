#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/flow/localisation/LocaleTable.h"

namespace engine {
class TypeRegistry;
}

// The persistent owner of the string table and of the interface language. The table is read once; the language
// comes from setting "Language" or, without one, from the system language, and changes are stored there and
// announced through OnLanguageChanged.
class LocalizationManager : public engine::Behaviour {
public:
    static constexpr const char* LANGUAGE_CONFIGURATION = "Language";
    static constexpr const char* UNAVAILABLE_TEXT = "UNAVAILABLE";
    // The language index whose screens take their Japanese text styles.
    static constexpr int JAPANESE = 5;

    // Raised with the new language index after every change.
    static inline engine::Event<int> OnLanguageChanged;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    // The live manager, else the first in the open scenes, else a new object "LocalizationManager"; set up once.
    static LocalizationManager* Instance();

    static int Language();
    // A new index is made current, stored and announced. An index outside the table's columns is refused with a
    // warning (it would make every lookup read past the row).
    static void SetLanguage(int language);
    static int LanguageCount();
    // The id's text in the current (or the given) language; "UNAVAILABLE" for an unknown id or language.
    static std::string GetStringResource(const std::string& id);
    static std::string GetStringResource(const std::string& id, int language);

    // The column the system language selects: German to Chinese give 1..8, everything else English (0).
    static int SystemLanguageIndex();

    void Start() override;

    LocaleTable table;
    int currentLanguage = 0;

private:
    void SetUp();
    void Load();
    void InitLanguage();
    void Save() const;

    bool setUp = false;
    static inline engine::Ref<LocalizationManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
