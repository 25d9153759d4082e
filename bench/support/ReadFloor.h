// The floor a load or a start is measured against: the CPU time of reading again the files it read, parsing its
// YAML files and decoding the pictures it decoded. Shared by the benchmarks that report such a floor.
#pragma once

#include <time.h>

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/Files.h"
#include "engine/rendering/textures/Texture2D.h"

namespace bench {

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline bool IsYamlFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".yaml" || ext == ".yml";
}

// Reading each file once more, parsing the YAML ones (when `parse`) and decoding the given pictures: CPU seconds.
inline double FloorSeconds(const std::set<std::filesystem::path>& files,
                           const std::set<std::filesystem::path>& pictures, bool parse = true) {
    const double start = CpuSeconds();
    std::vector<uint8_t> bytes;
    for (const auto& file : files) {
        if (!engine::ReadFileBytes(file, bytes)) continue;
        benchmark::DoNotOptimize(bytes.data());
        if (parse && IsYamlFile(file)) {
            try {
                YAML::Node document = YAML::Load(std::string(bytes.begin(), bytes.end()));
                benchmark::DoNotOptimize(document);
            } catch (const YAML::Exception&) {
            }
        } else if (pictures.count(file)) {
            int w = 0, h = 0;
            std::vector<engine::Color32> pixels;
            engine::Texture2D::DecodeImage(bytes.data(), bytes.size(), w, h, pixels);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    return CpuSeconds() - start;
}

}  // namespace bench
