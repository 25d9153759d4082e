#pragma once

#include <string>
#include <vector>

#include "engine/core/Logger.h"

namespace CorvaneCore::Utility {

// Editing helpers for arrays held by value in components.
class ArrayUtility {
public:
    // Grows the array to max(length + 1, index + 1), moves the elements from index on one place up and stores the
    // element at index; an index past the end leaves default elements in the gap. A negative index is refused.
    template <class T>
    static void Insert(std::vector<T>& array, int index, T element) {
        if (index < 0) {
            engine::Logger::Error("Index " + std::to_string(index) + " is not in range.");
            return;
        }
        const size_t at = static_cast<size_t>(index);
        if (at >= array.size()) {
            array.resize(at + 1);
            array[at] = std::move(element);
            return;
        }
        array.insert(array.begin() + index, std::move(element));
    }

    template <class T>
    static void Add(std::vector<T>& array, T element) {
        Insert(array, static_cast<int>(array.size()), std::move(element));
    }

    template <class T>
    static void Clear(std::vector<T>& array) {
        array.clear();
    }

    // True for the same array; false when one is absent or the lengths differ; else element by element.
    template <class T>
    static bool Equals(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == b) return true;
        if (!a || !b || a->size() != b->size()) return false;
        for (size_t i = 0; i < a->size(); ++i)
            if (!((*a)[i] == (*b)[i])) return false;
        return true;
    }
    template <class T>
    static bool Equals(const std::vector<T>& a, const std::vector<T>& b) {
        return Equals(&a, &b);
    }

    template <class T>
    static bool IsInRange(const std::vector<T>* array, int index) {
        return array && index >= 0 && static_cast<size_t>(index) < array->size();
    }
    template <class T>
    static bool IsInRange(const std::vector<T>& array, int index) {
        return IsInRange(&array, index);
    }
};

}  // namespace CorvaneCore::Utility
