// Feeds arbitrary bytes to the preference-file parser. A text it accepts
// must format back to a text that parses to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wf/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const wf::ParsedPrefs parsed = wf::parse_prefs(text);
  if (!parsed.ok()) return 0;
  const wf::ParsedPrefs again = wf::parse_prefs(wf::format_prefs(parsed.entries));
  if (!again.ok() || !(again.entries == parsed.entries)) std::abort();
  return 0;
}
