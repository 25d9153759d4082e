// Feeds arbitrary input to the whole road from a stored save slot to the game's progress: the Base64 text, the
// object stream inside it and its binding to the level collection, then what the director does with a loaded
// table. Each input is tried twice: as the slot's text itself, and as the stream inside a valid text, so that
// mutations reach the stream reader instead of stopping at the Base64 check.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Logger.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/Base64.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/PlayerPrefsGameData.h"

namespace {

using Store = PlayerPrefsGameData<LevelCollection>;

// Levels compare equal by place alone; the save must keep every field.
bool SameCollection(const LevelCollection& a, const LevelCollection& b) {
    if (a.Worlds.size() != b.Worlds.size()) return false;
    for (size_t w = 0; w < a.Worlds.size(); ++w) {
        const World& x = a.Worlds[w];
        const World& y = b.Worlds[w];
        if (x.ID != y.ID || x.Name != y.Name || x.Locked != y.Locked || x.Completed != y.Completed ||
            x.Hard != y.Hard || x.EndWithcredits != y.EndWithcredits || x.Levels.size() != y.Levels.size()) {
            return false;
        }
        for (size_t l = 0; l < x.Levels.size(); ++l) {
            const Level& p = x.Levels[l];
            const Level& q = y.Levels[l];
            if (p.State != q.State || p.ID != q.ID || p.WorldID != q.WorldID || p.Name != q.Name ||
                p.Cutscene != q.Cutscene || p.ShowLoadingScreen != q.ShowLoadingScreen) {
                return false;
            }
        }
    }
    return true;
}

// The slot as the game finds it at start-up: its text under its key, beside an intact index or a damaged one
// (which makes the store read the slot by its key and rebuild the index).
void Check(Store& store, const std::string& indexText, const std::string& slotText) {
    engine::PreferenceStore::SetString(Store::HEADERS_KEY, indexText);
    engine::PreferenceStore::SetString(Store::AutoSaveIdentifier(GameData<LevelCollection>::DEFAULT_USER), slotText);
    (void)store.Initialize();
    LevelCollection progress;
    if (!store.TryLoadAutoSave(progress)) {
        if (!progress.Worlds.empty()) __builtin_trap();  // a failed load hands back nothing
        return;
    }
    // What the director and the menus do with a loaded table, whatever it holds.
    (void)progress.IsOK();
    for (const Level& level : progress.GetLevels()) {
        (void)progress.GetNextLevel(level.ID, level.WorldID);
        (void)level.ToString();
    }
    LevelCollection updated = progress;
    updated.Update();

    // Whatever loads writes back to a text that loads as the same table (unless it is too big for the buffer).
    std::string text;
    if (!store.TryEncode(progress, text)) return;
    LevelCollection again;
    std::string reason;
    if (!store.TryDecode(text, again, reason) || !SameCollection(progress, again)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string index;
    static Store* store = [] {
        engine::Logger::SetEchoToStderr(false);
        engine::PreferenceStore::Reset();  // memory only: nothing reaches the disk
        auto* made = new Store("Ulorra", std::make_unique<BinaryDataFormatter>());
        // A real index, written by a real save; the fuzzed text then replaces the slot.
        if (!made->AutoSave(LevelCollection::Generate())) __builtin_trap();
        index = engine::PreferenceStore::GetString(Store::HEADERS_KEY);
        return made;
    }();
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string encoded = engine::Base64::Encode(std::span<const uint8_t>(data, size));
    Check(*store, index, raw);
    Check(*store, index, encoded);
    Check(*store, "damaged", encoded);
    return 0;
}
