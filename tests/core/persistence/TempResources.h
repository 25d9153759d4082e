#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

namespace testsupport {

// A resources folder of its own for one test: files written into it, the engine's resources root pointed at it,
// and everything put back afterwards.
class TempResources {
public:
    TempResources() : previous_(engine::Resources::Root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lib8-resources-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        dir_ = made ? made : pattern;
        engine::Resources::SetRoot(dir_);
    }
    ~TempResources() {
        engine::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // `relativePath` with its extension ("Storage/Key.txt"). A runtime made since the folder was (a test's fresh
    // runtime) starts from the engine's own root: writing points the root here again.
    void Write(const std::string& relativePath, const std::string& content) {
        if (engine::Resources::Root() != dir_) engine::Resources::SetRoot(dir_);
        std::filesystem::path file = std::filesystem::path(dir_) / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    const std::string& Dir() const { return dir_; }

private:
    std::string previous_;
    std::string dir_;
};

}  // namespace testsupport
