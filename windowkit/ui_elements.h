#pragma once
// The toolkit's widgets: one static call per widget in every GUI pass,
// placed by the automatic layout (or at a rectangle), drawn from the skin's
// named styles, with every text drawn over a drop shadow.

#include <string>
#include <string_view>
#include <vector>

#include "wf/imgui/gui.h"
#include "windowkit/rect_interaction.h"
#include "windowkit/table_data.h"

namespace game {

enum class Align { Left, Right, Center };
enum class TextStyle { One, Two };
enum class TinyButtons { Accept, Decline, Social, Mail };
enum class IconButtons { Heart, Plus, Decline, Star };
enum class ArrowButtons { Left, Middle, Right };

struct UIElements {
  using Rect = wf::imgui::Rect;
  using Content = wf::imgui::Content;
  using Style = wf::imgui::Style;

  // --- text primitives ---
  static void Text(std::string_view text, TextStyle textStyle = TextStyle::One);
  static void Text(const Rect& rect, std::string_view text, TextStyle textStyle = TextStyle::One);
  static void TextWithShadow(const Rect& rect, const Content& content, const Style& style,
                             const wf::Color& txtColor, const wf::Color& shadowColor,
                             glm::vec2 direction = {1, 1});
  static void TextWithShadow(const Content& content, const Style& style, const wf::Color& txtColor,
                             const wf::Color& shadowColor, glm::vec2 direction);
  static void Label(std::string_view text);
  static void BeginBox(const wf::imgui::Options& options = {});
  static void EndBox();
  static void BoxTitle(std::string_view text);
  static void BoxText(std::string_view text);
  static void Separator(Align align = Align::Left);
  static void Separator(glm::vec2 position);
  static void ImageBox(const wf::imgui::Picture* imageTexture);
  static void ImageBox(std::string_view textureResource);
  // Drops "<color=#...>" and "</color>" tags, keeping every other tag.
  static std::string StripColorTag(std::string_view source);
  // The aligned placement shared by separators and buttons.
  static void BeginAlign(Align align);
  static void EndAlign(Align align);

  // --- buttons and toggles ---
  static bool Button(std::string_view text, Align align = Align::Left);
  static bool Button(const Rect& rect, std::string_view text);
  static bool SmallButton(std::string_view text, Align align = Align::Left);
  static bool TinyButton(TinyButtons btn, Align align = Align::Left);
  static bool IconButton(IconButtons btn, Align align = Align::Left);
  static bool ArrowButton(ArrowButtons type, Align align = Align::Left);
  static bool Toggle(bool toggle, std::string_view text, Align align = Align::Left);
  static int ToggleList(int selected, const std::vector<std::string>& items, float spacing = 10);

  // --- scroll views, tooltips, text fields, the loading bar ---
  static constexpr float defaultTooltipMaxWidth = 410;
  static glm::vec2 BeginScrollView(glm::vec2 scrollPosition,
                                   const wf::imgui::Options& options = {});
  static void EndScrollView();
  static void TooltipBox(glm::vec2 position, std::string_view text, float maxWidth = 0);
  static void TooltipBox(std::string_view text, float maxWidth = 0);
  static std::string LabeledTextField(std::string_view value, std::string_view label,
                                      const wf::imgui::Options& options = {});
  static void LoadingBar(glm::vec2 position, float percent);

  // --- tables ---
  // The state of the table with that id, kept for the engine's life.
  static TableData& TablesData(int ControlID);
  static void BeginTable(int ControlID);
  static void BeginTableHeader();
  static void EndTableHeader();
  static void BeginTableBody(float height);
  static void EndTableBody();
  static RectInteraction BeginTableRow();
  static void EndTableRow();
  static void TableColumn(std::string_view text, float width = 0);
  static void BeginTableColumn(float width = 0);
  static void EndTableColumn();
  static void EndTable();

 private:
  static TableData& GetCurrentTableData();
};

// The style by name from the current skin.
const wf::imgui::Style& skin_style(std::string_view name);
// The normal-state picture of a skin style: how the toolkit keeps its pictures.
const wf::imgui::Picture* skin_picture(std::string_view style_name);

}  // namespace game
