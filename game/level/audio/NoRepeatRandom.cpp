/*
 * Deals numbers from a shuffled list and reshuffles once it is used up.
 */
#include "game/level/audio/NoRepeatRandom.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/platform/Random.h"

// A negative size becomes 0, for which NextRandom returns 0.
NoRepeatRandom::NoRepeatRandom(int size_) : size(std::max(size_, 0)) {
    numbers.resize(static_cast<size_t>(size));
    std::iota(numbers.begin(), numbers.end(), 0);
    Shuffle();
}

void NoRepeatRandom::Shuffle() {
    if (size < 2) return;
    for (int n = size; n >= 2; --n) {
        const int r = engine::Random::Range(0, size);  // drawn over the full size every time
        // With size 5, n = 3 and r = 4, slot 1 is swapped with slot 2.
        std::swap(numbers[static_cast<size_t>(r % n)], numbers[static_cast<size_t>(n - 1)]);
    }
}

int NoRepeatRandom::NextRandom() {
    if (size == 0) return 0;
    // The last number of one cycle may also open the next.
    if (index >= size) {
        Shuffle();
        index = 0;
    }
    return numbers[static_cast<size_t>(index++)];
}
