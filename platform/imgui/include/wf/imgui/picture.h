#pragma once
// Pictures as the GUI sees them: a resource path, a size in pixels and the
// nine-slice border the picture was drawn with. The host supplies them
// (the window host from the pictures drawn at start).

#include <map>
#include <string>
#include <string_view>

#include "wf/core/math.h"

namespace wf::imgui {

struct Picture {
  std::string name;             // resource path, as the renderer knows it
  ivec2 size{0, 0};             // pixels
  float border[4]{0, 0, 0, 0};  // left, right, top, bottom
};

class Pictures {
 public:
  virtual ~Pictures() = default;
  // Null when there is no picture at that path. The result lives as long as
  // this table.
  virtual const Picture* find(std::string_view path) const = 0;
};

// A table filled by hand (tests, tools).
class PictureTable : public Pictures {
 public:
  void add(const std::string& name, ivec2 size);
  const Picture* find(std::string_view path) const override;

 private:
  std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace wf::imgui
