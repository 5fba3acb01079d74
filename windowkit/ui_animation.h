#pragma once
// A sprite-sheet animation: frames left to right along a row, rows top to
// bottom, at FPS frames per second of game time; it reports how far through
// its cycle it is in whole percent, at most every PercentageUpdatePeriod.
// The host creates it once, calls Update once per frame and Draw in its passes.

#include "wf/imgui/gui.h"

namespace game {

class UIAnimation {
 public:
  // `TilesX` and `TilesY` are expected to be positive.
  UIAnimation(const wf::imgui::Picture* tex, int TilesX, int TilesY);

  float PercentageUpdatePeriod() const { return PUT; }
  void SetPercentageUpdatePeriod(float value) { PUT = value; }
  // `time` is the game time in seconds.
  void Update(double time);
  // In the layout at the frame's size; the rectangle used (zero without a picture).
  wf::imgui::Rect Draw();
  void Draw(const wf::imgui::Rect& rect);

  glm::vec2 TexOffset() const { return TexOffset_; }
  glm::vec2 TexSize() const { return TexSize_; }

  float FPS = 30;
  float Percentage = 0;

 private:
  int TileX;
  int TileY;
  const wf::imgui::Picture* texture;
  glm::vec2 TexOffset_{0, 0};
  glm::vec2 TexSize_{0, 0};
  float PUT = 0.1f;
  double NPUT = 0;
};

}  // namespace game
