// CPU time to lay out and to draw a canvas of 50 and of 500 elements (half images, half texts, in rows of a
// vertical list), with the null backend: what the toolkit itself spends. Each element costs the same, so the
// 500-element canvas should take about ten times as long.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"

using namespace engine;

namespace {

RectTransform* Rect(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->ReplaceTransform<RectTransform>();
    rt->SetParent(parent, false);
    return rt;
}

// A list of rows, each an icon and a label; `elements` graphics in all.
RectTransform* BuildCanvas(int elements) {
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* list = Rect(canvas->GetTransform(), "List");
    list->SetAnchorMin({0, 0});
    list->SetAnchorMax({1, 1});
    list->SetSizeDelta({0, 0});
    auto* column = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 1;
    column->childForceExpandHeight = false;
    for (int i = 0; i < elements / 2; ++i) {
        RectTransform* row = Rect(list, "Row");
        auto* line = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        line->spacing = 4;
        line->childForceExpandWidth = false;
        auto* rowSize = row->GetGameObject()->AddComponent<LayoutElement>();
        rowSize->preferredHeight = 2;
        RectTransform* icon = Rect(row, "Icon");
        icon->GetGameObject()->AddComponent<Image>()->SetColor(Color::HSVToRGB((i % 12) / 12.0f, 0.5f, 0.9f));
        auto* iconSize = icon->GetGameObject()->AddComponent<LayoutElement>();
        iconSize->preferredWidth = 2;
        auto* label = Rect(row, "Label")->GetGameObject()->AddComponent<Text>();
        label->SetFontSize(12);
        label->SetVerticalOverflow(VerticalWrapMode::Overflow);
        label->SetText("Level " + std::to_string(i + 1) + " of the dream");
    }
    return list;
}

void Start() {
    Logger::SetEchoToStderr(false);
    Runtime::Create();
    Screen::SetSize(1280, 720);
}

void Stop() {
    Runtime::Shutdown();
    Screen::Reset();
}

void BM_UiLayout(benchmark::State& state) {
    Start();
    RectTransform* list = BuildCanvas(static_cast<int>(state.range(0)));
    Canvas::ForceUpdateCanvases();
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Stop();
}

void BM_UiDraw(benchmark::State& state) {
    Start();
    BuildCanvas(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Get();
    ui.Render();  // geometry made once
    for (auto _ : state) ui.Render();
    state.counters["batches"] = ui.LastFrame().batches;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Stop();
}

BENCHMARK(BM_UiLayout)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDraw)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the 500-element time over the 50-element time for layout and for drawing (10 is linear).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> us;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs)
                if (!r.error_occurred && r.iterations > 0) us[r.benchmark_name()] = r.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* kind : {"BM_UiLayout", "BM_UiDraw"}) {
        const std::string small = std::string(kind) + "/50", large = std::string(kind) + "/500";
        if (!reporter.us.count(small) || !reporter.us.count(large)) continue;
        std::printf("%s: %.1f us at 50 elements, %.1f us at 500; ratio %.1f (10 is linear)\n", kind + 3,
                    reporter.us[small], reporter.us[large], reporter.us[large] / reporter.us[small]);
    }
    benchmark::Shutdown();
    return 0;
}
