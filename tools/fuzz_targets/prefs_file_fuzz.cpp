// Feeds arbitrary bytes to the preference-file parser. A text it accepts
// must format back to a text that parses to the same entries.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "outcome_report.h"
#include "wf/core/prefs.h"

namespace {
// Floats compare by bits, so that NaN, which the file keeps, equals itself.
bool same(const wf::PrefEntries& a, const wf::PrefEntries& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.index() != j->second.index()) return false;
    const float* x = std::get_if<float>(&i->second);
    if (x != nullptr ? std::bit_cast<std::uint32_t>(*x) !=
                           std::bit_cast<std::uint32_t>(std::get<float>(j->second))
                     : i->second != j->second) {
      return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const wf::ParsedPrefs parsed = wf::parse_prefs(text);
  if (wf::fuzz::reporting()) {
    wf::fuzz::report(size, parsed.ok()
                               ? "accepted " + std::to_string(parsed.entries.size()) +
                                     " entries, dropped " + std::to_string(parsed.dropped.size()) +
                                     (parsed.dropped.empty() ? "" : ": " + parsed.dropped[0].reason)
                               : parsed.error);
  }
  if (!parsed.ok()) return 0;
  const wf::ParsedPrefs again = wf::parse_prefs(wf::format_prefs(parsed.entries));
  if (!again.ok() || !same(again.entries, parsed.entries)) std::abort();
  return 0;
}
