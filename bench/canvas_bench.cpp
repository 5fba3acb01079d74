// A 150-widget canvas screen (50 labels, 40 buttons with their captions, 40
// images, 20 sliders, all on screen) beside Dear ImGui 1.86 building the
// same widgets in one window tall enough to show them all. One frame per
// iteration with one pointer movement: for the canvas, routing the pointer
// and painting the draw list (it is retained, so the widgets already exist);
// for Dear ImGui, its whole frame up to its draw data. Allocations per
// frame are counted on both sides. The second pair moves one slider of the
// canvas every frame, which is drawn again while the rest is copied.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "wf/core/engine.h"
#include "wf/render/canvas_painter.h"
#include "wf/stats/heap_counter.h"
#include "wf/ui/canvas.h"
#include "wf/ui/pointer_router.h"

namespace {

// Builds the same 150 widgets twice, as a scene of the engine's canvas and as a Dear ImGui window,
// and times one frame of each. The canvas side writes its scene as JSON text into a scratch folder
// and loads it once; the Dear ImGui side submits its widgets again in each frame. Both screens
// offer a frame call that takes the pointer's height and returns a quad count, which lets one
// template drive either. That template warms a screen up before it counts allocations and starts
// timing.
constexpr int kLabels = 50;
constexpr int kButtons = 40;
constexpr int kImages = 40;
constexpr int kSliders = 20;

std::string caption(int i) {
  return fmt::format("Item {}", i);
}

// `components` and `children` are comma-separated JSON objects pasted in as they are, and `name`
// is not escaped, so a quote in it would break the scene. Doubled braces are fmt's way to write a
// single one.
std::string object(std::string_view name, std::string_view components,
                   std::string_view children = "") {
  return fmt::format(R"({{"name": "{}", "components": [{}], "children": [{}]}})", name, components,
                     children);
}

// Cell `i` of a grid of five columns, 30 units high, from the top left.
std::string cell(int i, float height = 26) {
  // Widget 149, the last, is in column 4 of row 29: x is 10 + 4 * 254 = 1026 and y is 690 - 29 *
  // 23.5 = 8.5, still inside 1280 x 720. The default height gives a rectangle of 22, less than the
  // row step of 23.5, so rows do not overlap.
  return fmt::format(R"({{"type": "UiRect", "fields": {{"anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [{}, {}], "sizeDelta": [240, {}]}}}})",
                     10 + (i % 5) * 254, 690 - (i / 5) * 23.5f, height - 4);
}

std::string label(int i) {
  return fmt::format(
      R"({{"type": "Label", "fields": {{"text": "{}", "fontSize": 16, "alignment": "left"}}}})",
      caption(i));
}

std::string widgets_screen() {
  std::string children;
  int at = 0;
  // `at` runs on across the loops below: labels take cells 0 to 49, buttons 50 to 89, images 90 to
  // 129 and sliders 130 to 149. The callers' cell(at) is evaluated before the increment here.
  const auto add = [&](const std::string& widget) {
    children += (children.empty() ? "" : ",") + widget;
    ++at;
  };
  for (int i = 0; i < kLabels; ++i)
    add(object(fmt::format("Label{}", i), cell(at) + "," + label(i)));
  for (int i = 0; i < kButtons; ++i) {
    // The caption is a child object, so it takes no grid cell and does not advance `at`.
    add(object(fmt::format("Button{}", i),
               cell(at) +
                   R"(, {"type": "Image", "fields": {"picture": "button", "kind": "sliced"}},
                      {"type": "Button"})",
               object("Caption", label(i))));
  }
  for (int i = 0; i < kImages; ++i) {
    add(object(fmt::format("Image{}", i),
               cell(at) + R"(, {"type": "Image", "fields": {"picture": "star"}})"));
  }
  for (int i = 0; i < kSliders; ++i) {
    add(object(fmt::format("Slider{}", i),
               cell(at, 14) + fmt::format(R"(, {{"type": "Slider", "fields": {{"value": {}}}}})",
                                          0.05f * static_cast<float>(i))));
  }
  return fmt::format(R"({{"name": "Widgets", "objects": [{}]}})",
                     object("Canvas", R"({"type": "Canvas"})", children));
}

struct CanvasScreen {
  CanvasScreen() {
    std::filesystem::create_directories(folder.path() / "scenes");
    std::ofstream(folder.path() / "scenes/widgets.json") << widgets_screen();
    wf::EngineConfig config;
    config.data_folder = folder.path();
    engine = std::make_unique<wf::Engine>(config);
    engine->load_scene_file_now("scenes/widgets.json");
    std::string problem;
    assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    painter = std::make_unique<wf::render::CanvasPainter>(*assets);
    slider = engine->find("/Canvas/Slider0")->get_component<wf::ui::Slider>();
  }
  std::size_t frame(float pointer_y, bool move_a_slider) {
    engine->input().begin_frame();
    engine->input().pointer_move({300, pointer_y});
    if (move_a_slider) slider->set_value(pointer_y == 300 ? 0.2f : 0.4f);
    router.process(*engine);
    painter->paint(*engine, {1280, 720}, &router, list);
    return list.quad_count();
  }

  wf::bench::ScratchFolder folder;
  std::unique_ptr<wf::Engine> engine;
  std::unique_ptr<wf::render::RenderAssets> assets;
  std::unique_ptr<wf::render::CanvasPainter> painter;
  wf::ui::PointerRouter router;
  wf::render::DrawList list;
  wf::ui::Slider* slider = nullptr;
};

struct DearScreen {
  DearScreen() {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {1280, kHeight};
    // Keeps Dear ImGui from loading or saving window settings on disk, which would carry state
    // between runs.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Fetching the pixels builds the font atlas, which NewFrame needs; nothing is uploaded, as
    // only draw data is made.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    for (int i = 0; i < kLabels + kButtons; ++i) captions.push_back(caption(i));
    for (int i = 0; i < kSliders; ++i) values[static_cast<std::size_t>(i)] = 0.05f * i;
  }
  ~DearScreen() { ImGui::DestroyContext(context); }
  DearScreen(const DearScreen&) = delete;
  DearScreen& operator=(const DearScreen&) = delete;

  std::size_t frame(float pointer_y, bool /*move_a_slider*/) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = {300, 720 - pointer_y};
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({1280, kHeight});
    ImGui::Begin("widgets");
    for (int i = 0; i < kLabels; ++i) ImGui::TextUnformatted(captions[i].c_str());
    for (int i = 0; i < kButtons; ++i) {
      if (ImGui::Button(captions[i].c_str())) ++clicks;
    }
    for (int i = 0; i < kImages; ++i) {
      ImGui::PushID(i);
      ImGui::Image(io.Fonts->TexID, {24, 24});
      ImGui::PopID();
    }
    for (int i = 0; i < kSliders; ++i) {
      ImGui::PushID(i);
      ImGui::SliderFloat("##value", &values[static_cast<std::size_t>(i)], 0, 1, "");
      ImGui::PopID();
    }
    ImGui::End();
    ImGui::Render();
    return static_cast<std::size_t>(ImGui::GetDrawData()->TotalVtxCount / 4);
  }

  // Every widget shown: no row is clipped away.
  static constexpr float kHeight = 4000;
  ImGuiContext* context;
  std::vector<std::string> captions;
  std::array<float, kSliders> values{};
  int clicks = 0;
};

template <typename Screen>
void run(benchmark::State& state, bool move_a_slider = false) {
  Screen screen;
  std::size_t drawn = 0;
  float y = 300;
  for (int i = 0; i < 3; ++i) screen.frame(y, move_a_slider);  // settle: glyphs, layouts, windows
  const std::uint64_t allocations_before = wf::stats::heap_allocations_on_this_thread();
  for (auto _ : state) {
    y = y == 300 ? 301 : 300;
    // Through a constant: this library's DoNotOptimize on a variable lets
    // GCC lose what the variable held.
    const std::size_t quads = screen.frame(y, move_a_slider);
    benchmark::DoNotOptimize(quads);
    drawn = quads;
  }
  const std::uint64_t allocations =
      wf::stats::heap_allocations_on_this_thread() - allocations_before;
  state.counters["widgets"] = kLabels + kButtons + kImages + kSliders;
  state.counters["quads"] = static_cast<double>(drawn);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_canvas_150_engine(benchmark::State& state) {
  run<CanvasScreen>(state);
}
void BM_canvas_150_baseline(benchmark::State& state) {
  run<DearScreen>(state);
}
BENCHMARK(BM_canvas_150_engine)->Name("canvas_150_widgets/engine");
BENCHMARK(BM_canvas_150_baseline)->Name("canvas_150_widgets/baseline");

void BM_canvas_150_one_changing(benchmark::State& state) {
  run<CanvasScreen>(state, true);
}
BENCHMARK(BM_canvas_150_one_changing)->Name("canvas_150_widgets_one_changing/engine");
BENCHMARK(BM_canvas_150_baseline)->Name("canvas_150_widgets_one_changing/baseline");

}  // namespace
