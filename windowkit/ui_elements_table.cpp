// Tables: a header row, a scrolling body, rows that light up and report
// clicks, and columns that line up under the header's widths. Rows are hit
// with the rectangle they had at the previous repaint.
#include <algorithm>

#include "windowkit/ui_elements.h"
#include "windowkit/window_kit_state.h"

namespace game {

namespace imgui = wf::imgui;
using imgui::Rect;

// A row with no saved rectangle yet gets an empty one, so it reports no hover or click by pointer
// until a repaint has measured it.
Rect TableData::GetCurrentRowRect() const {
  const auto found = SavedRowRects.find(CurrentRowIndex);
  return found != SavedRowRects.end() ? found->second : Rect{};
}

void TableData::SaveRowRect(const Rect& r) {
  if (r == Rect{0, 0, 1, 1}) return;
  SavedRowRects[CurrentRowIndex] = r;
}

float TableData::CurrentColumnWidth() const {
  const auto found = SavedColumnWidth.find(CurrentColumnIndex);
  return found != SavedColumnWidth.end() ? found->second : 0;
}

void TableData::SaveColumnWidth(float width) {
  SavedColumnWidth[CurrentColumnIndex] = width;
}

TableData& UIElements::TablesData(int ControlID) {
  return window_kit().tables[ControlID];
}

TableData& UIElements::GetCurrentTableData() {
  return TablesData(window_kit().current_table);
}

// Makes this table the current one for the calls that follow, which take no id. EndTable does not
// bring back an earlier id, so finish one table before beginning the next. Row numbers restart in
// each pass so that a row finds the rectangle saved under its number.
void UIElements::BeginTable(int ControlID) {
  window_kit().current_table = ControlID;
  imgui::begin_vertical(skin_style("table"));
  GetCurrentTableData().CurrentRowIndex = 0;
}

void UIElements::EndTable() {
  imgui::end_vertical();
}

void UIElements::BeginTableHeader() {
  imgui::begin_horizontal(skin_style("tableHeader"));
  TableData& data = GetCurrentTableData();
  // While this is set, columns use the header styles and save their widths; EndTableHeader has to
  // clear it before body rows begin.
  data.IsHeader = true;
  data.CurrentColumnIndex = 0;
}

void UIElements::EndTableHeader() {
  imgui::end_horizontal();
  GetCurrentTableData().IsHeader = false;
}

void UIElements::BeginTableBody(float height) {
  TableData& data = GetCurrentTableData();
  data.BodyHeight = height;
  // This row wraps the scroll view so that EndTableBody can still add space to the right of it.
  imgui::begin_horizontal();
  data.ScrollPosition = imgui::begin_scroll_view(data.ScrollPosition, {.height = height},
                                                 skin_style("tableScrollView"));
  imgui::begin_vertical();
}

void UIElements::EndTableBody() {
  TableData& data = GetCurrentTableData();
  imgui::end_vertical();
  // Must come between the two end calls, while the last rectangle is still that of the whole
  // column of rows. Only a repaint has real rectangles; other passes use the height kept from the
  // last one.
  if (imgui::repainting()) data.ScrollViewContentHeight = imgui::last_rect().height;
  imgui::end_scroll_view();
  if (!imgui::repainting() && data.ScrollViewContentHeight > data.BodyHeight) imgui::space(6);
  imgui::end_horizontal();
}

// Tests the press against the rectangle saved earlier, because the row's background has to be
// chosen before the row is laid out. Events are not marked used, so controls inside the row can
// still react to them. `row` is a copy, so the skin's own style stays as it is.
RectInteraction UIElements::BeginTableRow() {
  TableData& data = GetCurrentTableData();
  imgui::Style row = skin_style("tableRow");
  const RectInteraction interaction = RectInteraction::Get(data.GetCurrentRowRect(), false);
  if (interaction.IsHovered) row.normal.background = row.hover.background;
  // The highlight follows the row's own test, not the GUI's hover.
  row.hover.background = nullptr;
  // A row picks with a tap, so it is a thumb high.
  imgui::begin_horizontal(row, {.min_height = imgui::thumb_size()});
  data.CurrentColumnIndex = 0;
  return interaction;
}

void UIElements::EndTableRow() {
  imgui::end_horizontal();
  TableData& data = GetCurrentTableData();
  // The rectangle is saved under the current row number, so this has to come before the increment.
  if (imgui::repainting()) data.SaveRowRect(imgui::last_rect());
  ++data.CurrentRowIndex;
}

namespace {

// The same side, half way down.
imgui::Alignment middle_of(imgui::Alignment a) {
  switch (a) {
    case imgui::Alignment::upper_left:
    case imgui::Alignment::lower_left:
      return imgui::Alignment::middle_left;
    case imgui::Alignment::upper_center:
    case imgui::Alignment::lower_center:
      return imgui::Alignment::middle_center;
    case imgui::Alignment::upper_right:
    case imgui::Alignment::lower_right:
      return imgui::Alignment::middle_right;
    default:
      return a;
  }
}

}  // namespace

// The width is the caller's if positive, else for a body cell the one saved from the header column
// with the same number, else the style's own. A header column measured at 120 thus makes the body
// cells below it 120 wide.
void UIElements::TableColumn(std::string_view text, float width) {
  TableData& data = GetCurrentTableData();
  imgui::Style style = skin_style(data.IsHeader ? "tableHeaderText" : "tableText");
  const imgui::Style& separator =
      skin_style(data.IsHeader ? "tableHeaderSeparator" : "tableSeparator");
  if (width > 0)
    style.fixed_width = width;
  else if (!data.IsHeader && data.CurrentColumnWidth() > 0)
    style.fixed_width = data.CurrentColumnWidth();
  // The row's padding is taken off first, so cell and padding together reach a thumb's height:
  // with a thumb of 44 and a vertical padding of 10, the cell is at least 34.
  if (!data.IsHeader) {
    // Down the middle of its thumb-high row.
    style.fixed_height = std::max(style.fixed_height,
                                  imgui::thumb_size() - skin_style("tableRow").padding.vertical());
    style.alignment = middle_of(style.alignment);
  }
  // Separators stand between columns, so the first column has none. Drawing it before the text
  // also keeps the text's rectangle as the last one, which is measured below.
  if (data.CurrentColumnIndex > 0) imgui::box({""}, separator);
  TextWithShadow({text}, style, style.normal.text, style.on_normal.text, {0, 2});
  // A given width is known in any pass; a natural one can be read only at repaint.
  if (data.IsHeader) {
    if (width > 0)
      data.SaveColumnWidth(width);
    else if (imgui::repainting())
      data.SaveColumnWidth(imgui::last_rect().width);
  }
  ++data.CurrentColumnIndex;
}

// Opens a cell for arbitrary widgets, with the same width rules as TableColumn. EndTableColumn
// closes the two groups and moves on to the next column.
void UIElements::BeginTableColumn(float width) {
  TableData& data = GetCurrentTableData();
  const imgui::Style& separator =
      skin_style(data.IsHeader ? "tableHeaderSeparator" : "tableSeparator");
  if (data.IsHeader && width > 0) data.SaveColumnWidth(width);
  if (!data.IsHeader && width == 0 && data.CurrentColumnWidth() > 0)
    width = data.CurrentColumnWidth();
  if (data.CurrentColumnIndex > 0) imgui::box({""}, separator);
  imgui::Options options;
  if (width > 0) options.width = width;
  imgui::begin_vertical(imgui::empty_style(), options);
  imgui::begin_horizontal(skin_style("tableColumn"));
}

void UIElements::EndTableColumn() {
  TableData& data = GetCurrentTableData();
  imgui::end_horizontal();
  imgui::end_vertical();
  // Measures only while no width is saved, so a width given to BeginTableColumn or measured
  // earlier stays.
  if (data.IsHeader && imgui::repainting() && data.CurrentColumnWidth() == 0) {
    data.SaveColumnWidth(imgui::last_rect().width);
  }
  ++data.CurrentColumnIndex;
}

}  // namespace game
