#pragma once

#include <vector>

namespace CorvaneCore::Utility {

// Array search by general equality. Not the game module's ArrayExtensions.
class ArrayExtensions {
public:
    // The first index whose element equals the value, -1 when none (or when the array is absent).
    template <class T, class V>
    static int IndexOf(const std::vector<T>& array, const V& value) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == value) return static_cast<int>(i);
        return -1;
    }
    template <class T, class V>
    static int IndexOf(const std::vector<T>* array, const V& value) {
        return array ? IndexOf(*array, value) : -1;
    }

    template <class T, class V>
    static bool Contains(const std::vector<T>& array, const V& value) {
        return IndexOf(array, value) != -1;
    }
    template <class T, class V>
    static bool Contains(const std::vector<T>* array, const V& value) {
        return IndexOf(array, value) != -1;
    }
};

}  // namespace CorvaneCore::Utility
