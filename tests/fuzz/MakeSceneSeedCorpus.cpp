// Writes the seed corpus of fuzz_scene: every shipped scene and object template cut into small scene files of whole
// objects, so that one execution is cheap and still reaches every kind of level content (boards, hazards,
// mechanisms, the HUD). A scene's objects go in groups that stay under the size limit; an object larger than it on
// its own (a board of tiles) goes in copies that each keep some of its children. A template becomes a scene of its
// one object. References between objects of different pieces no longer resolve: those seeds test the reference
// check, the others everything after it.
//
// Usage: scene_seed_corpus <assets folder> <corpus folder> <size limit in bytes>
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

size_t g_limit = 2000;
int g_written = 0;

std::string SceneText(const std::vector<YAML::Node>& objects) {
    YAML::Node scene;
    for (const YAML::Node& object : objects) scene["objects"].push_back(object);
    YAML::Emitter out;
    out << scene;
    return std::string(out.c_str()) + "\n";
}

void Write(const fs::path& folder, const std::string& stem, const std::string& text) {
    std::ofstream file(folder / (stem + "-" + std::to_string(++g_written) + ".yaml"), std::ios::binary);
    file << text;
}

// Copies of an object too large for one seed, each with a run of its children that fits.
void WriteSplit(const fs::path& folder, const std::string& stem, const YAML::Node& object) {
    // A missing key of a read-only map is a node that throws when asked anything but whether it is there.
    const YAML::Node children = object.IsMap() ? object["children"] : YAML::Node();
    if (!children.IsDefined() || !children.IsSequence() || children.size() < 2) {
        Write(folder, stem, SceneText({object}));
        return;
    }
    YAML::Node part = YAML::Clone(object);
    part.remove("children");
    std::vector<YAML::Node> run;
    auto flush = [&] {
        if (run.empty()) return;
        YAML::Node piece = YAML::Clone(part);
        for (const YAML::Node& child : run) piece["children"].push_back(child);
        Write(folder, stem, SceneText({piece}));
        run.clear();
    };
    for (const YAML::Node& child : children) {
        run.push_back(child);
        YAML::Node probe = YAML::Clone(part);
        for (const YAML::Node& c : run) probe["children"].push_back(c);
        if (SceneText({probe}).size() > g_limit && run.size() > 1) {
            run.pop_back();
            flush();
            run.push_back(child);
        }
    }
    flush();
}

void WriteScene(const fs::path& folder, const std::string& stem, const YAML::Node& objects) {
    std::vector<YAML::Node> group;
    for (const YAML::Node& object : objects) {
        if (SceneText({object}).size() > g_limit) {
            WriteSplit(folder, stem, object);
            continue;
        }
        group.push_back(object);
        if (SceneText(group).size() > g_limit) {
            group.pop_back();
            Write(folder, stem, SceneText(group));
            group = {object};
        }
    }
    if (!group.empty()) Write(folder, stem, SceneText(group));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <assets folder> <corpus folder> <size limit>\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path folder = argv[2];
    g_limit = static_cast<size_t>(std::strtoul(argv[3], nullptr, 10));
    fs::create_directories(folder);
    // The pieces of an earlier run go: the assets may have changed since.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("scene-", 0) == 0 || name.rfind("template-", 0) == 0) fs::remove(entry.path());
    }
    try {
        for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
            if (entry.path().extension() != ".yaml") continue;
            const YAML::Node scene = YAML::LoadFile(entry.path().string());
            if (scene.IsMap() && scene["objects"].IsDefined() && scene["objects"].IsSequence())
                WriteScene(folder, "scene", scene["objects"]);
        }
        for (const auto& entry : fs::recursive_directory_iterator(assets / "resources")) {
            if (entry.path().extension() != ".yaml") continue;
            const YAML::Node file = YAML::LoadFile(entry.path().string());
            if (file.IsMap() && file["object"]) {
                YAML::Node objects;
                objects.push_back(file["object"]);
                WriteScene(folder, "template", objects);
            }
        }
    } catch (const YAML::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d seeds\n", g_written);
    return 0;
}
