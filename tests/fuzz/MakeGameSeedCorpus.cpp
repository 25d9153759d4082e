// Writes the seed corpora of fuzz_save, fuzz_prefs, fuzz_input and fuzz_audio into the folder given as argument:
// the game's own save of a fresh and of a played table, the preference file that holds them, a script of every
// event, and a short WAV clip (the game's own clips are all Ogg Vorbis).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/Base64.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/PlayerPrefsGameData.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A table as a player leaves it: the first world done, the second begun, a level without its cutscene.
LevelCollection PlayedTable() {
    LevelCollection table = LevelCollection::Generate();
    for (Level& level : table.Worlds[0].Levels) level.State = Level::LevelState::Complete;
    table.Update();
    table.GetLevel(1, 0)->State = Level::LevelState::Complete;
    table.GetLevel(1, 1)->State = Level::LevelState::Open;
    table.GetLevel(0, 8)->Cutscene.reset();
    return table;
}

const char* const EVERY_EVENT = R"(# one of each event
0 key down page up
1 key up page up
1 key tap space
2 mouse move 12.5 -3
2 mouse down 1
3 mouse up 1
3 scroll 0 -2
4 text hello  world
5 touch 0 100 200
6 touch 0 110 200
7 lift 0
8 touch 1 5 5
9 lift 1 6 6
10 pad connect Test Pad
10 pad button south down
11 pad button south up
11 pad stick left 0.5 -0.25
12 pad trigger right 1
12 pad 3 -0.5
13 pad disconnect
100000000 key tap escape
)";

// A tenth of a second of a 16-bit mono tone at 8 kHz, as a WAV file.
std::string WavClip() {
    const uint32_t rate = 8000, frames = 800, bytes = frames * 2;
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>((i % 20) * 1000 - 10000)));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    engine::Logger::SetEchoToStderr(false);
    const fs::path root = argv[1];
    for (const char* name : {"fuzz_save", "fuzz_prefs", "fuzz_input", "fuzz_audio"})
        fs::create_directories(root / name);

    char pattern[] = "/tmp/ulorra-seeds-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path data = pattern;
    if (!PreferenceStore::Open(data.string())) return 1;
    PlayerPrefsGameData<LevelCollection> store("Ulorra", std::make_unique<BinaryDataFormatter>());
    const std::string slot = GameData<LevelCollection>::AutoSaveIdentifier(GameData<LevelCollection>::DEFAULT_USER);

    bool ok = true;
    const std::vector<std::pair<std::string, LevelCollection>> tables = {{"fresh", LevelCollection::Generate()},
                                                                         {"played", PlayedTable()}};
    for (const auto& [name, table] : tables) {
        if (!store.AutoSave(table)) return 1;
        const std::string text = PreferenceStore::GetString(slot);
        std::vector<uint8_t> stream;
        if (!engine::Base64::TryDecode(text, stream)) return 1;
        ok &= WriteFile(root / "fuzz_save" / (name + ".txt"), text);
        ok &= WriteFile(root / "fuzz_save" / (name + ".nrbf"), std::string(stream.begin(), stream.end()));
    }

    // The preference file as the game leaves it: settings, key bindings and the played save with its index.
    PreferenceStore::SetString("PlayerPrefsConfigurationVersion", "1.0");
    PreferenceStore::SetInt("Audio", 1);
    PreferenceStore::SetInt("Language", 3);
    PreferenceStore::SetInt("VSync", 1);
    PreferenceStore::SetString("Interact", "space");
    if (!PreferenceStore::Save()) return 1;
    std::ifstream file(data / PreferenceStore::FILE_NAME, std::ios::binary);
    std::string prefs((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ok &= !prefs.empty() && WriteFile(root / "fuzz_prefs" / "game.prefs", prefs);
    ok &= WriteFile(root / "fuzz_prefs" / "empty.prefs", "ulorra-prefs 1\nend 0\n");
    PreferenceStore::Reset();
    fs::remove_all(data);

    engine::ScriptedInput script;
    ok &= script.Parse(EVERY_EVENT) && WriteFile(root / "fuzz_input" / "every_event.txt", EVERY_EVENT);
    ok &= WriteFile(root / "fuzz_audio" / "tone.wav", WavClip());
    return ok ? 0 : 1;
}
