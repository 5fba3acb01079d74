#pragma once
// What a table keeps across passes: the rectangle of each body row (to tell
// hover before the row is laid out) and the width of each header column.

#include <map>

#include "wf/imgui/rect.h"

namespace game {

struct TableData {
  bool IsHeader = false;
  int CurrentRowIndex = 0;
  int CurrentColumnIndex = 0;
  std::map<int, wf::imgui::Rect> SavedRowRects;
  std::map<int, float> SavedColumnWidth;
  float BodyHeight = 0;
  glm::vec2 ScrollPosition{0, 0};
  float ScrollViewContentHeight = 0;

  wf::imgui::Rect GetCurrentRowRect() const;
  // Ignores the layout's placeholder (0, 0, 1, 1).
  void SaveRowRect(const wf::imgui::Rect& r);
  float CurrentColumnWidth() const;
  void SaveColumnWidth(float width);
};

}  // namespace game
