// wildfight: the game's executable.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "headless_host.h"
#include "options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const wf::host::ParsedOptions parsed = wf::host::parse_options(args);
  if (!parsed.ok()) {
    fmt::print(stderr, "wildfight: {}\n{}", parsed.error, wf::host::usage());
    return 2;
  }
  if (parsed.options.help) {
    fmt::print("{}", wf::host::usage());
    return 0;
  }
  if (!parsed.options.headless) {
    // The window host arrives with the renderer; until then every run is headless.
    fmt::print(stderr, "wildfight: no window host in this build; running headless\n");
  }
  return wf::host::run_headless(parsed.options);
}
