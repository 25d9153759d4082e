#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/utility/EnumTraits.h"

namespace CorvaneCore::LegacyManagers {

// Scene managers live and die with the active scene; Global ones live for the whole run.
enum class ManagerEnvironmentType : int32_t { Scene = 0, Global = 1 };

}  // namespace CorvaneCore::LegacyManagers

namespace CorvaneCore::Utility {
template <>
struct EnumTraits<LegacyManagers::ManagerEnvironmentType> {
    static constexpr std::string_view NAME = "ManagerEnvironmentType";
    static constexpr std::array MEMBERS{LegacyManagers::ManagerEnvironmentType::Scene,
                                        LegacyManagers::ManagerEnvironmentType::Global};
};
}  // namespace CorvaneCore::Utility
