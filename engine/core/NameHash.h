#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The engine's one hash of names (animator states, parameters and layers, shader properties): FNV-1a over the
// bytes, so an id is the same in every run and build, which ids kept in saved records rely on.
constexpr int NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
