#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// One named configuration of a backend (for example release or tests); `uid` is unique within its backend.
struct Configuration {
    static constexpr std::string_view NAME_VARIABLE_NAME = "Name";
    static constexpr std::string_view DESCRIPTION_VARIABLE_NAME = "Description";
    static constexpr std::string_view IS_VISIBLE_VARIABLE_NAME = "IsVisible";

    int32_t Uid() const { return uid; }
    const std::string& Name() const { return name; }

    int32_t uid = 0;
    std::string name;
    std::string description;
    bool isVisible = false;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Assets::Scripts::Configuration
