// Reading an input script (the format is in INPUT_SCRIPT.md): each
// line is split into tokens, then read as a time and one action.
//
// Sections (search for "--- <name>"):
//   Tokens              quoted texts, comments, splitting a line
//   Numbers and names   integers, decimals, identifiers, object paths, axes
//   Actions             the reader of one line and one reader per action
//   The script          parsing every line, writing paths back
#include "input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace wf::host {
namespace {

// --- Tokens ----------------------------------------------------------------

// A problem with the line being parsed; caught per line and turned into the
// "line N: ..." message.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One word of a line. The kind is kept because quotes change the meaning: as an argument, bare
// true is a bool and "true" is a text, and numbers and fixed words are accepted only bare.
struct Token {
  enum class Kind {
    bare,         // W, 0.5, /Canvas/Menu, @/Level/Card1
    quoted,       // "text with spaces"
    quoted_path,  // @"/Canvas/Main Menu"
  };
  Kind kind;
  std::string text;  // without quotes or @ for the quoted kinds; escapes resolved
};

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

// Reads a quoted text starting at the opening quote `line[at]`; leaves `at`
// just past the closing quote.
std::string read_quoted(std::string_view line, std::size_t& at) {
  std::string text;
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      // Refuses "a"b instead of splitting it into two tokens.
      if (at < line.size() && !is_space(line[at])) {
        throw LineError("a closing quote must be followed by a space or the end of the line");
      }
      return text;
    }
    if (c == '\\') {
      // Steps to the escaped character, which the append below then takes literally, so \" does
      // not end the text. A backslash at the end of the line falls out to the unterminated error.
      if (++at == line.size()) break;
      if (line[at] != '"' && line[at] != '\\') {
        throw LineError(
            fmt::format("unknown escape \\{} in quoted text (use \\\" or \\\\)", line[at]));
      }
    }
    text += line[at];
  }
  throw LineError("unterminated quoted text");
}

// Splits a line into tokens up to a '#' that starts a token.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && is_space(line[at])) ++at;
    // A # inside a word or a quoted text is kept: `/Card#2 # note` gives the one token /Card#2.
    if (at == line.size() || line[at] == '#') return tokens;
    if (line[at] == '"') {
      tokens.push_back({Token::Kind::quoted, read_quoted(line, at)});
    } else if (line.substr(at, 2) == "@\"") {
      // Skips the @ so that read_quoted starts on the quote; from here on the kind alone tells
      // that it was there.
      ++at;
      tokens.push_back({Token::Kind::quoted_path, read_quoted(line, at)});
    } else {
      const std::size_t start = at;
      while (at < line.size() && !is_space(line[at])) ++at;
      std::string text(line.substr(start, at - start));
      // Catches a quote in the middle of a word, as in ab"c, where a space was probably left out.
      if (text.find('"') != std::string::npos) {
        throw LineError(fmt::format("stray quote in {}", text));
      }
      tokens.push_back({Token::Kind::bare, std::move(text)});
    }
  }
}

// --- Numbers and names -----------------------------------------------------

bool all_digits(std::string_view text) {
  // all_of is true for an empty range, so without the first test "" and a lone "-" would count as
  // numbers.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks the shape, not the range: 99999999999 passes here and fails later in to_int. A leading
// plus must already be gone.
bool looks_like_integer(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return all_digits(text);
}

// -12, 0.5, -.5, 3., 1e-3: no hexadecimal, no inf or nan.
bool looks_like_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // Without an exponent this is npos, and the substr below keeps the whole text. 1e-3 splits into
  // the mantissa 1 and the power -3, while 1e is refused for its empty power.
  const std::size_t exponent = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exponent);
  if (exponent != std::string_view::npos) {
    std::string_view power = text.substr(exponent + 1);
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (!all_digits(power)) return false;
  }
  const std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) return all_digits(mantissa);
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = mantissa.substr(point + 1);
  // One side of the point may be empty, as in 3. or .5, but not both, so a lone point is no
  // number.
  if (whole.empty() && fraction.empty()) return false;
  return (whole.empty() || all_digits(whole)) && (fraction.empty() || all_digits(fraction));
}

// from_chars takes no '+', so an explicit plus sign is dropped first ("+1").
std::string_view without_plus(std::string_view text) {
  // +-1 keeps its plus, so the shape checks refuse it instead of reading it as -1.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// The shape is checked first because from_chars would also accept inf and nan. A value too large
// for a double, such as 1e999, comes back as an error and gives nullopt.
std::optional<double> to_double(std::string_view text) {
  text = without_plus(text);
  if (!looks_like_decimal(text)) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// 1e39 fits a double but not a float, so it is refused; 1e-50 rounds to 0 and passes.
std::optional<float> to_float(std::string_view text) {
  const auto value = to_double(text);
  if (!value || !std::isfinite(static_cast<float>(*value))) return std::nullopt;
  return static_cast<float>(*value);
}

// Gives nullopt both for a wrong shape and for a value outside int; a caller that wants to tell
// them apart asks looks_like_integer itself.
std::optional<int> to_int(std::string_view text) {
  text = without_plus(text);
  if (!looks_like_integer(text)) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Accepts ASCII letters, digits and underscores whatever the locale, with no digit first.
bool is_identifier(std::string_view text) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  return !text.empty() && letter(text.front()) &&
         std::all_of(text.begin(), text.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Splits at the slashes: /Canvas/Main Menu gives the names Canvas and Main Menu. A lone slash, a
// doubled one and one at the end each leave an empty name and are refused.
ObjectPath to_path(std::string_view text) {
  if (text.empty() || text.front() != '/') {
    throw LineError(fmt::format("bad object path \"{}\": it must start with /", text));
  }
  ObjectPath path;
  std::size_t start = 1;
  while (true) {
    const std::size_t slash = text.find('/', start);
    // For the last name `slash` is npos, and the oversized length makes substr run to the end of
    // the text.
    const std::string_view name = text.substr(start, slash - start);
    if (name.empty()) {
      throw LineError(fmt::format("bad object path \"{}\": empty object name", text));
    }
    path.names.emplace_back(name);
    if (slash == std::string_view::npos) return path;
    start = slash + 1;
  }
}

// Axis names are checked against the default axes while parsing, so a misspelt one fails with its
// line number.
bool is_known_axis(std::string_view name) {
  const auto& axes = default_axes();
  return std::any_of(axes.begin(), axes.end(),
                     [name](const AxisSpec& setup) { return setup.name == name; });
}

// --- Actions ---------------------------------------------------------------

// Walks the tokens of one line after the time.
class LineReader {
 public:
  explicit LineReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  bool at_end() const { return next_ == tokens_.size(); }

  // The reference stays valid as long as the reader does, because tokens_ is not changed after
  // construction. `what` names the missing part in the message.
  const Token& next(std::string_view what) {
    if (at_end()) throw LineError(fmt::format("missing {}", what));
    return tokens_[next_++];
  }

  // A bare word from `choices` (listed in the message as "a, b or c").
  std::string word(std::string_view what, std::initializer_list<std::string_view> choices) {
    const Token& token = next(what);
    const bool listed = std::find(choices.begin(), choices.end(), token.text) != choices.end();
    // A listed word in quotes is refused too, so "down" with its quotes is not an action.
    if (token.kind != Token::Kind::bare || !listed) {
      throw LineError(
          fmt::format("unknown {} \"{}\" (expected {})", what, token.text, join_choices(choices)));
    }
    return token.text;
  }

  float number(std::string_view what) {
    const Token& token = next(what);
    const auto value = token.kind == Token::Kind::bare ? to_float(token.text) : std::nullopt;
    if (!value) throw LineError(fmt::format("bad {} \"{}\": expected a number", what, token.text));
    return *value;
  }

  // Takes a bare path or a quoted one, which allows spaces in names. A quoted path has already
  // lost its @ and would pass as a plain one, so its kind is checked; a bare @/A fails in to_path
  // because it does not start with a slash.
  ObjectPath path(std::string_view what) {
    const Token& token = next(what);
    if (token.kind == Token::Kind::quoted_path) {
      throw LineError(fmt::format("{} takes a path without @", what));
    }
    return to_path(token.text);
  }

  // Called once an action has read its parts, so that extra words are reported and not silently
  // dropped.
  void finish() const {
    if (!at_end()) {
      throw LineError(fmt::format("unexpected \"{}\" at the end of the line", tokens_[next_].text));
    }
  }

 private:
  static std::string join_choices(std::initializer_list<std::string_view> choices) {
    std::string text;
    std::size_t index = 0;
    for (const std::string_view choice : choices) {
      // The last choice is joined with "or": down, move, up becomes "down, move or up".
      if (index > 0) text += index + 1 == choices.size() ? " or " : ", ";
      text += choice;
      ++index;
    }
    return text;
  }

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

// Picks the argument's type from how it is written: "5" in quotes is a text, 5 an int, 5.0 a
// float, @/A an object path. Integers are tested before decimals because the decimal check accepts
// whole numbers as well.
ScriptArgument to_argument(const Token& token) {
  switch (token.kind) {
    case Token::Kind::quoted:
      return token.text;
    case Token::Kind::quoted_path:
      return to_path(token.text);
    case Token::Kind::bare:
      break;
  }
  const std::string_view text = token.text;
  // front() has a character to read, since tokenize makes no empty bare token. A lone @ leaves an
  // empty path, which to_path refuses.
  if (text.front() == '@') return to_path(text.substr(1));
  if (text == "true") return true;
  if (text == "false") return false;
  // The shape decides the type before the range is checked, so 3000000000 is reported as out of
  // range and does not quietly become a float.
  if (looks_like_integer(without_plus(text))) {
    if (const auto value = to_int(text)) return *value;
    throw LineError(fmt::format("integer argument {} is out of range", text));
  }
  if (looks_like_decimal(without_plus(text))) {
    if (const auto value = to_float(text)) return *value;
    throw LineError(fmt::format("number argument {} is out of range", text));
  }
  throw LineError(fmt::format(
      "bad argument {}: expected a number, true, false, a quoted string or an @/object/path",
      text));
}

KeyAction read_key(LineReader& reader) {
  const bool down = reader.word("key action", {"down", "up"}) == "down";
  const Token& name = reader.next("key name");
  const auto key = key_from_name(name.text);
  if (!key) throw LineError(fmt::format("unknown key \"{}\"", name.text));
  reader.finish();
  return {*key, down};
}

ScriptAction read_axis(LineReader& reader) {
  const std::string name = reader.next("axis name").text;
  if (!is_known_axis(name)) throw LineError(fmt::format("unknown axis \"{}\"", name));
  const Token& value = reader.next("axis value");
  // `clear` gives an action of its own, distinct from setting the axis to 0.
  if (value.kind == Token::Kind::bare && value.text == "clear") {
    reader.finish();
    return AxisClear{name};
  }
  const auto number = value.kind == Token::Kind::bare ? to_float(value.text) : std::nullopt;
  if (!number) {
    throw LineError(fmt::format("bad axis value \"{}\": expected a number or clear", value.text));
  }
  reader.finish();
  return AxisSet{name, *number};
}

ScriptAction read_pointer(LineReader& reader) {
  const std::string action = reader.word("pointer action", {"move", "motion", "down", "up"});
  if (action == "move") {
    const float x = reader.number("pointer x");
    const float y = reader.number("pointer y");
    reader.finish();
    return PointerMove{{x, y}};
  }
  if (action == "motion") {
    const float dx = reader.number("pointer dx");
    const float dy = reader.number("pointer dy");
    reader.finish();
    return PointerMotion{{dx, dy}};
  }
  // word() let four actions through and two have returned, so this is down or up, and both need a
  // button.
  const Token& button = reader.next("pointer button");
  const auto index = button.kind == Token::Kind::bare ? to_int(button.text) : std::nullopt;
  if (!index || *index < 0 || *index >= kPointerButtonCount) {
    throw LineError(fmt::format("bad pointer button \"{}\": expected 0 to {}", button.text,
                                kPointerButtonCount - 1));
  }
  reader.finish();
  return PointerButton{*index, action == "down"};
}

TouchAction read_touch(LineReader& reader) {
  const std::string action = reader.word("touch action", {"down", "move", "up"});
  const Token& finger = reader.next("finger");
  const auto number = finger.kind == Token::Kind::bare ? to_int(finger.text) : std::nullopt;
  if (!number || *number < 0) {
    throw LineError(fmt::format("bad finger \"{}\": expected a number from 0", finger.text));
  }
  // Starts as an up at 0,0, which is complete without a position. Down and move replace the phase
  // and must give x and y; coordinates after an up are refused by finish().
  TouchAction touch{*number, TouchPhase::up, {0.0f, 0.0f}};
  if (action != "up") {
    touch.phase = action == "down" ? TouchPhase::down : TouchPhase::move;
    touch.position.x = reader.number("touch x");
    touch.position.y = reader.number("touch y");
  }
  reader.finish();
  return touch;
}

// `/Level/Door Door.Open 3` becomes the target /Level/Door, component Door, method Open and the
// int argument 3. Without a third word the argument keeps its default.
CallAction read_call(LineReader& reader) {
  CallAction call;
  call.target = reader.path("call target");
  const Token& entry = reader.next("entry point");
  const std::size_t dot = entry.text.find('.');
  const std::string_view text = entry.text;
  // The split is at the first dot, so in A.B.C the method part would be B.C, which is no
  // identifier and is refused. An empty part on either side fails the same way.
  if (entry.kind != Token::Kind::bare || dot == std::string::npos ||
      !is_identifier(text.substr(0, dot)) || !is_identifier(text.substr(dot + 1))) {
    throw LineError(fmt::format("bad entry point \"{}\": expected Component.Method", entry.text));
  }
  call.component = entry.text.substr(0, dot);
  call.method = entry.text.substr(dot + 1);
  if (!reader.at_end()) call.argument = to_argument(reader.next("argument"));
  // Checked here and not with finish(), so that the message can state the limit of one argument.
  if (!reader.at_end()) {
    throw LineError(fmt::format("a call takes at most one argument, got another: \"{}\"",
                                reader.next("argument").text));
  }
  return call;
}

ScriptAction read_action(LineReader& reader) {
  // word() throws for a verb outside this list, so the last line of the function sees just `call`.
  // A verb added here without a branch below would be read as a call.
  const std::string verb =
      reader.word("verb", {"key", "axis", "pointer", "touch", "scroll", "press", "call"});
  if (verb == "key") return read_key(reader);
  if (verb == "axis") return read_axis(reader);
  if (verb == "pointer") return read_pointer(reader);
  if (verb == "touch") return read_touch(reader);
  if (verb == "scroll") {
    const float notches = reader.number("scroll amount");
    reader.finish();
    return ScrollAction{notches};
  }
  if (verb == "press") {
    PressAction press{reader.path("button path")};
    reader.finish();
    return press;
  }
  return read_call(reader);
}

// Looks for the same two characters that is_space splits tokens at.
bool needs_quotes(std::string_view name) {
  return name.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

// --- The script ------------------------------------------------------------

std::string to_string(const ObjectPath& path) {
  // One name with a space puts the whole path in quotes: Canvas and Main Menu give "/Canvas/Main
  // Menu", a form that LineReader::path reads back.
  std::string text;
  bool quoted = false;
  for (const std::string& name : path.names) {
    text += '/';
    text += name;
    quoted = quoted || needs_quotes(name);
  }
  return quoted ? fmt::format("\"{}\"", text) : text;
}

// Returns every event in file order, or no events and the message for the first bad line.
ParsedScript parse_input_script(std::string_view text) {
  ParsedScript script;
  std::optional<double> previous_time;
  std::string previous_time_text;
  int line_number = 0;
  std::size_t start = 0;
  // With <= the text after the last newline is read as a line too, even when empty. Then `start`
  // becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    ++line_number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Moved on before the try block, so that the `continue` for a blank line cannot repeat the
    // same line.
    start = end + 1;
    // Drops the carriage return of a Windows line ending, which is_space would not treat as a
    // space.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    try {
      std::vector<Token> tokens = tokenize(line);
      // Blank and comment lines are counted before being skipped, so the numbers in messages match
      // the file.
      if (tokens.empty()) continue;
      // A copy, because the erase below removes the original and the error messages still need its
      // text.
      const Token time_token = tokens.front();
      tokens.erase(tokens.begin());
      const auto time =
          time_token.kind == Token::Kind::bare ? to_double(time_token.text) : std::nullopt;
      if (!time || *time < 0.0) {
        throw LineError(
            fmt::format("bad time \"{}\": expected seconds, 0 or more", time_token.text));
      }
      // Equal times are allowed, and such events keep the order of their lines. Skipped lines
      // leave previous_time as it was.
      if (previous_time && *time < *previous_time) {
        throw LineError(fmt::format("time {} is earlier than the previous event's {}",
                                    time_token.text, previous_time_text));
      }
      LineReader reader(std::move(tokens));
      script.events.push_back({*time, line_number, read_action(reader)});
      previous_time = time;
      // Kept as written, so that the message quotes 1.50 and not a reformatted 1.5.
      previous_time_text = time_token.text;
    } catch (const LineError& error) {
      // Drops the events read so far, so a script with a bad line yields nothing to run.
      // Exceptions other than LineError pass through to the caller.
      return {{}, fmt::format("line {}: {}", line_number, error.what())};
    }
  }
  return script;
}

}  // namespace wf::host
