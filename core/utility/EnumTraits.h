#pragma once

#include <array>
#include <string_view>
#include <type_traits>

namespace CorvaneCore::Utility {

// What the library knows of an enumeration: its name and its members in declaration order. C++ cannot list an
// enumeration's members, so every enumeration checked by EnumUtility specialises this next to its definition:
//   template <> struct EnumTraits<Axis> { static constexpr std::string_view NAME = "Axis";
//                                         static constexpr std::array MEMBERS{Axis::LocalXAxis, ...}; };
template <class E>
struct EnumTraits;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::NAME;
    EnumTraits<E>::MEMBERS;
};

}  // namespace CorvaneCore::Utility
