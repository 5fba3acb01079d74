#include "wf/render/picture_library.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <future>
#include <iterator>
#include <span>
#include <string>

#include "interface_art.h"

namespace wf::render {

namespace {

// Threads that draw picture families beside the one making the library: few,
// for a browser gives each thread a worker from a pool of its own size.
constexpr int kDrawingHelpers = 2;

// A drawn picture waiting for its place, in the atlas's own pixel format.
struct Drawn {
  std::string name;
  glm::ivec2 size;
  std::vector<std::uint8_t> rgba;
  Border border;
};

PictureInfo place(Atlas& atlas, glm::ivec2 size, std::span<const std::uint8_t> rgba,
                  const Border& border) {
  const std::optional<AtlasRegion> region = atlas.allocate(size);
  assert(region && "the atlas has room for every picture");
  atlas.write(*region, rgba);
  return {atlas.uv(*region), size, border};
}

}  // namespace

std::vector<PictureFamily>& registered_picture_families() {
  static std::vector<PictureFamily> families;
  return families;
}

PictureLibrary::PictureLibrary(Atlas& atlas) {
  Pixmap white(4, 4);
  white.fill(shape::rounded_box({2, 2}, {3, 3}, 0), paint::solid({1, 1, 1, 1}));
  white_ = place(atlas, {white.width(), white.height()}, white.to_rgba8(), {});
  // Sample the block's middle only, so filtering never reaches its neighbours.
  const vec2 middle = (white_.uv.min + white_.uv.max) * 0.5f;
  white_.uv = {middle, middle};

  // The families are drawn on a few threads at once (drawing is most of a
  // library's making, and one family is about half of it), each into its
  // own list, then placed in the order one thread would have placed them.
  std::vector<PictureFamily> families{interface_art};
  for (const PictureFamily family : registered_picture_families()) families.push_back(family);
  std::vector<std::vector<Drawn>> drawn_by_family(families.size());
  std::atomic<std::size_t> next_family{0};
  const auto draw_families = [&] {
    for (std::size_t i = next_family++; i < families.size(); i = next_family++) {
      for (PictureArt& art : families[i]()) {
        drawn_by_family[i].push_back({std::move(art.name),
                                      {art.pixels.width(), art.pixels.height()},
                                      art.pixels.to_rgba8(),
                                      art.border});
      }
    }
  };
  std::vector<std::future<void>> helpers;
  for (int h = 0; h < kDrawingHelpers; ++h) {
    helpers.push_back(std::async(std::launch::async, draw_families));
  }
  draw_families();
  for (std::future<void>& helper : helpers) helper.get();
  std::vector<Drawn> drawn;
  for (std::vector<Drawn>& family : drawn_by_family) {
    std::move(family.begin(), family.end(), std::back_inserter(drawn));
  }
  // Tallest first, so that each shelf of the atlas holds pictures of about
  // its own height and little room is lost between them.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Drawn& a, const Drawn& b) { return a.size.y > b.size.y; });
  for (const Drawn& d : drawn) {
    const bool added = pictures_.emplace(d.name, place(atlas, d.size, d.rgba, d.border)).second;
    assert(added && "picture names are unique");
    (void)added;
  }
}

const PictureInfo* PictureLibrary::find(std::string_view name) const {
  constexpr std::string_view kFolder = "pictures/";
  if (name.starts_with(kFolder)) name.remove_prefix(kFolder.size());
  const auto found = pictures_.find(name);
  return found != pictures_.end() ? &found->second : nullptr;
}

std::vector<std::string> PictureLibrary::names() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : pictures_) names.push_back(name);
  return names;
}

}  // namespace wf::render
