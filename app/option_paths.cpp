/*
 * Works out the data folder and preference file of a run and refuses paths that would harm them.
 * check_paths gathers the output files that were asked for and compares each with the places to
 * keep, using same_place, so two spellings of one place still match. It returns the first problem
 * as text, or an empty string.
 */
#include "option_paths.h"

#include <system_error>
#include <vector>

#include "wf/core/prefs.h"

namespace wf::host {

namespace fs = std::filesystem;

namespace {

// Whether `a` and `b` name one thing, links followed; paths that do not
// exist yet are compared by their absolute form.
bool same_place(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  // Resolves the part of the path that exists and tidies the rest, so a missing "logs/../out.txt"
  // equals "out.txt".
  const fs::path full_a = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path full_b = fs::weakly_canonical(b, ec);
  return !ec && full_a == full_b;
}

struct Output {
  const char* option;
  std::string path;
};

}  // namespace

fs::path data_folder(const Options& options) {
  return options.data.empty() ? fs::path(WF_DATA_DIR) : fs::path(options.data);
}

fs::path prefs_file(const Options& options) {
  return options.prefs.empty() ? PrefStore::default_path("wildfight", "wildfight")
                               : fs::path(options.prefs);
}

std::string check_paths(const Options& options) {
  std::error_code ec;
  // The error_code overload returns false for a missing file instead of throwing.
  if (!options.input.empty() && !fs::is_regular_file(options.input, ec)) {
    return "--input needs a script file; " + options.input + " is not one";
  }
  std::vector<Output> outputs;
  if (!options.log.empty()) outputs.push_back({"--log", options.log});
  if (!options.dump.empty()) outputs.push_back({"--dump", options.dump});
  for (const Screenshot& shot : options.screenshots)
    outputs.push_back({"--screenshot-at", shot.file});
  // Resolved through prefs_file, so the default preference file is protected even without --prefs.
  // A bare file name has an empty parent path, which is why "." stands in for its folder below.
  const fs::path prefs = prefs_file(options);
  const struct {
    fs::path path;
    const char* what;
  } kept[] = {{prefs, "the preference file"},
              {prefs.has_parent_path() ? prefs.parent_path() : fs::path("."),
               "the preference file's folder"},
              {data_folder(options), "the data folder"}};
  for (const Output& output : outputs) {
    for (const auto& place : kept) {
      if (same_place(output.path, place.path)) {
        return std::string(output.option) + " " + output.path + " is " + place.what +
               "; writing there would destroy it";
      }
    }
  }
  return {};
}

}  // namespace wf::host
