#include "wf/render/picture_library.h"

#include <cassert>

#include "interface_art.h"

namespace wf::render {

namespace {

PictureInfo place(Atlas& atlas, const Pixmap& pixels, const Border& border) {
  const glm::ivec2 size{pixels.width(), pixels.height()};
  const std::optional<AtlasRegion> region = atlas.allocate(size);
  assert(region && "the atlas has room for every picture");
  atlas.write(*region, pixels.to_rgba8());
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
  white_ = place(atlas, white, {});
  // Sample the block's middle only, so filtering never reaches its neighbours.
  const vec2 middle = (white_.uv.min + white_.uv.max) * 0.5f;
  white_.uv = {middle, middle};

  const auto add = [&](const std::vector<PictureArt>& family) {
    for (const PictureArt& art : family) {
      const bool added = pictures_.emplace(art.name, place(atlas, art.pixels, art.border)).second;
      assert(added && "picture names are unique");
      (void)added;
    }
  };
  add(interface_art());
  for (const PictureFamily family : registered_picture_families()) add(family());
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
