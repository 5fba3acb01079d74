// wildfight: the game's executable.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "headless_host.h"
#include "option_paths.h"
#include "options.h"
#include "window_host.h"

// The exit status is 2 for a bad command line or path, 0 after help, and otherwise whatever the
// chosen host returns.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const wf::host::ParsedOptions parsed = wf::host::parse_options(args);
  if (!parsed.ok()) {
    fmt::print(stderr, "wildfight: {}\n{}", parsed.error, wf::host::usage());
    return 2;
  }
  // A parse error anywhere wins over --help, because it has already returned above; help skips the
  // path checks.
  if (parsed.options.help) {
    fmt::print("{}", wf::host::usage());
    return 0;
  }
  if (const std::string problem = wf::host::check_paths(parsed.options); !problem.empty()) {
    fmt::print(stderr, "wildfight: {}\n", problem);
    return 2;
  }
  return parsed.options.headless ? wf::host::run_headless(parsed.options)
                                 : wf::host::run_window(parsed.options);
}
