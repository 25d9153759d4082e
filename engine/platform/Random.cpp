#include "engine/platform/Random.h"

#include <algorithm>
#include <mutex>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// xoshiro128**: small, fast and good enough for gameplay; not for anything secret.
struct Generator {
    uint32_t s[4];

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    void Seed(int32_t seed) {
        // Spread the seed with splitmix64 so that near seeds give unrelated sequences and no state is all zero.
        uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(seed));
        for (auto& word : s) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<uint32_t>(x ^ (x >> 31));
        }
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }

    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

struct RandomState {
    std::mutex mutex;
    Generator generator;
    RandomState() { generator.Seed(Random::DEFAULT_SEED); }
};

RandomState& RandomData() {
    static RandomState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { Random::InitState(Random::DEFAULT_SEED); });
    return state;
}

uint32_t Next() {
    auto& state = RandomData();
    std::lock_guard lock(state.mutex);
    return state.generator.Next();
}

// Uniform in [0, bound) without modulo bias (multiply-and-reject).
uint32_t Below(uint32_t bound) {
    uint64_t m = static_cast<uint64_t>(Next()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(int32_t seed) {
    auto& state = RandomData();
    std::lock_guard lock(state.mutex);
    state.generator.Seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding in the blend must not step outside the bounds.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        Vector3 p = InsideUnitSphere();
        float sqr = p.SqrMagnitude();
        // Points near the centre have no reliable direction.
        if (sqr > 1e-4f) return p * (1.0f / std::sqrt(sqr));
    }
}

}  // namespace engine
