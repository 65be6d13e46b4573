// Outputs that name one file, or an output that names the file read: refused before anything is
// written, whether the names are the same text or lead to one file another way.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchPdf.h"

namespace tresvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

// The stock row has no price, which Method A would reject, so the job names Method B. It has to be
// solvable, because the last run of the test expects a written report from it.
constexpr const char* Job = R"({"format": "tresvane-job", "version": 1, "method": "B",
  "stock": [{"length": 6000}], "parts": [{"length": 1500, "quantity": 8}]})";
// The same bar and rail as rows of a sheet, with the price column left blank.
constexpr const char* JobSheet =
    "kind,name,length,quantity,price\r\nstock,Bar,6000,,\r\n"
    "part,Rail,1500,8,\r\n";

// Every entry under the folder with what it holds: a file its bytes, a link its target.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // Links are tested first because is_regular_file follows them: link.csv would otherwise be
    // read as the job's bytes, and ahead.json, whose target does not exist, would fall through to
    // the folder branch.
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      contents[name] = ReadFile(entry.path());
    } else {
      contents[name] = "(folder)";
    }
  }
  return contents;
}

// A refused run must leave the folder untouched, so all the cases share one folder and one
// snapshot. The accepted run comes last because it does add files.
TEST(BatchOutputClashTest, RefusesOutputsThatNameOneFileBeforeWritingAny) {
  TempWorkDir dir;
  WriteFile("job.json", Job);
  WriteFile("job.csv", JobSheet);
  WriteFile("x.pro", "6,20\r\n , \r\n4.3,11\r\n");
  fs::create_directory("sub");
  // A relative target is resolved from the link's own folder, so this leads to the job.json beside
  // it.
  fs::create_symlink("job.json", "link.csv");
  fs::create_symlink("sub/new.csv", "ahead.json");  // leads to a file not made yet
  // A hard link has no target to follow: both names resolve to different paths, and only the
  // identity of the file on disk shows that they are one.
  fs::create_hard_link("job.json", "sub/hard.pdf");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string reason;
    bool draws = false;  // needs a build that can draw
  };
  // Each reason repeats the paths as they were typed, such as ./sub/../job.json, not as resolved.
  // The test itself makes neither last.sol nor tv3.cnf, yet outputs that lead to them are refused.
  const std::vector<Case> cases = {
      {"two outputs under one name",
       {"job.json", "--json", "out.x", "--pdf", "out.x"},
       "--json out.x and --pdf out.x name one file; each output needs a file of its own",
       true},
      {"an output over the job",
       {"job.json", "--pdf", "job.json"},
       "--pdf job.json would overwrite the job file job.json",
       true},
      {"labels over the job by another path",
       {"job.json", "--labels", "./sub/../job.json"},
       "--labels ./sub/../job.json would overwrite the job file job.json",
       true},
      {"the cut list over the job through a link",
       {"job.json", "--cut-list", "link.csv"},
       "--cut-list link.csv would overwrite the job file job.json"},
      {"the job by a hard link",
       {"job.json", "--cut-list", "sub/hard.pdf"},
       "--cut-list sub/hard.pdf would overwrite the job file job.json"},
      {"the job's sheet turned into JSON",
       {"job.csv", "--json", "job.csv"},
       "--json job.csv would overwrite the job file job.csv"},
      {"a link and the file it will make",
       {"job.json", "--json", "ahead.json", "--cut-list", "sub/./new.csv"},
       "--json ahead.json and --cut-list sub/./new.csv name one file; each output needs a file of "
       "its own"},
      {"the shopping list over the job",
       {"job.csv", "--shopping-list", "./job.csv"},
       "--shopping-list ./job.csv would overwrite the job file job.csv"},
      {"the shopping list and the cut list in one file",
       {"job.json", "--cut-list", "out.csv", "--shopping-list", "sub/../out.csv"},
       "--cut-list out.csv and --shopping-list sub/../out.csv name one file; each output needs a "
       "file of its own"},
      {"a problem file's outputs over it",
       {"x.pro", "--json", "x.pro"},
       "--json x.pro would overwrite the problem file x.pro"},
      {"a problem file's output over its report",
       {"x.pro", "--cut-list", "./last.sol"},
       "--cut-list ./last.sol would overwrite the report last.sol"},
      {"a problem file's output over its settings",
       {"x.pro", "--json", fs::absolute("tv3.cnf").string()},
       "--json " + fs::absolute("tv3.cnf").string() + " would overwrite the settings tv3.cnf"},
  };
  // Taken once, after the setup and before any run, so a file left behind by one case also fails
  // those after it.
  const std::map<std::string, std::string> before = Contents(".");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.draws && !BatchCanWritePdf()) continue;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(c.args, out, err), BatchUsageOrUnreadable);
    EXPECT_EQ(out.str(), "");
    // Only the first line is compared, so more text may follow the reason. Without a line break,
    // find gives npos and the whole text is compared.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "tresvane-batch: " + c.reason);
    EXPECT_EQ(Contents("."), before);
  }
  // Outputs of their own are written.
  std::ostringstream out, err;
  // The link refused above is accepted here, since no other output leads to sub/new.csv.
  EXPECT_EQ(RunBatch({"job.json", "--json", "out.json", "--cut-list", "ahead.json"}, out, err),
            BatchReportWritten)
      << err.str();
  EXPECT_TRUE(fs::exists("out.json"));
  // Nothing else makes this file, so it shows that the cut list was written through the link and
  // did not replace it.
  EXPECT_TRUE(fs::exists("sub/new.csv"));
}

}  // namespace
}  // namespace tresvane
