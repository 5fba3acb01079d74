// Feeds arbitrary bytes to the input-script parser. Whatever it accepts is
// a timeline in order: times never go down and are never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input_script.h"
#include "outcome_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const wf::host::ParsedScript parsed = wf::host::parse_input_script(text);
  if (wf::fuzz::reporting()) {
    wf::fuzz::report(size, parsed.ok()
                               ? "accepted " + std::to_string(parsed.events.size()) + " events"
                               : parsed.error);
  }
  if (!parsed.ok()) return 0;
  double last = 0;
  for (const wf::host::ScriptEvent& event : parsed.events) {
    if (!(event.time >= last)) std::abort();
    last = event.time;
  }
  return 0;
}
