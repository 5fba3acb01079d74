#pragma once
// Text is measured through the host, with the face it is drawn in, so that
// layout and drawing agree. Rich-text colour tags take no room.

#include <string_view>

#include "wf/core/math.h"

namespace wf::imgui {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float advance(char32_t code, int size, bool bold) = 0;
  virtual float line_height(int size, bool bold) = 0;
};

// Every character `size` * `share` wide, lines 1.2 * `size` high: for tests.
class FixedMetrics : public TextMetrics {
 public:
  explicit FixedMetrics(float share = 0.5f) : share_(share) {}
  float advance(char32_t, int size, bool) override { return static_cast<float>(size) * share_; }
  float line_height(int size, bool) override { return static_cast<float>(size) * 1.2f; }

 private:
  float share_;
};

}  // namespace wf::imgui
