#pragma once

#include <ranges>

// The game module's array helper (not the studio library's utility of the same name).
class ArrayExtensions {
public:
    // Index of the first element equal to value, -1 when there is none.
    template <std::ranges::input_range R, class V>
    static int IndexOf(const R& array, const V& value) {
        int index = 0;
        for (auto&& element : array) {
            if (element == value) return index;
            ++index;
        }
        return -1;
    }
};
