#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/utility/EnumTraits.h"
#include "engine/registry/EnumNames.h"

namespace CorvaneCore::Utility {

// How a Sequence steps after each Get.
enum class SequenceMode : int32_t {
    SequentialCycle = 0,  // next, wrapping to the first
    UniqueRandom = 1,     // random, never the same position twice in a row
    Random = 2,
    Stay = 3,
    Sequential = 4,       // next, staying on the last
    StatelessRandom = 5,  // random, and the position is no part of the state record
};
inline constexpr engine::EnumName<SequenceMode> SEQUENCE_MODE_NAMES[] = {{SequenceMode::SequentialCycle, "SequentialCyc"
                                                                                                         "le"},
                                                                         {SequenceMode::UniqueRandom, "UniqueRandom"},
                                                                         {SequenceMode::Random, "Random"},
                                                                         {SequenceMode::Stay, "Stay"},
                                                                         {SequenceMode::Sequential, "Sequential"},
                                                                         {SequenceMode::StatelessRandom, "StatelessRand"
                                                                                                         "om"}};

template <>
struct EnumTraits<SequenceMode> {
    static constexpr std::string_view NAME = "SequenceMode";
    static constexpr std::array MEMBERS{SequenceMode::SequentialCycle, SequenceMode::UniqueRandom,
                                        SequenceMode::Random,          SequenceMode::Stay,
                                        SequenceMode::Sequential,      SequenceMode::StatelessRandom};
};

}  // namespace CorvaneCore::Utility
