#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/utility/EnumTraits.h"
#include "core/utility/TypeDisplayName.h"
#include "engine/core/Logger.h"

namespace CorvaneCore::Utility {

// Membership tests for enumerations described by EnumTraits. For a type that is no enumeration both log
// "{0} is not of type Enum." and give false or the default value.
class EnumUtility {
public:
    template <class T>
    static bool IsValid(T value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(DescribedEnum<T>, "describe the enumeration with EnumTraits");
            for (T member : EnumTraits<T>::MEMBERS)
                if (member == value) return true;
            return false;
        } else {
            LogNotEnum(TypeDisplayName(typeid(T)));
            return false;
        }
    }

    // The value when defined; otherwise the member nearest in integer value. Members are visited in value order
    // taken as unsigned numbers (so negative members come after the positive ones) and the first with the
    // strictly smallest distance wins. An enumeration without members gives 0.
    template <class T>
    static T GetNearestValid(T value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(DescribedEnum<T>, "describe the enumeration with EnumTraits");
            if (IsValid(value)) return value;
            using U = std::underlying_type_t<T>;
            using Unsigned = std::make_unsigned_t<U>;
            constexpr auto& members = EnumTraits<T>::MEMBERS;
            bool found = false;
            T best{};
            Unsigned lastKey{};
            long double bestDistance = 0;
            // Walk by ascending unsigned value without sorting: pick the next larger key each round.
            for (size_t round = 0; round < members.size(); ++round) {
                bool haveNext = false;
                T next{};
                Unsigned nextKey{};
                for (T m : members) {
                    Unsigned key = static_cast<Unsigned>(static_cast<U>(m));
                    if (round > 0 && key <= lastKey) continue;
                    if (!haveNext || key < nextKey) {
                        next = m;
                        nextKey = key;
                        haveNext = true;
                    }
                }
                if (!haveNext) break;
                lastKey = nextKey;
                long double distance =
                    static_cast<long double>(static_cast<U>(next)) - static_cast<long double>(static_cast<U>(value));
                if (distance < 0) distance = -distance;
                if (!found || distance < bestDistance) {
                    best = next;
                    bestDistance = distance;
                    found = true;
                }
            }
            return found ? best : static_cast<T>(0);
        } else {
            LogNotEnum(TypeDisplayName(typeid(T)));
            return T{};
        }
    }

private:
    static void LogNotEnum(const std::string& typeName) { engine::Logger::Error(typeName + " is not of type Enum."); }
};

}  // namespace CorvaneCore::Utility
