// Tooltips, the loading bar, sprite-sheet animations and tables.
#include <gmock/gmock.h>

#include "kit_fixture.h"
#include "windowkit/ui_animation.h"

namespace wf::test {
namespace {

using game::RectInteraction;
using game::UIAnimation;
using game::UIElements;
using imgui::Rect;

TEST_F(KitFixture, APositionedTooltipIsLaidOutAtItsMaximumWidthPlusTheMargins) {
  const std::string text(60, 'w');  // 600 wide unwrapped
  struct Case {
    float max_width;
    float box_width;
  };
  for (const Case c : {Case{0, 624}, Case{200, 200}}) {  // 600 and the padding, or the limit
    frame({}, [&] { UIElements::TooltipBox({100, 100}, text, c.max_width); });
    const auto boxes = pictures_named("frame");
    ASSERT_EQ(boxes.size(), 1u);
    // The background spreads over the box's overflow; the area is 410 (or 200) plus the margins.
    EXPECT_EQ(boxes[0].width - 16, c.box_width) << c.max_width;
    EXPECT_EQ(drawn().commands.front().clip.width, (c.max_width > 0 ? c.max_width : 410) + 16)
        << c.max_width;
  }
}

TEST_F(KitFixture, TheLoadingBarRevealsItsFillInProportion) {
  for (const float percent : {0.0f, 0.5f, 1.0f}) {
    frame({}, [&] { UIElements::LoadingBar({10, 20}, percent); });
    const auto fills = pictures_named("fill");
    if (percent == 0) {
      EXPECT_TRUE(fills.empty());
    } else {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0], (Rect{36, 47, 704, 34}));
      const auto& command = *std::find_if(
          drawn().commands.begin(), drawn().commands.end(),
          [](const auto& c) { return c.picture != nullptr && c.picture->name == "fill"; });
      EXPECT_EQ(command.clip.width, 704 * percent);
    }
    EXPECT_EQ(texts("Loading").size(), 2u) << percent;
  }
}

TEST(UIAnimationSheet, FramesRunAlongRowsAndTheCycleIsReportedInWholePercent) {
  imgui::Picture sheet{"sheet", {2100, 100}, {0, 0, 0, 0}};
  UIAnimation row(&sheet, 21, 1);
  row.Update(1.0);  // frame 30, index 9
  EXPECT_NEAR(row.TexOffset().x, 9.0f / 21.0f, 1e-6f);
  EXPECT_EQ(row.Percentage, 43);  // 9 / 21 = 42.86 %
  UIAnimation grid(&sheet, 4, 2);
  grid.Update(5.0 / 30.0);  // index 5: the second frame of the lower row
  EXPECT_NEAR(grid.TexOffset().x, 0.25f, 1e-6f);
  EXPECT_NEAR(grid.TexOffset().y, 0.0f, 1e-6f);
  EXPECT_EQ(grid.TexSize(), glm::vec2(0.25f, 0.5f));
}

TEST_F(KitFixture, AnAnimationWithoutAPictureDrawsNothingAndTakesNoRoom) {
  UIAnimation none(nullptr, 4, 2);
  Rect used{1, 1, 1, 1}, after;
  frame({}, [&] {
    used = none.Draw();
    imgui::label({"x"}, skin.style("label"));
    after = imgui::last_rect();
  });
  EXPECT_EQ(used, Rect{});
  EXPECT_EQ(after.y, 0);
}

class Tables : public KitFixture {
 protected:
  // A table of `rows` rows with a button in the first cell of each.
  void table(int id, int rows, std::vector<RectInteraction>* hits = nullptr, bool* button = nullptr,
             float header_width = 0, float body_width = 0) {
    UIElements::BeginTable(id);
    UIElements::BeginTableHeader();
    UIElements::TableColumn("Name", header_width);
    UIElements::TableColumn("HP");
    UIElements::EndTableHeader();
    UIElements::BeginTableBody(100);
    for (int r = 0; r < rows; ++r) {
      const RectInteraction hit = UIElements::BeginTableRow();
      if (hits != nullptr && r == 0) hits->push_back(hit);
      UIElements::BeginTableColumn();
      const bool pressed = imgui::button({"b"}, skin.style("label"));
      if (button != nullptr && r == 0) *button |= pressed;
      UIElements::EndTableColumn();
      UIElements::TableColumn("9", body_width);
      cell = imgui::last_rect();
      UIElements::EndTableRow();
    }
    UIElements::EndTableBody();
    UIElements::EndTable();
  }
  Rect cell;  // the last body cell, as the last pass laid it out
};

TEST_F(Tables, RowsReportHoverAndClicksOnlyFromThePassAfterTheFirstRepaint) {
  std::vector<RectInteraction> hits;
  bool button = false;
  frame({press_at(5, 30), release_at(5, 30)}, [&] { table(1, 2, &hits, &button); });
  for (const auto& h : hits) EXPECT_FALSE(h.IsHovered || h.Click);
  EXPECT_TRUE(button);  // the cell's button works from the start
  hits.clear();
  button = false;
  frame({press_at(5, 30), release_at(5, 30)}, [&] { table(1, 2, &hits, &button); });
  EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const auto& h) { return h.Click; }));
  EXPECT_TRUE(button);  // and still gets the same click
}

TEST_F(Tables, BodyColumnsFollowTheHeaderUnlessGivenTheirOwnWidth) {
  frame({}, [&] { table(2, 1, nullptr, nullptr, 120); });
  frame({}, [&] { table(2, 1, nullptr, nullptr, 120); });
  EXPECT_EQ(UIElements::TablesData(2).SavedColumnWidth[0], 120);
  EXPECT_EQ(cell.width, 20);  // "HP" measured 20: the body cell follows
  frame({}, [&] { table(3, 1, nullptr, nullptr, 0, 70); });
  frame({}, [&] { table(3, 1, nullptr, nullptr, 0, 70); });
  EXPECT_EQ(cell.width, 70);
  EXPECT_EQ(UIElements::TablesData(3).SavedColumnWidth[0], 40);  // "Name", measured
}

TEST_F(Tables, ABodyTallerThanItsViewKeepsRoomBesideTheScrollView) {
  Rect view;
  auto draw = [&](int rows) {
    return [&, rows] {
      table(4, rows);
      view = imgui::last_rect();
    };
  };
  frame({}, draw(1));
  frame({}, draw(1));
  EXPECT_LE(UIElements::TablesData(4).ScrollViewContentHeight, 100);
  frame({}, draw(10));
  frame({}, draw(10));
  EXPECT_GT(UIElements::TablesData(4).ScrollViewContentHeight, 100);
  // The layout pass holds the 6-unit space, so the scroll view is 6 narrower.
  const auto drawn = drawn_but_ring();
  const auto bars = std::count_if(drawn.begin(), drawn.end(), [](const auto* c) {
    return c->kind == imgui::DrawCommand::Kind::picture && c->picture == nullptr;
  });
  EXPECT_EQ(bars, 2);  // the scroll bar's track and thumb
  const auto rows = pictures_named("mid");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].width, 1280 - 6 - 10);  // less the space and the bar
}

TEST_F(Tables, TablesWithDifferentIdsKeepTheirOwnStateAndTheSameIdShares) {
  UIElements::TablesData(5).ScrollPosition = {0, 30};
  UIElements::TablesData(6).ScrollPosition = {0, 0};
  frame({}, [&] {
    table(5, 10, nullptr, nullptr, 90);
    table(6, 10, nullptr, nullptr, 50);
  });
  EXPECT_EQ(UIElements::TablesData(5).ScrollPosition.y, 30);
  EXPECT_EQ(UIElements::TablesData(6).ScrollPosition.y, 0);
  EXPECT_EQ(UIElements::TablesData(5).SavedColumnWidth[0], 90);
  EXPECT_EQ(UIElements::TablesData(6).SavedColumnWidth[0], 50);
  frame({}, [&] {
    table(7, 1, nullptr, nullptr, 90);
    table(7, 1, nullptr, nullptr, 0);
  });
  EXPECT_EQ(UIElements::TablesData(7).SavedColumnWidth[0],
            40);  // the second writer's measured width
}

}  // namespace
}  // namespace wf::test
