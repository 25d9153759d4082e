/*
 * Maps the settings calls onto the platform's preference store. Reads that fail ask the store
 * whether the key exists, which separates a missing setting from one of the wrong kind. Bools have
 * no code of their own here and arrive through the int calls.
 */
#include "game/flow/settings/PlayerPrefsConfiguration.h"

#include "engine/platform/PreferenceStore.h"

using engine::PreferenceStore;

bool PlayerPrefsConfiguration::SetInt(const std::string& key, int32_t value) {
    // The call gives no result to check, so this form reports success unconditionally.
    PreferenceStore::SetInt(key, value);
    return true;
}

bool PlayerPrefsConfiguration::TryGetInt(const std::string& key, int32_t& value) {
    value = 0;
    if (PreferenceStore::TryGetInt(key, value)) return true;
    // An absent key is no error; an entry that cannot be read as an int is.
    if (PreferenceStore::HasKey(key)) LogRetrieveError<int32_t>(key);
    return false;
}

bool PlayerPrefsConfiguration::TryGetString(const std::string& key, std::string& value) {
    value.clear();
    if (PreferenceStore::TryGetString(key, value)) return true;
    if (PreferenceStore::HasKey(key)) LogRetrieveError<std::string>(key);
    return false;
}

bool PlayerPrefsConfiguration::SetString(const std::string& key, const std::string& value) {
    PreferenceStore::SetString(key, value);
    return true;
}

bool PlayerPrefsConfiguration::Initialize() {
    std::string stored;
    // A stored version that differs is not overwritten, so its warning returns on each start. A
    // missing or unreadable one is replaced by the current version, which reaches disk with the
    // next Save.
    if (TryGetString(VERSION_KEY, stored)) {
        // Settings of another version are still used as they are.
        if (stored != Version()) LogVersionWarning(stored);
    } else {
        SetString(VERSION_KEY, Version());
    }
    return true;
}

bool PlayerPrefsConfiguration::Save() {
    if (PreferenceStore::Save()) return true;
    LogSaveError();
    return false;
}

bool PlayerPrefsConfiguration::HasKey(const std::string& key) { return PreferenceStore::HasKey(key); }
