// Skins read from JSON: what they hold and how bad files are refused.
#include <gmock/gmock.h>

#include <stdexcept>

#include "wf/imgui/style.h"

namespace wf::test {
namespace {

// The only picture the skins here can name, so "skin/button" resolves and the "skin/none" case
// below is refused.
imgui::PictureTable table() {
  imgui::PictureTable pictures;
  pictures.add("skin/button", {64, 32});
  return pictures;
}

TEST(Skin, StylesReadTheirStatesSpacingAndBase) {
  const imgui::PictureTable pictures = table();
  // "small" comes after "button" and takes it as base: what it leaves out is inherited, and what
  // it sets wins.
  const imgui::Skin skin = imgui::Skin::parse(R"({"font_size": 18, "styles": {
      "button": {"normal": {"background": "skin/button", "text": [1, 1, 1]},
                 "hover": {"text": [1, 0.9, 0.5, 1]}, "border": [8, 8, 6, 6],
                 "padding": [10, 10, 4, 4], "alignment": "middle_center", "fixed_height": 48},
      "small": {"base": "button", "fixed_height": 30, "stretch_width": true}}})",
                                              "skin.json", pictures);
  EXPECT_EQ(skin.font_size(), 18);
  const imgui::Style& small = skin.style("small");
  // Its own 30 replaces the 48 of "button", while the padding and alignment checked below come
  // through from the base.
  EXPECT_EQ(small.fixed_height, 30);
  EXPECT_TRUE(small.stretch_width);
  EXPECT_EQ(small.padding, (imgui::Edges{10, 10, 4, 4}));
  EXPECT_EQ(small.normal.background, pictures.find("skin/button"));
  EXPECT_EQ(small.alignment, imgui::Alignment::middle_center);
  // A state without a picture of its own shows the normal one, in its own colour.
  EXPECT_EQ(small.state(true, false, false).background, pictures.find("skin/button"));
  // Addresses are compared: an unknown name gives the one shared empty style, neither an exception
  // nor a fresh object.
  EXPECT_EQ(&skin.style("missing"), &imgui::empty_style());
}

// `message` need only be a part of the exception's text. `name` becomes the test's suffix, so it
// must be unique and hold just letters, digits and underscores.
struct BadSkin {
  const char* name;
  const char* json;
  const char* message;
  friend void PrintTo(const BadSkin& c, std::ostream* os) { *os << c.name; }
};

class BadSkins : public ::testing::TestWithParam<BadSkin> {};

TEST_P(BadSkins, AreRefusedNamingTheStyleAndKey) {
  const imgui::PictureTable pictures = table();
  try {
    imgui::Skin::parse(GetParam().json, "skin.json", pictures);
    // Reached when parse returns without throwing. An exception of another type passes the handler
    // below and fails the test too.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
  }
}

// Each entry breaks one rule. In "late_base" the style "b" does exist, but after "a", so the order
// of definition counts.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSkins,
    ::testing::Values(
        BadSkin{"not_json", "{", "skin.json: not a JSON object"},
        BadSkin{"unknown_top_key", R"({"styles": {}, "fonts": 1})", "unknown key \"fonts\""},
        BadSkin{"unknown_style_key", R"({"styles": {"a": {"colour": 1}}})",
                "style \"a\": \"colour\": unknown key"},
        BadSkin{"wrong_type", R"({"styles": {"a": {"padding": [1, 2]}}})",
                "\"padding\": expected [left, right, top, bottom]"},
        BadSkin{"missing_picture", R"({"styles": {"a": {"normal": {"background": "skin/none"}}}})",
                "no picture \"skin/none\""},
        BadSkin{"late_base", R"({"styles": {"a": {"base": "b"}, "b": {}}})",
                "names no style defined before"},
        BadSkin{"bad_alignment", R"({"styles": {"a": {"alignment": "middle"}}})",
                "\"alignment\": expected"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::test
