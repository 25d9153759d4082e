#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The persistent key/value store of the current user: settings, key bindings and the save slots.
//
// Everything lives in memory once Open has loaded the file; nothing touches the disk until Save, which replaces the
// whole file atomically (a crash leaves either the old file or the new one). A key holds either an int or a string;
// reading it as the other kind reports it as absent. A file that cannot be read back is moved aside, never
// overwritten, and the store starts empty.
class PreferenceStore {
public:
    static bool HasKey(const std::string& key);

    static bool TryGetInt(const std::string& key, int32_t& out);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);

    static bool TryGetString(const std::string& key, std::string& out);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, std::string value);

    // Returns whether the key was there.
    static bool DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every entry to the store's file. False (with an error line) when the file could not be written; the
    // values stay in memory either way. A store without a folder (after Reset) has nothing to write and succeeds.
    static bool Save();

    // Makes the folder the store's home (creating it when missing) and loads its file, replacing what is in memory.
    // True when the store is ready with the stored values (or none yet); false when the folder is unusable or the
    // file was damaged (it is then kept aside as "prefs.damaged-<n>" and the store starts empty).
    static bool Open(const std::string& directory);

    // The folder given to Open; empty for a memory-only store.
    static std::string Directory();
    // $XDG_DATA_HOME/ulorra, else $HOME/.local/share/ulorra.
    static std::string DefaultDirectory();

    // Empty memory-only store with no folder (tests).
    static void Reset();

    static constexpr const char* FILE_NAME = "prefs";
    static constexpr const char* TEMP_FILE_NAME = "prefs.tmp";
};

}  // namespace engine
