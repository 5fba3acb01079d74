/*
 * Settles where a run keeps its data and preferences, and refuses output paths that would
 * overwrite something the run needs. `check_paths` lists the outputs given on the command line and
 * asks `destroyed_by` about each in turn, stopping at the first problem. The defaults come from
 * `data_folder` and `prefs_file`, which the checks use too, so a default place is protected just
 * as a given one is.
 */
#include "option_paths.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "wf/core/prefs.h"

namespace wf::host {

namespace fs = std::filesystem;

namespace {

fs::path full_path(const fs::path& path) {
  std::error_code ec;
  // An output need not exist yet: `weakly_canonical` follows links in the part of the path that
  // exists and tidies the rest. If that fails, the plain absolute path stands in.
  const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path, ec) : full;
}

// Whether `a` and `b` name one thing, links followed; paths that do not
// exist yet are compared by their absolute form.
bool same_place(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // `equivalent` reports an error for a missing file, so both must exist first. It also matches
  // hard links, which comparing text would miss.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return full_path(a) == full_path(b);
}

// Whether `path` is `folder` or anything inside it, links followed.
bool within(const fs::path& path, const fs::path& folder) {
  const fs::path full = full_path(path);
  const fs::path root = full_path(folder);
  // Compares whole path components, not characters: `/g/data2/x` is outside `/g/data`, because
  // `data2` and `data` differ.
  const auto [root_end, unused] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  return root_end == root.end() || same_place(path, folder);
}

struct Output {
  const char* option;
  std::string path;
};

// What writing `output` would destroy, or nothing.
std::string destroyed_by(const Output& output, const Options& options) {
  const fs::path path(output.path);
  if (within(path, data_folder(options))) return "inside the data folder";
  if (!options.input.empty() && same_place(path, options.input)) return "the input script";
  // This output is the preference file itself, so the checks below would refuse it every time.
  if (std::string_view(output.option) == "--prefs") return {};
  const fs::path prefs = prefs_file(options);
  if (same_place(path, prefs) || PrefStore::owns(prefs, path)) {
    return "the preference file or one kept beside it";
  }
  // A bare name such as `p.txt` has no parent path; its folder is the current one.
  if (same_place(path, prefs.has_parent_path() ? prefs.parent_path() : fs::path("."))) {
    return "the preference file's folder";
  }
  return {};
}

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
  if (!options.input.empty() && !fs::is_regular_file(options.input, ec)) {
    return "--input needs a script file; " + options.input + " is not one";
  }
  std::vector<Output> outputs;
  // Only a preference file named by option is checked as an output, but the others are compared
  // with the default one too.
  if (!options.prefs.empty()) outputs.push_back({"--prefs", options.prefs});
  if (!options.log.empty()) outputs.push_back({"--log", options.log});
  if (!options.dump.empty()) outputs.push_back({"--dump", options.dump});
  for (const Screenshot& shot : options.screenshots)
    outputs.push_back({"--screenshot-at", shot.file});
  for (const Output& output : outputs) {
    if (const std::string place = destroyed_by(output, options); !place.empty()) {
      return std::string(output.option) + " " + output.path + " is " + place +
             "; writing there would destroy it";
    }
  }
  return {};
}

}  // namespace wf::host
