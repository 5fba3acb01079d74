// The immediate-mode GUI beside Dear ImGui 1.86 building the same widgets
// (a third each labels, buttons and toggles) headless, one frame per
// iteration with one pointer movement, at 150, 1,000 and 10,000 widgets (the
// last with 3,334 distinct captions); how the cost grows from 100 to 1,000
// and from 1,000 to 10,000 widgets on each side; and one full frame of the
// window toolkit's example screen. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/input.h"
#include "wf/imgui/gui.h"
#include "wf/imgui/gui_system.h"
#include "wf/render/render_assets.h"
#include "wf/stats/heap_counter.h"
#include "windowkit/ui_window.h"

namespace {

namespace gui = wf::imgui;

// The same captions for both sides, made once.
const std::vector<std::string>& captions(int count) {
  static std::vector<std::string> names;
  while (static_cast<int>(names.size()) < count)
    names.push_back("Item " + std::to_string(names.size()));
  return names;
}

struct OurGui {
  OurGui() {
    std::string problem;
    assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    pictures = std::make_unique<gui::AssetPictures>(assets->pictures());
    metrics = std::make_unique<gui::FontMetrics>(assets->glyphs());
    context = gui::make_context({pictures.get(), metrics.get(), {}, {}});
    label.font_size = 16;
    button = label;
    button.normal.background = pictures->find("button");
    button.border = {26, 26, 26, 26};
    button.padding = {8, 8, 4, 4};
    toggle = button;
  }

  // Widgets in a vertical list in a scroll view; returns the draw commands made.
  std::size_t frame(int per_kind, float pointer_y) {
    input.begin_frame();
    input.pointer_move({200, pointer_y});
    const std::vector<std::string>& names = captions(per_kind);
    gui::run_passes(*context, input, 0, [&] {
      scroll = gui::begin_scroll_view(scroll, {.width = 400, .height = 700});
      for (int i = 0; i < per_kind; ++i) gui::label({names[static_cast<std::size_t>(i)]}, label);
      for (int i = 0; i < per_kind; ++i) {
        if (gui::button({names[static_cast<std::size_t>(i)]}, button)) ++clicks;
      }
      for (int i = 0; i < per_kind; ++i) {
        bool& on = toggles[static_cast<std::size_t>(i) % toggles.size()];
        on = gui::toggle(on, {names[static_cast<std::size_t>(i)]}, toggle);
      }
      gui::end_scroll_view();
    });
    gui::end_frame(*context);
    return gui::draw_data(*context).commands.size();
  }

  std::unique_ptr<wf::render::RenderAssets> assets;
  std::unique_ptr<gui::AssetPictures> pictures;
  std::unique_ptr<gui::FontMetrics> metrics;
  gui::ContextPtr context;
  wf::Input input;
  gui::Style label, button, toggle;
  glm::vec2 scroll{0, 0};
  std::array<bool, 64> toggles{};
  int clicks = 0;
};

struct DearGui {
  DearGui() {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {1280, 720};
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~DearGui() { ImGui::DestroyContext(context); }

  std::size_t frame(int per_kind, float pointer_y) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = {200, 720 - pointer_y};
    const std::vector<std::string>& names = captions(per_kind);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({400, 700});
    ImGui::Begin("widgets");
    for (int i = 0; i < per_kind; ++i)
      ImGui::TextUnformatted(names[static_cast<std::size_t>(i)].c_str());
    for (int i = 0; i < per_kind; ++i) {
      if (ImGui::Button(names[static_cast<std::size_t>(i)].c_str())) ++clicks;
    }
    for (int i = 0; i < per_kind; ++i) {
      ImGui::PushID(i);
      ImGui::Checkbox(names[static_cast<std::size_t>(i)].c_str(),
                      &toggles[static_cast<std::size_t>(i) % toggles.size()]);
      ImGui::PopID();
    }
    ImGui::End();
    ImGui::Render();
    return static_cast<std::size_t>(ImGui::GetDrawData()->TotalVtxCount / 4);
  }

  ImGuiContext* context;
  std::array<bool, 64> toggles{};
  int clicks = 0;
};

template <typename Gui>
void run(benchmark::State& state, int per_kind) {
  Gui gui;
  std::size_t drawn = 0;
  float y = 300;
  for (int i = 0; i < 3; ++i) gui.frame(per_kind, y);  // settle: windows, glyphs, measurements
  const std::uint64_t allocations_before = wf::stats::heap_allocations_on_this_thread();
  for (auto _ : state) {
    y = y == 300 ? 301 : 300;
    // Through a constant: this library's DoNotOptimize on a variable lets
    // GCC lose what the variable held.
    const std::size_t made = gui.frame(per_kind, y);
    benchmark::DoNotOptimize(made);
    drawn = made;
  }
  const std::uint64_t allocations =
      wf::stats::heap_allocations_on_this_thread() - allocations_before;
  state.counters["widgets"] = 3 * per_kind;
  state.counters["drawn"] = static_cast<double>(drawn);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_gui_150_engine(benchmark::State& state) {
  run<OurGui>(state, 50);
}
void BM_gui_150_baseline(benchmark::State& state) {
  run<DearGui>(state, 50);
}
BENCHMARK(BM_gui_150_engine)->Name("gui_150_widgets/engine");
BENCHMARK(BM_gui_150_baseline)->Name("gui_150_widgets/baseline");

// The ratio printed for this pair is cost(1,000 widgets) / cost(100 widgets) of our GUI.
void BM_gui_1000(benchmark::State& state) {
  run<OurGui>(state, 334);
}
void BM_gui_100(benchmark::State& state) {
  run<OurGui>(state, 33);
}
BENCHMARK(BM_gui_1000)->Name("gui_1000_over_100_widgets/engine");
BENCHMARK(BM_gui_100)->Name("gui_1000_over_100_widgets/baseline");
void BM_dear_1000(benchmark::State& state) {
  run<DearGui>(state, 334);
}
void BM_dear_100(benchmark::State& state) {
  run<DearGui>(state, 33);
}
BENCHMARK(BM_dear_1000)->Name("dear_imgui_1000_over_100_widgets/engine");
BENCHMARK(BM_dear_100)->Name("dear_imgui_1000_over_100_widgets/baseline");

void BM_gui_1000_engine(benchmark::State& state) {
  run<OurGui>(state, 334);
}
void BM_gui_1000_baseline(benchmark::State& state) {
  run<DearGui>(state, 334);
}
BENCHMARK(BM_gui_1000_engine)->Name("gui_1000_widgets/engine");
BENCHMARK(BM_gui_1000_baseline)->Name("gui_1000_widgets/baseline");
void BM_gui_10000_engine(benchmark::State& state) {
  run<OurGui>(state, 3334);
}
void BM_gui_10000_baseline(benchmark::State& state) {
  run<DearGui>(state, 3334);
}
BENCHMARK(BM_gui_10000_engine)->Name("gui_10000_widgets/engine");
BENCHMARK(BM_gui_10000_baseline)->Name("gui_10000_widgets/baseline");
// cost(10,000 widgets) / cost(1,000 widgets), each side on its own.
BENCHMARK(BM_gui_10000_engine)->Name("gui_10000_over_1000_widgets/engine");
BENCHMARK(BM_gui_1000_engine)->Name("gui_10000_over_1000_widgets/baseline");
BENCHMARK(BM_gui_10000_baseline)->Name("dear_imgui_10000_over_1000_widgets/engine");
BENCHMARK(BM_gui_1000_baseline)->Name("dear_imgui_10000_over_1000_widgets/baseline");

// The example screen's whole engine frame: its GUI passes (layout, one
// pointer movement, repaint) over six windows, plus the engine's own steps.
void BM_example_screen_frame(benchmark::State& state) {
  wf::EngineConfig config;
  config.data_folder = WF_SOURCE_DIR;
  config.deterministic_loading = true;
  auto engine = std::make_unique<wf::Engine>(config);
  if (engine->load_scene_file_now("scenes/windowkit.json") == nullptr) {
    state.SkipWithError("the example screen does not load");
    return;
  }
  float y = 300;
  auto frame = [&] {
    engine->input().begin_frame();
    y = y == 300 ? 301 : 300;
    engine->input().pointer_move({600, y});
    engine->frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 60; ++i) frame();  // the fades end
  const std::uint64_t allocations_before = wf::stats::heap_allocations_on_this_thread();
  for (auto _ : state) frame();
  const std::uint64_t allocations =
      wf::stats::heap_allocations_on_this_thread() - allocations_before;
  state.counters["drawn"] =
      static_cast<double>(engine->system<gui::GuiSystem>().draw_data().commands.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_example_screen_frame)->Name("example_screen_frame");

}  // namespace
