// Encode and decode of the full 60-level collection through the save store's codec (object graph, binary stream in
// the shared buffer, Base64), the work done at every save point and once at start-up. The Base64 pair over the same
// stream's bytes alone is the floor the codec is measured against in the same run: encode + decode of the
// collection should stay within 5x of Base64 encode + decode.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/serialization/Base64.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/PlayerPrefsGameData.h"

namespace {

using Store = PlayerPrefsGameData<LevelCollection>;

LevelCollection Progress() {
    LevelCollection collection = LevelCollection::Generate();
    for (Level& level : collection.Worlds[0].Levels) level.State = Level::LevelState::Complete;
    collection.Update();
    return collection;
}

using Clock = std::chrono::steady_clock;

void SetCounters(benchmark::State& state, const std::string& text, Clock::duration spent) {
    std::vector<uint8_t> bytes;
    engine::Base64::TryDecode(text, bytes);
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
    state.counters["base64_chars"] = static_cast<double>(text.size());
    // Microseconds per operation, from this run's own iterations.
    double us = std::chrono::duration<double, std::micro>(spent).count();
    state.counters["us_per_op"] = state.iterations() ? us / static_cast<double>(state.iterations()) : 0.0;
}

void BM_EncodeCollection(benchmark::State& state) {
    Store store("Ulorra", std::make_unique<BinaryDataFormatter>());
    LevelCollection collection = Progress();
    std::string text;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (!store.TryEncode(collection, text)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, text, Clock::now() - start);
}
BENCHMARK(BM_EncodeCollection);

void BM_DecodeCollection(benchmark::State& state) {
    Store store("Ulorra", std::make_unique<BinaryDataFormatter>());
    std::string text;
    if (!store.TryEncode(Progress(), text)) state.SkipWithError("encode failed");
    std::string reason;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        LevelCollection collection;
        if (!store.TryDecode(text, collection, reason)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(collection.Worlds.data());
    }
    SetCounters(state, text, Clock::now() - start);
}
BENCHMARK(BM_DecodeCollection);

std::vector<uint8_t> StreamBytes() {
    Store store("Ulorra", std::make_unique<BinaryDataFormatter>());
    std::string text;
    std::vector<uint8_t> bytes;
    if (store.TryEncode(Progress(), text)) engine::Base64::TryDecode(text, bytes);
    return bytes;
}

void BM_Base64EncodeStream(benchmark::State& state) {
    std::vector<uint8_t> bytes = StreamBytes();
    if (bytes.empty()) state.SkipWithError("encode failed");
    std::string text;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        text = engine::Base64::Encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, text, Clock::now() - start);
}
BENCHMARK(BM_Base64EncodeStream);

void BM_Base64DecodeStream(benchmark::State& state) {
    std::string text = engine::Base64::Encode(StreamBytes());
    std::vector<uint8_t> bytes;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (!engine::Base64::TryDecode(text, bytes)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    SetCounters(state, text, Clock::now() - start);
}
BENCHMARK(BM_Base64DecodeStream);

}  // namespace

BENCHMARK_MAIN();
