// Drawing the busiest canvas screen: the CPU time to build its draw list,
// with the number of draw calls and quads it comes to.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "wf/core/engine.h"
#include "wf/render/canvas_painter.h"
#include "wf/stats/frame_stats.h"
#include "wf/ui/pointer_router.h"

namespace {

std::string rect(float x, float y, float w, float h) {
  // Doubled braces are fmt's escape for one literal brace, and only the single pairs take x, y, w
  // and h.
  return fmt::format(R"({{"type": "UiRect", "fields": {{"anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}}}})",
                     x, y, w, h);
}

std::string object(std::string_view name, std::string_view components,
                   std::string_view children = "") {
  // Components and children are spliced in as ready JSON, so a caller joins several with commas
  // itself. Without children the list comes out as a valid empty array. Nothing is escaped, so
  // names must not hold quotes.
  return fmt::format(R"({{"name": "{}", "components": [{}], "children": [{}]}})", name, components,
                     children);
}

std::string picture(std::string_view name, std::string_view kind = "simple") {
  return fmt::format(R"({{"type": "Image", "fields": {{"picture": "{}", "kind": "{}"}}}})", name,
                     kind);
}

std::string text(std::string_view words, float size) {
  return fmt::format(R"({{"type": "Label", "fields": {{"text": "{}", "fontSize": {}}}}})", words,
                     size);
}

constexpr const char* kStages[] = {"stages/forest", "stages/canyon", "stages/glacier"};
constexpr const char* kAnimals[] = {"wolf", "boar", "lynx", "bear", "eagle", "tiger"};

// Ten level cards (frame, stage preview, three stars, lock, reward, time),
// six fighter cards (portrait, name, three stat bars, price), a coin
// counter and four buttons over a framed panel.
std::string busiest_screen() {
  std::string children =
      object("Panel", rect(10, 10, 1260, 700) + "," + picture("panel", "sliced"));
  for (int i = 0; i < 10; ++i) {
    // The first part carries no comma and each later one brings its own in front, which keeps the
    // joined list valid JSON.
    std::string parts = object("Preview", rect(10, 60, 120, 68) + "," + picture(kStages[i % 3]));
    for (int s = 0; s < 3; ++s) {
      // Stars below i % 4 are filled: card 2 shows two filled and one empty, card 3 shows three
      // filled, and card 4 starts again with none. Both star pictures are therefore on the screen.
      parts += "," + object("Star", rect(15.0f + s * 38, 130, 34, 34) + "," +
                                        picture(s < i % 4 ? "star" : "star_empty"));
    }
    parts += "," + object("Lock", rect(45, 70, 50, 50) + "," + picture("lock"));
    parts += "," + object("Reward", rect(0, 30, 140, 26) + "," + text("$ 1250", 20));
    parts += "," + object("Time", rect(0, 5, 140, 24) + "," + text("1 : 30", 18));
    // Five cards to a row. Integer division gives the row, so card 7 is in column 2 of row 1, at x
    // = 30 + 2 * 150 = 330 and y = 500 - 190 = 310.
    children += "," + object(fmt::format("Level{}", i),
                             rect(30.0f + (i % 5) * 150, 500.0f - (i / 5) * 190, 140, 175) + "," +
                                 picture("card", "sliced"),
                             parts);
  }
  for (int i = 0; i < 6; ++i) {
    std::string parts = object("Portrait", rect(8, 60, 104, 104) + "," +
                                               picture(fmt::format("portraits/{}", kAnimals[i])));
    parts += "," + object("Name", rect(0, 36, 120, 24) + "," + text("Fighter", 20));
    for (int s = 0; s < 3; ++s) {
      parts +=
          "," +
          object("Stat",
                 rect(10, 8.0f + s * 9, 100, 7) +
                     R"(, {"type": "Slider", "fields": {"value": 0.6, "interactable": false}})");
    }
    // Three cards to a row, to the right of the level cards: fighter 4 is in column 1 of row 1, at
    // x = 790 + 160 = 950 and y = 470 - 190 = 280.
    children += "," + object(fmt::format("Fighter{}", i),
                             rect(790.0f + (i % 3) * 160, 470.0f - (i / 3) * 190, 150, 175) + "," +
                                 picture("card", "sliced"),
                             parts);
  }
  children += "," + object("Coins", rect(40, 640, 300, 50),
                           object("Coin", rect(0, 0, 50, 50) + "," + picture("coin")) + "," +
                               object("Count", rect(60, 0, 240, 50) + "," + text("12500", 36)));
  for (int b = 0; b < 4; ++b) {
    // The Button component is appended as a raw string that does not pass through fmt as a format,
    // so its braces stay single.
    children += "," + object(fmt::format("Button{}", b),
                             rect(40.0f + b * 300, 40, 260, 70) + "," +
                                 picture("button", "sliced") + R"(, {"type": "Button"})",
                             object("Label", text("SELECT", 30)));
  }
  return fmt::format(R"({{"name": "Busy", "objects": [{}]}})",
                     object("Canvas", R"({"type": "Canvas"})", children));
}

// An engine with the busy screen loaded, and the renderer's CPU side.
struct BusyScreen {
  BusyScreen() {
    // mkdtemp overwrites the trailing X's in place with a unique suffix, so it needs a writable
    // string and not a literal or a temporary path.
    std::string pattern = (std::filesystem::temp_directory_path() / "wf-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    // An ofstream does not create missing folders, so this one has to exist before the scene is
    // written.
    std::filesystem::create_directories(folder / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the whole scene is on
    // file before the engine reads it below.
    std::ofstream(folder / "scenes/busy.json") << busiest_screen();
    wf::EngineConfig config;
    config.data_folder = folder;
    engine = std::make_unique<wf::Engine>(config);
    engine->load_scene_file_now("scenes/busy.json");
    std::string problem;
    assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    painter = std::make_unique<wf::render::CanvasPainter>(*assets);
  }
  ~BusyScreen() {
    // The engine uses this folder as its data folder, so it is destroyed before the folder is
    // removed.
    engine.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<wf::Engine> engine;
  std::unique_ptr<wf::render::RenderAssets> assets;
  // Built from *assets and declared after it. Members are destroyed in reverse order, so the
  // painter goes first and the assets outlive it.
  std::unique_ptr<wf::render::CanvasPainter> painter;
};

void BM_BusiestScreenDrawList(benchmark::State& state) {
  BusyScreen screen;
  wf::ui::PointerRouter router;
  // One router and one list serve all iterations, so creating them is not timed, and the counters
  // after the loop can be read from the last painted list.
  wf::render::DrawList list;
  const wf::vec2 pixels{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  for (auto _ : state) {
    screen.painter->paint(*screen.engine, pixels, &router, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["draw_calls"] = list.draw_calls();
  state.counters["quads"] = static_cast<double>(list.quad_count());
}
// Each pair is the output's width and height in pixels, read back through range(0) and range(1).
// The second doubles both sides of the first.
BENCHMARK(BM_BusiestScreenDrawList)
    ->Args({1280, 720})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The atlas's CPU copy before and after its first upload (to a target that
// keeps nothing), and the cost of that upload's CPU side.
class NoTexture : public wf::render::AtlasUploadTarget {
 public:
  void write_pixels(glm::ivec2, glm::ivec2 size, const std::uint8_t* rgba) override {
    // Touches the last byte of the block, at four bytes per pixel: a 2 by 3 block ends at index 2
    // * 3 * 4 - 1 = 23. The cast comes first so that the product is worked out in size_t and not
    // in int.
    benchmark::DoNotOptimize(rgba[static_cast<std::size_t>(size.x) * size.y * 4 - 1]);
  }
};

void BM_AtlasFirstUpload(benchmark::State& state) {
  double before = 0;
  double after = 0;
  for (auto _ : state) {
    // Each iteration needs fresh assets, since only an atlas that has not been uploaded yet can
    // show a first upload. Making them is kept out of the timing.
    state.PauseTiming();
    std::string problem;
    auto assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    before = static_cast<double>(assets->atlas().cpu_bytes());
    NoTexture texture;
    state.ResumeTiming();
    assets->atlas().upload(texture);
    after = static_cast<double>(assets->atlas().cpu_bytes());
  }
  state.counters["cpu_bytes_before"] = before;
  state.counters["cpu_bytes_after"] = after;
}
// The count is fixed because the untimed setup builds all the assets again in every iteration, and
// a count chosen from the short timed part could repeat that many times over.
BENCHMARK(BM_AtlasFirstUpload)->Unit(benchmark::kMicrosecond)->Iterations(5);

// The main thread's CPU time to have the pictures and glyphs an output opens
// with: made on a worker while it opens its surface ("/engine": it only
// waits) or made on the main thread itself ("/baseline").
void render_assets_on_the_main_thread(benchmark::State& state, bool on_a_worker) {
  for (auto _ : state) {
    // This clock counts the calling thread's CPU time only, so work done on another thread does
    // not show in it.
    const double start = wf::stats::thread_cpu_seconds();
    std::unique_ptr<wf::render::RenderAssets> assets;
    if (on_a_worker) {
      // get() blocks until the worker has finished, so both branches end with the assets ready.
      // The wait itself costs this thread almost no CPU time.
      assets = wf::render::RenderAssets::make_in_background(wf::render::font_files(WF_SOURCE_DIR))
                   .get()
                   .assets;
    } else {
      std::string problem;
      assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    }
    // Read while the assets are still alive, so freeing them at the end of the iteration is not
    // counted. UseManualTime makes the benchmark report this value instead of its own clock.
    state.SetIterationTime(wf::stats::thread_cpu_seconds() - start);
    if (assets == nullptr) state.SkipWithError("the fonts are missing");
  }
}
BENCHMARK_CAPTURE(render_assets_on_the_main_thread, worker, true)
    ->Name("render_assets_main_thread_cpu/engine")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_assets_on_the_main_thread, main, false)
    ->Name("render_assets_main_thread_cpu/baseline")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
