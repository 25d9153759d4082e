#pragma once
// An enumeration's names as data and logs spell them: one table next to each enumeration, which its registration
// (TypeRegistry::Enum) and any code that names a value read.

#include <cstddef>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The first name the table gives `value`; `fallback` when it gives none.
template <class E, std::size_t N>
constexpr std::string_view NameOf(const EnumName<E> (&names)[N], E value, std::string_view fallback = {}) {
    for (const EnumName<E>& n : names)
        if (n.value == value) return n.name;
    return fallback;
}

}  // namespace engine
