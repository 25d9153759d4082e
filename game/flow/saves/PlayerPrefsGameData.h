#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/Base64.h"
#include "game/flow/saves/GameData.h"

// The save store on the platform's preference store: each slot is the Base64 text of the game's object-graph
// stream under its identifier, and "PlayerPrefsHeaders" holds the index of every slot's header the same way.
// A slot is read through its header in the index; when the index itself is damaged, the auto-save slot (whose key
// is known) is read directly and the index rebuilt, so a damaged index never costs the player the progress.
template <class T>
class PlayerPrefsGameData : public GameData<T> {
public:
    static constexpr size_t BUFFER_SIZE = 1048576;
    static constexpr const char* HEADERS_KEY = "PlayerPrefsHeaders";
    static constexpr const char* HEADER_VERSION = "1.0";
    // Backup keys: ".bak", then ".bak2", ".bak3" and on, each holding a different unreadable text.
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    // Every encode of the type writes here, so saving never grows a stream; it also caps the size of a save.
    static inline std::array<uint8_t, BUFFER_SIZE> BUFFER{};

    using GameData<T>::AutoSave;
    using GameData<T>::TryLoadAutoSave;
    using GameData<T>::BackupUnreadableAutoSave;

    PlayerPrefsGameData(std::string gameName, std::unique_ptr<IDataFormatter> formatter)
        : GameData<T>(std::move(gameName), std::move(formatter)) {}

    std::string Name() const override { return "PlayerPrefsGameData"; }
    std::string Version() const override { return "1.0"; }

    bool Initialize() override { return LoadHeadersIfNeeded(); }

    bool AutoSave(const std::string& user, const std::string& name, const std::string& description,
                  const T& game) override {
        SaveGameHeader header(GameData<T>::AutoSaveIdentifier(user), name, this->gameName, user, HEADER_VERSION,
                              description);
        return SaveOverwrite(header, game);
    }

    bool SaveOverwrite(const SaveGameHeader& header, const T& game) override {
        // A slot under the index's own key would overwrite the index, and then be overwritten by it.
        if (header.Identifier.empty() || header.Identifier == HEADERS_KEY) {
            this->LogError("Cannot save a game under the key \"" + header.Identifier + "\"");
            return false;
        }
        std::string gameText;
        if (!TryEncode(game, gameText)) {
            this->LogError("Encode fail");
            return false;
        }
        // The index is encoded before anything is stored: a slot without its header could never be read back,
        // so either both are written or neither.
        std::vector<SaveGameHeader> index = headers;
        Put(index, header);
        std::string indexText;
        if (!TryEncode(index, indexText)) {
            this->LogSaveHeadersError();
            return false;
        }
        engine::PreferenceStore::SetString(header.Identifier, std::move(gameText));
        engine::PreferenceStore::SetString(HEADERS_KEY, std::move(indexText));
        headers = std::move(index);
        if (!engine::PreferenceStore::Save()) {
            this->LogError("Could not write " + header.Identifier + " to disk");
            return false;
        }
        return true;
    }

    bool TryGetAutoSaveHeader(const std::string& user, SaveGameHeader& header) override {
        const SaveGameHeader* found = Find(headers, GameData<T>::AutoSaveIdentifier(user));
        if (!found) return false;
        header = *found;
        return true;
    }

    bool TryLoadAutoSave(const std::string& user, T& value) override {
        value = T();
        SaveGameHeader header;
        if (TryGetAutoSaveHeader(user, header)) return TryLoad(header, value);
        return indexDamaged && TryRecoverAutoSave(user, value);
    }

    bool TryLoad(const SaveGameHeader& header, T& value) override {
        value = T();
        if (!LoadHeadersIfNeeded()) return false;
        if (!Find(headers, header.Identifier) || !engine::PreferenceStore::HasKey(header.Identifier)) return false;
        std::string text;
        std::string reason;
        if (!engine::PreferenceStore::TryGetString(header.Identifier, text)) reason = "it is not a text entry";
        else if (TryDecode(text, value, reason)) return true;
        this->LogError("Could not read " + header.Identifier + ": " + reason);
        return false;
    }

    bool BackupUnreadableAutoSave(const std::string& user) override {
        return KeepUnreadableText(GameData<T>::AutoSaveIdentifier(user));
    }

    // Reads the index of headers; false (with the index empty) when it cannot be read. A missing index is an
    // empty one.
    bool LoadHeaders() {
        headers.clear();
        indexDamaged = false;
        if (!engine::PreferenceStore::HasKey(HEADERS_KEY)) return true;
        std::string text;
        std::string reason;
        std::vector<SaveGameHeader> list;
        if (!engine::PreferenceStore::TryGetString(HEADERS_KEY, text)) reason = "it is not a text entry";
        else if (TryDecode(text, list, reason)) {
            for (SaveGameHeader& header : list) {
                if (header.Version != HEADER_VERSION) this->LogVersionWarning(header);
                Put(headers, std::move(header));
            }
            return true;
        }
        this->LogError(std::string("Could not read ") + HEADERS_KEY + ": " + reason);
        indexDamaged = true;
        return false;
    }

    bool LoadHeadersIfNeeded() { return loaded || LoadHeaders(); }

    // Base64 of the value's stream, encoded in BUFFER. False when it does not fit or cannot be written.
    template <class U>
    bool TryEncode(const U& value, std::string& text) {
        text.clear();
        MemoryStream stream{std::span<uint8_t>(BUFFER)};
        if (!this->formatter->Serialize(stream, value)) return false;
        // Only this encode's bytes: the buffer's tail still holds earlier, longer streams.
        text = engine::Base64::Encode(std::span<const uint8_t>(BUFFER.data(), stream.Position()));
        return true;
    }

    // The value from Base64 text; on failure `reason` says why (the formatter has logged a damaged stream).
    template <class U>
    bool TryDecode(const std::string& text, U& value, std::string& reason) {
        value = U();
        std::vector<uint8_t> bytes;
        if (!engine::Base64::TryDecode(text, bytes)) {
            reason = "the text is not valid Base64";
            return false;
        }
        MemoryStream stream{std::span<const uint8_t>(bytes)};
        if (!this->formatter->TryDeserialize(stream, value)) {
            reason = "the stream does not hold the expected record";
            return false;
        }
        return true;
    }

    // The index as last read, in the order headers were first added.
    const std::vector<SaveGameHeader>& Headers() const { return headers; }

private:
    // The index could not be read, so it says nothing about the slots. The auto-save's key is known: when its text
    // reads as a game, that is the player's progress; the damaged index text is kept and a new index written.
    bool TryRecoverAutoSave(const std::string& user, T& value) {
        const std::string key = GameData<T>::AutoSaveIdentifier(user);
        std::string text;
        std::string reason;
        if (!engine::PreferenceStore::TryGetString(key, text)) return false;
        if (!TryDecode(text, value, reason)) {
            this->LogError("Could not read " + key + ": " + reason);
            return false;
        }
        std::vector<SaveGameHeader> index{SaveGameHeader(key, "game", this->gameName, user, HEADER_VERSION, "")};
        std::string indexText;
        if (!KeepUnreadableText(HEADERS_KEY) || !TryEncode(index, indexText)) {
            this->LogError(key + " was read by its key, but the index could not be rebuilt");
            return true;
        }
        engine::PreferenceStore::SetString(HEADERS_KEY, std::move(indexText));
        headers = std::move(index);
        indexDamaged = false;
        this->LogError(std::string(HEADERS_KEY) + " could not be read; " + key +
                       " was read by its key and the index rebuilt");
        if (!engine::PreferenceStore::Save())
            this->LogError(std::string("Could not write ") + HEADERS_KEY + " to disk");
        return true;
    }

    // Keeps the text under the key at the first free backup key, unless a backup already holds the same text.
    // True when the text is safe (kept now, kept before, or there is no text).
    bool KeepUnreadableText(const std::string& key) {
        std::string text;
        if (!engine::PreferenceStore::TryGetString(key, text)) return true;  // no text, nothing to lose
        for (int n = 1;; ++n) {
            std::string backupKey = key + BACKUP_SUFFIX + (n == 1 ? std::string() : std::to_string(n));
            std::string kept;
            if (engine::PreferenceStore::TryGetString(backupKey, kept)) {
                if (kept == text) return true;  // this text was kept before
                continue;
            }
            if (engine::PreferenceStore::HasKey(backupKey)) continue;  // an entry of another kind: leave it
            engine::PreferenceStore::SetString(backupKey, text);
            this->LogError(key + " could not be used; its text is kept under " + backupKey);
            if (!engine::PreferenceStore::Save()) {
                this->LogError("Could not write " + backupKey + " to disk");
                return false;
            }
            return true;
        }
    }

    static const SaveGameHeader* Find(const std::vector<SaveGameHeader>& list, const std::string& identifier) {
        for (const SaveGameHeader& header : list)
            if (header.Identifier == identifier) return &header;
        return nullptr;
    }
    // Replaces the header of the same identifier in place, else appends.
    static void Put(std::vector<SaveGameHeader>& list, SaveGameHeader header) {
        for (SaveGameHeader& existing : list)
            if (existing.Identifier == header.Identifier) {
                existing = std::move(header);
                return;
            }
        list.push_back(std::move(header));
    }

    // The index by identifier (a handful of entries, so a list that keeps the order of first addition).
    std::vector<SaveGameHeader> headers;
    // Never set: the index is read again before every load, so a load always sees the stored index.
    bool loaded = false;
    // The last read of the index found it there but unreadable.
    bool indexDamaged = false;
};
