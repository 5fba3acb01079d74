// wildfight: the game's executable.
#include <string>
#include <vector>

#include "headless_host.h"
#include "option_paths.h"
#include "options.h"
#include "standard_streams.h"
#include "wf/core/log.h"
#include "window_host.h"

// Checks run from cheap to costly: the arguments alone, then help, then the paths on disk. A bad
// option beats `--help`, so `--help --bogus` prints the error and returns 2.
int main(int argc, char** argv) {
  // Comes before anything below can print or open a file.
  wf::host::open_closed_standard_streams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const wf::host::ParsedOptions parsed = wf::host::parse_options(args);
  if (!parsed.ok()) {
    wf::print(stderr, "wildfight: {}\n{}", parsed.error, wf::host::usage());
    return 2;
  }
  if (parsed.options.help) {
    wf::print("{}", wf::host::usage());
    return 0;
  }
  // Help has already returned, so a bad path never blocks it.
  if (const std::string problem = wf::host::check_paths(parsed.options); !problem.empty()) {
    wf::print(stderr, "wildfight: {}\n", problem);
    return 2;
  }
  return parsed.options.headless ? wf::host::run_headless(parsed.options)
                                 : wf::host::run_window(parsed.options);
}
