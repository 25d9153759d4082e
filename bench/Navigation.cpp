// A navigation mesh built over a 50 x 50 grid level, and 100 agents crossing it.
// NavMeshBuild: collecting the level's colliders and building, against building the same triangles alone, timed in
// the same run: counter "ratio" = ours / bare build.
// AgentsStep: one frame (1/60 s) of 100 agents following their paths: counter "x_real_time" = simulated seconds per
// wall second, "agents_per_ms" the agents moved per millisecond.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

namespace {
using namespace engine;

constexpr int GRID = 50;
constexpr int AGENTS = 100;
constexpr float FRAME = 1.0f / 60.0f;

NavMeshBuildSettings Settings() {
    NavMeshBuildSettings s;
    s.agentRadius = 0.2f;
    s.agentHeight = 1.0f;
    s.voxelSize = 0.1f;
    return s;
}

// A floor of 50 x 50 unit cells with a block on every cell whose row and column are both odd multiples of 3, as
// a level's furniture.
void MakeLevel() {
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform()->SetPosition(Vector3(GRID * 0.5f, -0.5f, GRID * 0.5f));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(GRID, 1, GRID));
    for (int z = 0; z < GRID; ++z)
        for (int x = 0; x < GRID; ++x) {
            if (x % 3 != 1 || z % 3 != 1) continue;
            GameObject* block = GameObject::Create("Block");
            block->GetTransform()->SetPosition(Vector3(x + 0.5f, 0.5f, z + 0.5f));
            block->AddComponent<BoxCollider>();
        }
}

void NavMeshBuild(benchmark::State& state) {
    LogCapture quiet;
    Runtime::Create();
    MakeLevel();
    NavigationSystem& navigation = NavigationSystem::Get();
    double ours = 0.0, bare = 0.0;
    int polygons = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!navigation.Build(Settings())) state.SkipWithError("the level gave no navigation mesh");
        auto t1 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        polygons = navigation.Mesh() ? navigation.Mesh()->PolygonCount() : 0;

        state.PauseTiming();
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        NavigationSystem::CollectWalkableGeometry(-1, vertices, triangles);
        state.ResumeTiming();
        std::string error;
        auto t2 = std::chrono::steady_clock::now();
        auto mesh = NavMeshData::Build(vertices, triangles, Settings(), error);
        auto t3 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mesh);
        bare += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
    state.counters["polygons"] = polygons;
    Runtime::Shutdown();
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);

void AgentsStep(benchmark::State& state) {
    LogCapture quiet;
    Runtime::Create();
    MakeLevel();
    NavigationSystem& navigation = NavigationSystem::Get();
    if (!navigation.Build(Settings())) state.SkipWithError("the level gave no navigation mesh");
    std::vector<NavMeshAgent*> agents;
    // Agents start along the left edge and cross to the right edge and back, so every frame moves all of them.
    auto crossing = [](int i, bool there) {
        const float z = 1.0f + (i % 48);
        return Vector3(there ? GRID - 1.0f : 1.0f, 0.0f, there ? GRID - 1.0f - (i * 7 % 48) : z);
    };
    for (int i = 0; i < AGENTS; ++i) {
        GameObject* o = GameObject::Create("Agent");
        o->GetTransform()->SetPosition(crossing(i, false));
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 4.0f;
        agents.push_back(agent);
        agent->SetDestination(crossing(i, true));
    }
    std::vector<bool> there(AGENTS, true);
    double seconds = 0.0;
    int64_t moved = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        navigation.FrameUpdate(FRAME);
        auto t1 = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        moved += AGENTS;
        state.PauseTiming();
        for (int i = 0; i < AGENTS; ++i)
            if (agents[static_cast<size_t>(i)]->Velocity() == Vector3::Zero()) {
                there[static_cast<size_t>(i)] = !there[static_cast<size_t>(i)];
                agents[static_cast<size_t>(i)]->SetDestination(crossing(i, there[static_cast<size_t>(i)]));
            }
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = seconds > 0.0 ? state.iterations() * FRAME / seconds : 0.0;
    state.counters["agents_per_ms"] = seconds > 0.0 ? moved / (seconds * 1000.0) : 0.0;
    Runtime::Shutdown();
}
BENCHMARK(AgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
