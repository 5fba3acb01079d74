/*
 * Checks the input script parser by handing it text and comparing the ParsedScript it returns; no
 * game runs and no event is played. Two tables carry most of the cases: lines that must parse,
 * each with its expected time and action, and scripts that must be refused, each with its exact
 * error. A success holds events in file order with line numbers counted from 1, a failure holds an
 * error and no events. Separate tests cover scripts of several lines, scripts without events and
 * the text form of object paths. A new case usually needs just a new row.
 */
#include "input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf::host {
namespace {

// Takes the names already split and without slashes, so the expected value does not depend on the
// parser's own splitting: {"Canvas", "MainMenu"} stands for /Canvas/MainMenu.
ObjectPath path(std::vector<std::string> names) {
  return ObjectPath{std::move(names)};
}

// Leaving out the argument gives a default ScriptArgument, the expected result for a call line
// that ends after its entry point. An empty quoted string is a separate case, and its row passes
// std::string() explicitly.
CallAction call(std::vector<std::string> target, std::string component, std::string method,
                ScriptArgument argument = {}) {
  return {path(std::move(target)), std::move(component), std::move(method), std::move(argument)};
}

struct GoodLine {
  std::string line;
  double time;
  // Holds one of the action types, so a comparison covers both the kind of event and its values.
  ScriptAction action;
};

// The spelling of a call's argument decides its type: 3 gives an int, 2. a float, true a bool, "3"
// in quotes a string and @/Level/Card1 an object path. Runs of spaces and tabs separate words just
// as one space does, and quotes keep a space inside a word, as in "Mouse X". A # after a space
// starts a comment, but within quotes it is plain text. Numbers may have a leading + or leave out
// the zero, so -.5 reads as -0.5. A touch up has no position and is expected at 0, 0.
const std::vector<GoodLine> kGoodLines = {
    {"0.50 key down W", 0.5, KeyAction{Key::W, true}},
    {"1 key up LeftShift", 1.0, KeyAction{Key::LeftShift, false}},
    {"\t2  key   down  \"Space\"  ", 2.0, KeyAction{Key::Space, true}},
    {"1e1 key down 7", 10.0, KeyAction{Key::Digit7, true}},
    {"1.20 axis Horizontal 0.5          # set an axis directly", 1.2, AxisSet{"Horizontal", 0.5f}},
    {"1.30 axis Horizontal clear", 1.3, AxisClear{"Horizontal"}},
    {"0 axis \"Mouse X\" -2", 0.0, AxisSet{"Mouse X", -2.0f}},
    {"0 axis \"Mouse ScrollWheel\" clear # zoom stops", 0.0, AxisClear{"Mouse ScrollWheel"}},
    {"1.50 pointer move 640 360         # canvas coordinates", 1.5, PointerMove{{640.0f, 360.0f}}},
    {"1.5 pointer move -3.5 +2", 1.5, PointerMove{{-3.5f, 2.0f}}},
    {"1.50 pointer down 0", 1.5, PointerButton{0, true}},
    {"1.60 pointer up 4", 1.6, PointerButton{4, false}},
    {"1.60 pointer motion -5 2.5", 1.6, PointerMotion{{-5.0f, 2.5f}}},
    {"1.6 touch down 2 200 150", 1.6, TouchAction{2, TouchPhase::down, {200.0f, 150.0f}}},
    {"1.6 touch move 2 230 160", 1.6, TouchAction{2, TouchPhase::move, {230.0f, 160.0f}}},
    {"1.6 touch up 2", 1.6, TouchAction{2, TouchPhase::up, {0.0f, 0.0f}}},
    {"1.70 scroll 1", 1.7, ScrollAction{1.0f}},
    {"1.70 scroll -.5", 1.7, ScrollAction{-0.5f}},
    {"2.00 press /Canvas/MainMenu/Campaign", 2.0,
     PressAction{path({"Canvas", "MainMenu", "Campaign"})}},
    {"2 press \"/Canvas/Main Menu/Start\"", 2.0,
     PressAction{path({"Canvas", "Main Menu", "Start"})}},
    {"2 press /Canvas/#1", 2.0, PressAction{path({"Canvas", "#1"})}},
    {"2.50 call /Level/Card1 customLevelSelection.SelectLevel 3", 2.5,
     call({"Level", "Card1"}, "customLevelSelection", "SelectLevel", 3)},
    {"3 call /Fight FightDirector.EndFight", 3.0, call({"Fight"}, "FightDirector", "EndFight")},
    {"3 call /A B.C -2", 3.0, call({"A"}, "B", "C", -2)},
    {"3 call /A B.C +2", 3.0, call({"A"}, "B", "C", 2)},
    {"3 call /A B.C 1.5", 3.0, call({"A"}, "B", "C", 1.5f)},
    {"3 call /A B.C 2.", 3.0, call({"A"}, "B", "C", 2.0f)},
    {"3 call /A B.C true", 3.0, call({"A"}, "B", "C", true)},
    {"3 call /A B.C false", 3.0, call({"A"}, "B", "C", false)},
    {"3 call /A B.C \"player1\"", 3.0, call({"A"}, "B", "C", std::string("player1"))},
    {"3 call /A B.C \"say \\\"hi\\\" \\\\ # not a comment\"", 3.0,
     call({"A"}, "B", "C", std::string("say \"hi\" \\ # not a comment"))},
    {"3 call /A B.C \"\"", 3.0, call({"A"}, "B", "C", std::string())},
    {"3 call /A B.C \"3\"", 3.0, call({"A"}, "B", "C", std::string("3"))},
    {"3 call /A B.C @/Level/Card1", 3.0, call({"A"}, "B", "C", path({"Level", "Card1"}))},
    {"3 call /A _b2._C3 @\"/Main Menu/Card 1\"", 3.0,
     call({"A"}, "_b2", "_C3", path({"Main Menu", "Card 1"}))},
};

TEST(InputScript, ParsesEveryEventKind) {
  for (const GoodLine& good : kGoodLines) {
    // The comparison of actions below reports only true or false, so this trace is what names the
    // failing row.
    SCOPED_TRACE(good.line);
    const ParsedScript script = parse_input_script(good.line);
    // A refused script has no events, so this and the size check must stop the test before
    // events[0] is read.
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_DOUBLE_EQ(script.events[0].time, good.time);
    EXPECT_EQ(script.events[0].line, 1);
    EXPECT_TRUE(script.events[0].action == good.action);
  }
}

TEST(InputScript, KeepsOrderTimesAndLineNumbersAcrossCommentsAndBlankLines) {
  const ParsedScript script = parse_input_script(
      "# replay of the campaign start\r\n"
      "\r\n"
      "   # indented comment\n"
      "0.50 key down W\r\n"
      "0.50 key up W\n"
      "\n"
      "2 scroll 1");
  ASSERT_TRUE(script.ok()) << script.error;
  ASSERT_EQ(script.events.size(), 3u);
  EXPECT_EQ(script.events[0].line, 4);
  EXPECT_TRUE(script.events[0].action == ScriptAction(KeyAction{Key::W, true}));
  EXPECT_EQ(script.events[1].line, 5);
  // Equal times are allowed; only a time earlier than the one before is refused, as the 1.00 then
  // 0.5 row of kBadScripts shows.
  EXPECT_DOUBLE_EQ(script.events[1].time, 0.5);
  // With both events at 0.5, file order alone keeps the press of W ahead of its release.
  EXPECT_TRUE(script.events[1].action == ScriptAction(KeyAction{Key::W, false}));
  EXPECT_EQ(script.events[2].line, 7);
  EXPECT_DOUBLE_EQ(script.events[2].time, 2.0);
}

TEST(InputScript, EmptyOrCommentOnlyScriptHasNoEvents) {
  for (const char* text : {"", "\n\n", "# nothing yet\n   \n\t# still nothing"}) {
    const ParsedScript script = parse_input_script(text);
    // A refused script has no events either, so ok() is what tells an empty script from a bad one.
    EXPECT_TRUE(script.ok()) << script.error;
    EXPECT_TRUE(script.events.empty());
  }
}

// The text may span several lines, and the error is the whole message including its line number,
// so rewording a message in the parser means changing its rows here.
struct BadScript {
  std::string text;
  std::string error;
};

// Several rows sit on the edge of what a number parser might accept: nan, inf, 0x10 and +-1 are
// all refused. Range depends on the type: 1e999 is too large for a double time, 1e99 for a float
// argument, and 99999999999 for a 32-bit int, which ends at 2147483647, and it does not fall back
// to a float. Quoting a number makes it text, so "0.5" is no axis value. Names are case-sensitive:
// Key, w and True are unknown. Messages repeat a word as the script spells it, hence 1.00 and not
// 1.
const std::vector<BadScript> kBadScripts = {
    // times
    {"abc key down W", "line 1: bad time \"abc\": expected seconds, 0 or more"},
    {"-1 key down W", "line 1: bad time \"-1\": expected seconds, 0 or more"},
    {"nan key down W", "line 1: bad time \"nan\": expected seconds, 0 or more"},
    {"inf key down W", "line 1: bad time \"inf\": expected seconds, 0 or more"},
    {"1e999 key down W", "line 1: bad time \"1e999\": expected seconds, 0 or more"},
    {"\"1\" key down W", "line 1: bad time \"1\": expected seconds, 0 or more"},
    {"1.00 key down W\n# comment\n0.5 key up W",
     "line 3: time 0.5 is earlier than the previous event's 1.00"},
    {"0.5", "line 1: missing verb"},
    // verbs
    {"0.5 jump",
     "line 1: unknown verb \"jump\" (expected key, axis, pointer, touch, scroll, press or call)"},
    {"0.5 Key down W",
     "line 1: unknown verb \"Key\" (expected key, axis, pointer, touch, scroll, press or call)"},
    {"0 key press W", "line 1: unknown key action \"press\" (expected down or up)"},
    {"0 key down", "line 1: missing key name"},
    {"0 key down w", "line 1: unknown key \"w\""},
    {"0 key down Shift", "line 1: unknown key \"Shift\""},
    {"0 key down W X", "line 1: unexpected \"X\" at the end of the line"},
    {"0 axis Sideways 1", "line 1: unknown axis \"Sideways\""},
    {"0 axis Mouse X 1", "line 1: unknown axis \"Mouse\""},
    {"0 axis Horizontal", "line 1: missing axis value"},
    {"0 axis Horizontal fast", "line 1: bad axis value \"fast\": expected a number or clear"},
    {"0 axis Horizontal \"0.5\"", "line 1: bad axis value \"0.5\": expected a number or clear"},
    {"0 axis Horizontal clear#x", "line 1: bad axis value \"clear#x\": expected a number or clear"},
    {"0 axis Horizontal 0.5 0.6", "line 1: unexpected \"0.6\" at the end of the line"},
    {"0 pointer click 0",
     "line 1: unknown pointer action \"click\" (expected move, motion, down or up)"},
    {"0 pointer motion 1", "line 1: missing pointer dy"},
    {"0 touch tap 1 2 3", "line 1: unknown touch action \"tap\" (expected down, move or up)"},
    {"0 touch down -1 2 3", "line 1: bad finger \"-1\": expected a number from 0"},
    {"0 touch down 1 2", "line 1: missing touch y"},
    {"0 touch up 1 2", "line 1: unexpected \"2\" at the end of the line"},
    {"0 pointer move 1", "line 1: missing pointer y"},
    {"0 pointer move 1 two", "line 1: bad pointer y \"two\": expected a number"},
    {"0 pointer move 0x10 1", "line 1: bad pointer x \"0x10\": expected a number"},
    {"0 pointer down 5", "line 1: bad pointer button \"5\": expected 0 to 4"},
    {"0 pointer down -1", "line 1: bad pointer button \"-1\": expected 0 to 4"},
    {"0 pointer up 1.5", "line 1: bad pointer button \"1.5\": expected 0 to 4"},
    {"0 scroll", "line 1: missing scroll amount"},
    {"0 scroll +-1", "line 1: bad scroll amount \"+-1\": expected a number"},
    {"0 scroll 1 2", "line 1: unexpected \"2\" at the end of the line"},
    // object paths
    {"0 press Canvas/Menu", "line 1: bad object path \"Canvas/Menu\": it must start with /"},
    {"0 press /Canvas//Menu", "line 1: bad object path \"/Canvas//Menu\": empty object name"},
    {"0 press /Canvas/", "line 1: bad object path \"/Canvas/\": empty object name"},
    {"0 press /", "line 1: bad object path \"/\": empty object name"},
    {"0 press", "line 1: missing button path"},
    {"0 press /Canvas/Main Menu/Start", "line 1: unexpected \"Menu/Start\" at the end of the line"},
    {"0 press @/Canvas/Menu", "line 1: bad object path \"@/Canvas/Menu\": it must start with /"},
    {"0 press @\"/Canvas/Menu\"", "line 1: button path takes a path without @"},
    // quoting
    {"0 press \"/Canvas/Main Menu", "line 1: unterminated quoted text"},
    {"0 press \"/Canvas/Main Menu\\\"", "line 1: unterminated quoted text"},
    {"0 press \"/A\"B",
     "line 1: a closing quote must be followed by a space or the end of the line"},
    {"0 key down W\"", "line 1: stray quote in W\""},
    {"0 call /A B.C \"bad \\n escape\"",
     "line 1: unknown escape \\n in quoted text (use \\\" or \\\\)"},
    // calls
    {"0 call /Level/Card1 SelectLevel 3",
     "line 1: bad entry point \"SelectLevel\": expected Component.Method"},
    {"0 call /A B.C.D", "line 1: bad entry point \"B.C.D\": expected Component.Method"},
    {"0 call /A .C", "line 1: bad entry point \".C\": expected Component.Method"},
    {"0 call /A 1B.C", "line 1: bad entry point \"1B.C\": expected Component.Method"},
    {"0 call /A", "line 1: missing entry point"},
    {"2.60 call /Fight FightDirector.EndFight \"player1\" 12.5",
     "line 1: a call takes at most one argument, got another: \"12.5\""},
    {"0 call /A B.C maybe",
     "line 1: bad argument maybe: expected a number, true, false, a quoted string or an "
     "@/object/path"},
    {"0 call /A B.C True",
     "line 1: bad argument True: expected a number, true, false, a quoted string or an "
     "@/object/path"},
    {"0 call /A B.C 99999999999", "line 1: integer argument 99999999999 is out of range"},
    {"0 call /A B.C 1e99", "line 1: number argument 1e99 is out of range"},
    {"0 call /A B.C @Level", "line 1: bad object path \"Level\": it must start with /"},
    {"0 call /A B.C @", "line 1: bad object path \"\": it must start with /"},
    // the first bad line is reported, after good ones
    {"# header\n\n0 key down W\n0 nope",
     "line 4: unknown verb \"nope\" (expected key, axis, "
     "pointer, touch, scroll, press or call)"},
};

TEST(InputScript, RejectsMalformedLinesNamingLineAndProblem) {
  for (const BadScript& bad : kBadScripts) {
    SCOPED_TRACE(bad.text);
    const ParsedScript script = parse_input_script(bad.text);
    EXPECT_FALSE(script.ok());
    // Compares the full text, so a wrong line number fails as surely as a wrong reason.
    EXPECT_EQ(script.error, bad.error);
    EXPECT_TRUE(script.events.empty());
  }
}

// The text form has to be usable in a script again, where an unquoted space would end the path:
// /Canvas/Main Menu/Start would be read as /Canvas/Main followed by a stray word.
TEST(ObjectPathText, QuotesOnlyWhenANameHoldsASpace) {
  EXPECT_EQ(to_string(path({"Canvas", "MainMenu"})), "/Canvas/MainMenu");
  // The quotes go around the whole path, not around the one name with the space, which is the form
  // the press row in kGoodLines reads.
  EXPECT_EQ(to_string(path({"Canvas", "Main Menu", "Start"})), "\"/Canvas/Main Menu/Start\"");
}

}  // namespace
}  // namespace wf::host
