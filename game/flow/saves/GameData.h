#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Logger.h"
#include "game/flow/saves/IDataFormatter.h"
#include "game/flow/saves/SaveGameHeader.h"

// A store of saved games of type T: named slots described by headers, and one auto-save slot per user.
// Failures are logged and reported as false; nothing is thrown to callers.
template <class T>
class GameData {
public:
    static constexpr const char* DEFAULT_USER = "default_user";

    GameData(std::string gameName, std::unique_ptr<IDataFormatter> formatter)
        : gameName(std::move(gameName)), formatter(std::move(formatter)) {}
    virtual ~GameData() = default;

    virtual std::string Name() const = 0;
    virtual std::string Version() const = 0;
    // Writes the game under the header's identifier and records the header in the index; true only when both
    // were written.
    virtual bool SaveOverwrite(const SaveGameHeader& header, const T& game) = 0;
    virtual bool AutoSave(const std::string& user, const std::string& name, const std::string& description,
                          const T& game) = 0;
    virtual bool TryLoad(const SaveGameHeader& header, T& value) = 0;
    virtual bool Initialize() = 0;
    virtual bool TryGetAutoSaveHeader(const std::string& user, SaveGameHeader& header) = 0;
    virtual bool TryLoadAutoSave(const std::string& user, T& value) = 0;
    virtual bool TryLoadAutoSave(T& value) { return TryLoadAutoSave(DEFAULT_USER, value); }
    virtual bool AutoSave(const T& game) { return AutoSave(DEFAULT_USER, game); }
    // Keeps the text of a user's auto-save that could not be used under a backup key, so that replacing the slot
    // with a fresh game never destroys the player's progress. Call it before the first write over such a slot.
    // True when the text is safe (kept now, kept before, or there is no slot).
    virtual bool BackupUnreadableAutoSave(const std::string& user) = 0;

    bool AutoSave(const std::string& user, const T& game) { return AutoSave(user, "game", game); }
    bool AutoSave(const std::string& user, const std::string& name, const T& game) {
        return AutoSave(user, name, "", game);
    }
    bool BackupUnreadableAutoSave() { return BackupUnreadableAutoSave(DEFAULT_USER); }

    // The store key of a user's auto-save slot (and its header's identifier).
    static std::string AutoSaveIdentifier(const std::string& user) { return "Autosave (" + user + ")"; }

protected:
    void LogError(std::string_view message) const { engine::Logger::Error(Prefixed(message)); }
    void LogWarning(std::string_view message) const { engine::Logger::Warning(Prefixed(message)); }
    void LogSaveHeadersError() const { LogError("Could not save headers"); }
    void LogVersionWarning(const SaveGameHeader& header) const {
        LogWarning(header.ToString() + " has version " + header.Version);
    }

    std::string gameName;
    std::unique_ptr<IDataFormatter> formatter;

private:
    std::string Prefixed(std::string_view message) const { return "[" + Name() + "] " + std::string(message); }
};
