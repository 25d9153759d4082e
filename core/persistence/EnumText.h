#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace CorvaneCore::Persistence {

// Enumeration values as text, through the members registered with the type registry (TypeRegistry::Enum).
class EnumText {
public:
    // A member name in exact case, several names joined by commas (their values combined), or a member's number.
    // Numbers and names that are not members fail, as does an unregistered enumeration.
    static bool TryParse(std::type_index type, std::string_view text, long long& value);
    static std::string ToString(std::type_index type, long long value);

    template <class E>
    static bool TryParse(std::string_view text, E& value) {
        static_assert(std::is_enum_v<E>);
        long long parsed = 0;
        if (!TryParse(typeid(E), text, parsed)) return false;
        value = static_cast<E>(parsed);
        return true;
    }
    template <class E>
    static std::string ToString(E value) {
        static_assert(std::is_enum_v<E>);
        return ToString(typeid(E), static_cast<long long>(value));
    }
};

}  // namespace CorvaneCore::Persistence
