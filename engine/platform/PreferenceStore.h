#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The persistent key/value store of the current user: settings, key bindings and the save slots.
//
// Everything lives in memory once Open has loaded the file; nothing touches the disk until Save, which replaces the
// whole file atomically (a crash leaves either the old file or the new one). A key holds either an int or a string;
// reading it as the other kind reports it as absent. A file that was read but is damaged is moved aside, never
// overwritten, and the store starts empty; a file that could not be read at all stays where it is and is never
// written over. While the store has a folder open it holds that folder's lock file, so a second game on the same
// folder is refused instead of writing over the first one's saves.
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
    // Saves that failed since the last one that was written (0 when the last save was written or none was asked
    // for): what the folder holds is older than the game's progress while this is not 0. Open and Reset start over.
    static int FailedSavesInARow();

    // Makes the folder the store's home (creating it when missing), takes its lock and loads its file, replacing
    // what is in memory. True when the store is ready with the stored values (or none yet). False when the folder
    // is unusable or another game holds it (HoldsFolder() is then false and nothing is ever written there), when the
    // file was damaged (it is then kept aside as "prefs.damaged-<n>" and the store starts empty), or when the file
    // could not be read (it is left alone, and Save refuses to replace it).
    static bool Open(const std::string& directory);
    // Whether this process holds the lock of the folder given to Open; saves are written only while it does.
    static bool HoldsFolder();
    // Whether Save can write: the folder is held and no file that could not be read, or could not be moved aside,
    // stands where saves go. A game that cannot save does not start.
    static bool CanSave();

    // The folder given to Open; empty for a memory-only store.
    static std::string Directory();
    // $XDG_DATA_HOME/ulorra, else $HOME/.local/share/ulorra.
    static std::string DefaultDirectory();

    // Empty memory-only store with no folder (tests); lets go of the folder lock.
    static void Reset();

    static constexpr const char* FILE_NAME = "prefs";
    // Each save writes a new "prefs.tmp-<random>" first; left-overs of interrupted saves go at the next Open.
    static constexpr const char* TEMP_FILE_PREFIX = "prefs.tmp-";
    // Held (flock) for as long as the folder is open; never removed, so the lock always means the same file.
    static constexpr const char* LOCK_FILE_NAME = "prefs.lock";
};

}  // namespace engine
