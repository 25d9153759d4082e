// The launcher's content tree (the root document, 10 game nodes, the localisation sheet and 20 pictures) fetched
// from a local content server and read into records (documents parsed, variants chosen, texts looked up, pictures
// checked and decoded), against libcurl alone fetching the same files in the same three waves (the root; then the
// nodes and the sheet; then the pictures), timed in the same run. Counter "ratio" = ours / libcurl alone in wall
// time; "cpu_ratio" the same for the main thread's processor time (pictures are decoded on the engine's workers).
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/jobs/WorkerPool.h"
#include "engine/net/HttpTransport.h"
#include "engine/rendering/textures/Texture2D.h"
#include "launcher/Scripts/Downloadable/Assets.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "support/ContentServer.h"

namespace {
using namespace Corvane::Launcher;

constexpr int NODES = 10;
constexpr int PICTURE_SIDE = 96;

std::string Picture(int seed) {
    engine::Texture2D texture(PICTURE_SIDE, PICTURE_SIDE);
    for (int y = 0; y < PICTURE_SIDE; ++y)
        for (int x = 0; x < PICTURE_SIDE; ++x)
            texture.SetPixel(x, y,
                             engine::Color(static_cast<float>(x) / PICTURE_SIDE, static_cast<float>(y) / PICTURE_SIDE,
                                           (seed % 10) / 10.0f, 1.0f));
    const auto png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

struct Tree {
    testsupport::ContentServer server;
    std::vector<std::string> nodePaths, picturePaths;

    Tree() {
        std::string games, sheet = "key;en;de\nlang;en;de\n";
        for (int i = 0; i < NODES; ++i) {
            const std::string name = "game" + std::to_string(i);
            games += (i ? ", " : "") + name;
            server.AddFile("/v2/" + name + "/content.yml", "- {tag: away, text: [" + name +
                                                               "-title], thumbnail: t.png}\n"
                                                               "- tag: home\n  text: [" +
                                                               name + "-title, " + name +
                                                               "-body]\n"
                                                               "  thumbnail: t.png\n  logo: l.png\n  background: "
                                                               "l.png\n  color: \"#336699\"\n");
            server.AddFile("/v2/" + name + "/t.png", Picture(2 * i));
            server.AddFile("/v2/" + name + "/l.png", Picture(2 * i + 1));
            nodePaths.push_back("/v2/" + name + "/content.yml");
            picturePaths.push_back("/v2/" + name + "/t.png");
            picturePaths.push_back("/v2/" + name + "/l.png");
            sheet += name + "-title;Game " + std::to_string(i) + ";Spiel " + std::to_string(i) + "\n";
            sheet += name + "-body;\"A game\nof dreams\";\"Ein Spiel\nder Träume\"\n";
        }
        server.AddFile("/v2/content.yml",
                       "games: [" + games + "]\nassets:\n  localizationsPath: loc.csv\n  icons: {}\n");
        server.AddFile("/v2/loc.csv", sheet);
    }
};

// Runs the runtime's frames until the task ends; between frames it sleeps until the network or a worker has
// something for the frame (with both busy, on the network for at most a millisecond, so a decoded picture waits
// little). Spinning instead would take a processor from the server and the workers.
template <class T>
T Run(const engine::Task<T>& task) {
    engine::WorkerPool& workers = engine::WorkerPool::Get();
    engine::HttpTransport& network = engine::HttpTransport::Get();
    while (!task.IsCompleted()) {
        if (workers.Pending() == 0) network.Wait(0.002);
        else if (network.InFlight() == 0) workers.Wait(0.002);
        else network.Wait(0.001);
        engine::Runtime::Get().Frame();
    }
    return task.Result();
}

engine::Task<size_t> FetchTree(std::shared_ptr<WebHelper> helper, std::string serverPath) {
    const auto rootText = co_await helper->GetText("content.yml");
    const std::optional<InitData> initData = Utils::Deserialize<InitData>(*rootText);
    // The nodes are asked for while the sheet comes; the games are built once it is read.
    std::vector<engine::Task<std::optional<RawData>>> nodes;
    for (const std::string& name : initData->games) nodes.push_back(helper->GetRawData(name, {"home"}));
    auto root = co_await Root::Create(initData, engine::Culture::English(), serverPath, helper);
    std::vector<std::shared_ptr<Game>> games;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto data = co_await nodes[i];
        games.push_back(std::make_shared<Game>(root->Games[i], *data, true, static_cast<int>(i)));
    }
    std::vector<engine::Task<void>> downloads;
    for (auto& game : games) downloads.push_back(game->Download());
    co_await engine::WhenAll(std::move(downloads));
    size_t pictures = 0;
    for (auto& game : games) {
        // Counted, then let go: the textures are the runtime's until they are destroyed.
        for (const auto* value : {game->Thumbnail().get(), game->Logo().get()}) {
            if (!value->Value()) continue;
            ++pictures;
            engine::Object::DestroyImmediate(value->Value()->Texture());
        }
    }
    co_return pictures;
}

// libcurl's multi interface fetching a wave of addresses at once.
struct Floor {
    CURLM* multi = curl_multi_init();
    ~Floor() { curl_multi_cleanup(multi); }
    static size_t Keep(char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }
    size_t Wave(const std::string& base, const std::vector<std::string>& paths) {
        std::vector<CURL*> easies;
        std::vector<std::string> bodies(paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            CURL* easy = curl_easy_init();
            const std::string url = base + paths[i];
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
            curl_multi_add_handle(multi, easy);
            easies.push_back(easy);
        }
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 2, nullptr);
        }
        size_t bytes = 0;
        for (size_t i = 0; i < easies.size(); ++i) {
            curl_multi_remove_handle(multi, easies[i]);
            curl_easy_cleanup(easies[i]);
            bytes += bodies[i].size();
        }
        return bytes;
    }
};

void BM_LauncherContentTree(benchmark::State& state) {
    engine::Logger::SetEchoToStderr(false);
    engine::Runtime::Create();
    Tree tree;
    Floor floor;
    const std::string serverPath = tree.server.Url("/v2");
    std::vector<std::string> secondWave = tree.nodePaths;
    secondWave.push_back("/v2/loc.csv");
    using Clock = std::chrono::steady_clock;
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
    };
    double oursSeconds = 0, floorSeconds = 0, oursCpu = 0, floorCpu = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadSeconds();
        {
            // A fresh fetcher each time, as each launcher run has: nothing is cached from the run before.
            auto helper = WebHelper::Create(nullptr, {}, serverPath, nullptr);
            pictures = Run(FetchTree(helper, serverPath));
            helper->Dispose();
        }
        const auto t1 = Clock::now();
        const double c1 = threadSeconds();
        size_t bytes = floor.Wave(tree.server.Url(), {"/v2/content.yml"});
        bytes += floor.Wave(tree.server.Url(), secondWave);
        bytes += floor.Wave(tree.server.Url(), tree.picturePaths);
        benchmark::DoNotOptimize(bytes);
        const auto t2 = Clock::now();
        oursCpu += c1 - c0;
        floorCpu += threadSeconds() - c1;
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (pictures != 2 * NODES)
        state.SkipWithError(("only " + std::to_string(pictures) + " of the pictures arrived").c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["libcurl_ms"] = floorSeconds / n * 1e3;
    state.counters["ratio"] = floorSeconds > 0 ? oursSeconds / floorSeconds : 0;
    state.counters["cpu_ratio"] = floorCpu > 0 ? oursCpu / floorCpu : 0;
    Localizations::Reset();
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_LauncherContentTree)->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
