// The operator's outputs of the command-line solver: the cut list as a spreadsheet and the labels
// as a PDF, of a problem file's plan and of a job's, and what it refuses about them.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchPdf.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

const std::string WindowJob = std::string(TRESVANE_EXAMPLES) + "/jobs/window-job.json";

struct BatchRun {
  int status;
  std::string err;
};

BatchRun Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunBatch(args, out, err);
  return {status, err.str()};
}

std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// The pages pdfinfo counts in the file.
int PdfPages(const std::string& file) {
  const std::string command = "pdfinfo '" + file + "' > pages.txt 2>/dev/null";
  if (std::system(command.c_str()) != 0) return -1;
  const std::string info = ReadFile("pages.txt");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The main window's problem has no names: the lengths stand in for them. Eleven bars of 6 each
// cut 4.3 and 1.65.
TEST(BatchCutListTest, WorkedExampleWithLengthsForNames) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  const BatchRun run = Batch({"job.pro", "--cut-list", "cuts.csv"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  EXPECT_EQ(ReadFile("cuts.csv"),
            "group,stock name,stock length,bars,piece,part name,length,start,end\r\n"
            "G1,6,6,11,1,4.3,4.3,0,4.3\r\n"
            "G1,6,6,11,2,1.65,1.65,4.3,5.95\r\n"
            "G1,6,6,11,scrap,,0.05,5.95,6\r\n");
  if (!BatchCanWritePdf()) return;
  for (const auto& [layout, pages] : std::vector<std::pair<std::string, int>>{
           {"", 1}, {"a4-3x8", 1}, {"letter-3x10", 1}, {"roll-62", 22}}) {
    SCOPED_TRACE(layout);
    std::vector<std::string> args = {"job.pro", "--labels", "labels.pdf"};
    if (!layout.empty()) args.insert(args.end(), {"--label-layout", layout});
    ASSERT_EQ(Batch(args).status, BatchReportWritten);
    EXPECT_EQ(PdfPages("labels.pdf"), pages);
  }
}

// The spreadsheet and the JSON of one run tell the same cut list of the job, with its names and
// each bar's offcut, from past its last saw cut to the end trim.
TEST(BatchCutListTest, SpreadsheetAgreesWithTheJsonOfTheJob) {
  TempWorkDir dir;
  const BatchRun run =
      Batch({WindowJob, "--time-limit", "3600", "--json", "out.json", "--cut-list=cuts.csv"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  const auto document = nlohmann::ordered_json::parse(ReadFile("out.json"));
  const auto& groups = document["result"]["cut_list"];
  const auto rows = Rows(ReadFile("cuts.csv"));
  ASSERT_FALSE(rows.empty());
  std::size_t r = 1;
  int offcuts = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& stock = document["stock"][groups[g]["stock"].get<std::size_t>()];
    for (std::size_t p = 0; p < groups[g]["pieces"].size(); ++p, ++r) {
      ASSERT_LT(r, rows.size());
      const auto& piece = groups[g]["pieces"][p];
      const auto& part = document["parts"][piece["part"].get<std::size_t>()];
      EXPECT_EQ(rows[r], (std::vector<std::string>{
                             "G" + std::to_string(g + 1), stock["name"].get<std::string>(),
                             stock["length"].dump(), groups[g]["bars"].dump(),
                             std::to_string(p + 1), part["name"].get<std::string>(),
                             part["length"].dump(), piece["start"].dump(), piece["end"].dump()}));
    }
    const double offcut = groups[g]["offcut"].get<double>();
    if (offcut == 0) continue;
    ASSERT_LT(r, rows.size());
    const auto hundredths = [](double x) { return std::llround(x * 100); };
    // Read whatever the locale, as the spreadsheet's numbers are written.
    const auto read = [](const std::string& cell) {
      double x = 0;
      std::from_chars(cell.data(), cell.data() + cell.size(), x);
      return x;
    };
    const auto end =
        hundredths(stock["length"].get<double>() - document["trim"]["end"].get<double>());
    EXPECT_EQ(rows[r], (std::vector<std::string>{
                           "G" + std::to_string(g + 1), stock["name"].get<std::string>(),
                           stock["length"].dump(), groups[g]["bars"].dump(),
                           groups[g]["remnant"].get<bool>() ? "remnant" : "scrap", "",
                           groups[g]["offcut"].dump(), rows[r].at(7), rows[r].at(8)}));
    EXPECT_EQ(hundredths(read(rows[r].at(7))), end - hundredths(offcut));
    EXPECT_EQ(hundredths(read(rows[r].at(8))), end);
    ++r;
    ++offcuts;
  }
  EXPECT_EQ(r, rows.size());
  EXPECT_GT(offcuts, 0);
}

TEST(BatchCutListTest, RefusesWhatItCannotWrite) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;  // the first line of standard error, in a build that can draw
  };
  const std::vector<Case> cases = {
      {"a layout of no paper",
       {"job.pro", "--labels", "l.pdf", "--label-layout", "a5"},
       "tresvane-batch: --label-layout needs a4-3x8, letter-3x10 or roll-62, not 'a5'"},
      {"a layout without labels",
       {"job.pro", "--label-layout", "roll-62"},
       "tresvane-batch: --label-layout goes with --labels, which is not given"},
      {"a cut list without its file",
       {"job.pro", "--cut-list"},
       "tresvane-batch: --cut-list needs a file name"},
      {"labels twice",
       {"job.pro", "--labels", "a.pdf", "--labels=b.pdf"},
       "tresvane-batch: --labels is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, BatchUsageOrUnreadable);
    // A build without the window layer refuses the labels before anything about them.
    const bool labels = std::find(c.args.begin(), c.args.end(), "--labels") != c.args.end();
    const std::string err =
        labels && !BatchCanWritePdf()
            ? "tresvane-batch: --labels needs the window layer, which this build does not have"
            : c.err;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), err);
  }
  std::filesystem::create_directory("taken.csv");
  const BatchRun taken = Batch({"job.pro", "--cut-list", "taken.csv"});
  EXPECT_EQ(taken.status, BatchReportNotWritten);
  EXPECT_NE(taken.err.find("taken.csv"), std::string::npos) << taken.err;
}

// The PDFs of a job's plan and labels carry its name in their titles.
TEST(BatchCutListTest, AJobsPdfsAreTitledByTheJob) {
  if (!BatchCanWritePdf()) GTEST_SKIP() << "built without the window layer";
  TempWorkDir dir;
  const BatchRun run =
      Batch({WindowJob, "--time-limit", "1", "--pdf", "plan.pdf", "--labels", "labels.pdf"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  for (const auto& [file, title] : {std::pair{"plan.pdf", "Window frames, order 114"},
                                    {"labels.pdf", "Labels of Window frames, order 114"}}) {
    const std::string command = std::string("pdfinfo ") + file + " > info.txt 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(ReadFile("info.txt").find(std::string("Title:           ") + title + "\n"),
              std::string::npos)
        << ReadFile("info.txt");
  }
}

}  // namespace
}  // namespace tresvane
