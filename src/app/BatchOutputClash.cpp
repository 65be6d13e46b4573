#include "app/BatchOutputClash.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace tresvane {

namespace {

namespace fs = std::filesystem;

// As many links as the system follows before it calls them a loop.
constexpr int MaxLinkHops = 40;

struct NamedFile {
  std::string who;  // "--json", "the job file"
  std::string name;
  bool output = true;  // asked for by an option
};

// Where a write under the name lands: a kept file follows the links standing under its name,
// and the folders are resolved where they exist.
fs::path Destination(const fs::path& name) {
  std::error_code error;
  fs::path file = name;
  for (int hop = 0; hop < MaxLinkHops && fs::is_symlink(fs::symlink_status(file, error)); ++hop) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  // Made absolute first: a relative name none of whose folders exists stays as it is otherwise.
  const fs::path absolute = fs::absolute(file, error).lexically_normal();
  fs::path where = fs::weakly_canonical(absolute, error);
  return error ? absolute : where;
}

bool OneFile(const std::string& a, const std::string& b) {
  if (Destination(a) == Destination(b)) return true;
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

std::vector<NamedFile> FilesOf(const BatchOptions& options, bool problem_file) {
  std::vector<NamedFile> files = {
      {problem_file ? "the problem file" : "the job file", options.file, false}};
  if (problem_file) {
    files.push_back({"the report", "last.sol", false});
    files.push_back({"the settings", "tv3.cnf", false});
  }
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--json", &options.json},
      {"--pdf", &options.pdf},
      {"--cut-list", &options.cut_list},
      {"--labels", &options.labels},
      {"--shopping-list", &options.shopping_list}};
  for (const auto& [option, name] : outputs) {
    if (!name->empty()) files.push_back({option, *name});
  }
  return files;
}

}  // namespace

std::string OutputClash(const BatchOptions& options, bool problem_file) {
  const std::vector<NamedFile> files = FilesOf(options, problem_file);
  // The options' outputs come last: each is checked against every file before it.
  for (std::size_t b = 1; b < files.size(); ++b) {
    for (std::size_t a = 0; a < b && files[b].output; ++a) {
      if (!OneFile(files[a].name, files[b].name)) continue;
      const std::string named = files[b].who + " " + files[b].name;
      if (!files[a].output) return named + " would overwrite " + files[a].who + " " + files[a].name;
      return files[a].who + " " + files[a].name + " and " + named +
             " name one file; each output needs a file of its own";
    }
  }
  return "";
}

}  // namespace tresvane
