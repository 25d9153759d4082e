// Writes the seed corpus for fuzz_nrbf into the folder given as argument.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/serialization/NrbfTestStreams.h"
#include "engine/serialization/NrbfWriter.h"

namespace {

// Truncation lets a shorter stream replace a longer file without leaving its tail. If the file
// can't be opened the stream is in its failed state, the write then does nothing, and the
// conversion to bool reports that failure as it does a failed write.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A progress tree of two worlds of three levels, as the game writes it.
engine::NrbfGraph ProgressGraph() {
    using namespace engine;
    using nrbftest::Field;
    const std::string lib = nrbftest::GAME_LIBRARY;
    NrbfGraph g;
    // Ids are handed out in order of use, so a reference can name an object that is added later.
    // The collection gets 1 and the worlds array 2; the first world gets 3, its levels array 4 and
    // its levels with their states 5 to 10; the second world starts at 11 and the last state is
    // 18.
    int32_t next = 1;
    NrbfObject& collection = g.AddClass(next++, "LevelCollection", lib);
    int32_t worldsId = next++;
    collection.AddClassReference(Field("Worlds"), "World[]", lib, worldsId);
    std::vector<NrbfValue> worlds;
    for (int w = 0; w < 2; ++w) {
        int32_t worldId = next++, levelsId = next++;
        worlds.push_back(NrbfRef{worldId});
        g.AddClass(worldId, "World", lib)
            .AddInt32(Field("ID"), w)
            .AddClassReference(Field("Levels"), "Level[]", lib, levelsId)
            .AddString(Field("Name"), "World " + std::to_string(w + 1))
            .AddBoolean(Field("Locked"), w != 0)
            .AddBoolean(Field("Completed"), false)
            .AddBoolean(Field("Hard"), w == 1)
            .AddBoolean(Field("EndWithcredits"), w == 1);
        std::vector<NrbfValue> levels;
        for (int l = 0; l < 3; ++l) {
            int32_t levelId = next++, stateId = next++;
            levels.push_back(NrbfRef{levelId});
            // The enum is an object of its own with its number in value__. The first level of each
            // world gets 1, the others 0.
            g.AddClass(stateId, "Level+LevelState", lib, true).AddInt32("value__", l == 0 ? 1 : 0);
            g.AddClass(levelId, "Level", lib)
                .AddClassReference(Field("State"), "Level+LevelState", lib, stateId)
                .AddInt32(Field("ID"), l)
                .AddInt32(Field("WorldID"), w)
                .AddString(Field("Name"), "Level_" + std::to_string(l + 1))
                .AddString(Field("Cutscene"), l == 0 ? std::optional<std::string>("Intro") : std::nullopt)
                .AddBoolean(Field("ShowLoadingScreen"), true);
        }
        // The array is added once its elements are collected, under the id its world already
        // refers to.
        g.AddArray(levelsId, NrbfTypeInfo::Class("Level", lib), std::move(levels));
    }
    g.AddArray(worldsId, NrbfTypeInfo::Class("World", lib), std::move(worlds));
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;
    // The &= operator does not short-circuit, so one failed file does not keep the others from
    // being written; the failure shows in the exit code.
    for (auto& [name, bytes] : nrbftest::ValidStreams()) ok &= WriteFile(folder / (std::string(name) + ".nrbf"), bytes);
    std::vector<uint8_t> progress;
    std::string error;
    // A graph the writer refuses ends the program with its message; the streams written above stay
    // in the folder.
    if (!engine::NrbfWriter::Write(ProgressGraph(), progress, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ok &= WriteFile(folder / "progress_written.nrbf", progress);
    return ok ? 0 : 1;
}
