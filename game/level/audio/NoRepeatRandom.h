#pragma once

#include <vector>

// Deals out 0 .. size - 1 in a random order without repeats, reshuffling after each full cycle.
class NoRepeatRandom {
public:
    explicit NoRepeatRandom(int size);

    int NextRandom();

private:
    void Shuffle();

    int size;
    std::vector<int> numbers;
    int index = 0;
};
