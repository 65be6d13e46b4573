// The command-line solver, run in a fresh working directory as a script would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "model/Ports.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

BatchRun Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The batch run's ports live on its stack: when it returns, the ones connected before it are
// back, so nothing points at its window any more.
TEST(BatchTest, LeavesThePortsItFoundConnected) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n");
  testing::FakeWindow window;
  testing::FakePlatform platform;
  ConnectPorts(window, platform);
  EXPECT_EQ(Batch({"job.pro"}).status, BatchReportWritten);
  EXPECT_EQ(&Window(), &window);
  EXPECT_EQ(&Platform(), &platform);
}

TEST(BatchTest, SolvesAProblemFileAndWritesTheReport) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  const BatchRun run = Batch({"job.pro"});
  EXPECT_EQ(run.status, BatchReportWritten);
  EXPECT_EQ(FirstLine(run.out), " Done !.");
  EXPECT_NE(run.out.find("Method A"), std::string::npos);
  EXPECT_NE(run.out.find("Cost: 220"), std::string::npos);
  EXPECT_NE(run.out.find("  6: 11"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("last.sol"));
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66\r\n");
}

TEST(BatchTest, MethodBWithoutPricesAndTheAdvancedSearch) {
  TempWorkDir dir;
  WriteFile("job.csv", "10,0\r\n5,0\r\n8,0\r\n,\r\n2,5\r\n1.5,8\r\n4.3,7\r\n");
  const BatchRun run = Batch({"job.csv", "--method", "B", "--advanced"});
  EXPECT_EQ(run.status, BatchReportWritten);
  EXPECT_EQ(FirstLine(run.out), " Found a Better Solution !.");
  EXPECT_NE(run.out.find("Method B"), std::string::npos);
  EXPECT_EQ(run.out.find("Cost:"), std::string::npos);
}

TEST(BatchTest, ReferenceIsPrintedWhenTheSettingsAskForIt) {
  TempWorkDir dir;
  WriteFile("tv3.cnf", "#TRUE#,#TRUE#,66\r\n");
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  ASSERT_EQ(Batch({"job.pro", "--reference", "U channel Aluminium."}).status, BatchReportWritten);
  EXPECT_NE(ReadFile("last.sol").find("Reference      =>   U channel Aluminium."),
            std::string::npos);
}

// --saw-cut overrides the setting for one run: the report is made with it, tv3.cnf keeps its own.
TEST(BatchTest, SawCutOverridesTheSettingForOneRun) {
  TempWorkDir dir;
  WriteFile("tv3.cnf", "#FALSE#,#FALSE#,66,.05\r\n");
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  ASSERT_EQ(Batch({"job.pro"}).status, BatchReportWritten);
  EXPECT_NE(ReadFile("last.sol").find("\r\nSaw Cut        =>   0.05\r\n"), std::string::npos);

  const BatchRun cut = Batch({"job.pro", "--saw-cut", "0.3"});
  EXPECT_EQ(cut.status, BatchReportWritten);
  EXPECT_NE(cut.out.find("  6: 15"), std::string::npos);
  EXPECT_NE(ReadFile("last.sol").find("\r\nSaw Cut        =>   0.30\r\n"), std::string::npos);

  const BatchRun none = Batch({"job.pro", "--saw-cut", "0"});
  EXPECT_NE(none.out.find("  6: 11"), std::string::npos);
  EXPECT_EQ(ReadFile("last.sol").find("Saw Cut"), std::string::npos);
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66,.05\r\n");
}

TEST(BatchTest, RejectedEntriesExitWithOne) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n5,0.5\r\n");
  const BatchRun run = Batch({"job.pro"});
  EXPECT_EQ(run.status, BatchEntriesRejected);
  EXPECT_EQ(FirstLine(run.out), " Unacceptable Entry !.");
  EXPECT_NE(run.err.find("Unacceptable Entry"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("last.sol"));
}

TEST(BatchTest, UsageErrorsAndUnreadableFilesExitWithTwo) {
  TempWorkDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no file", {}},
      {"unknown option", {"job.pro", "--fast"}},
      {"bad method", {"job.pro", "--method", "C"}},
      {"missing reference text", {"job.pro", "--reference"}},
      {"missing saw cut", {"job.pro", "--saw-cut"}},
      {"saw cut too wide", {"job.pro", "--saw-cut", "1000"}},
      {"negative saw cut", {"job.pro", "--saw-cut", "-0.1"}},
      {"saw cut that is no number", {"job.pro", "--saw-cut", "thin"}},
      {"file that does not exist", {"missing.pro"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, BatchUsageOrUnreadable);
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(BatchTest, HelpExplainsTheOptions) {
  const BatchRun run = Batch({"--help"});
  EXPECT_EQ(run.status, BatchReportWritten);
  for (const char* word :
       {"--method", "--advanced", "--reference", "--saw-cut", "last.sol", "tv3.cnf"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace tresvane

namespace tresvane {
namespace {

// Every line of a report but the two that carry the date and time of the run.
std::string WithoutClockLines(const std::string& report) {
  std::string rest = report;
  for (int n = 0; n < 2; ++n) rest.erase(0, rest.find('\n') + 1);
  return rest;
}

TEST(BatchTest, OptimumFollowsTheGreedyFiguresAndLeavesTheReportAlone) {
  struct Row {
    const char* name;
    const char* file;
    std::vector<std::string> options;
    std::string tail;  // the last lines printed
  };
  const std::vector<Row> rows = {
      {"steel, Method A",
       "6,64.18\r\n12,123.29\r\n , \r\n4.76,4\r\n4.46,257\r\n2.03,9\r\n1.83,149\r\n",
       {},
       "Best possible: 16585.04\nThis schedule: 1908.46 (11.5 %) more\n"},
      {"aluminium, Method B",
       "6000,30.89\r\n6500,33.46\r\n7000,36.03\r\n , \r\n1089,14\r\n",
       {"--method", "B"},
       "Best possible: 18000\nThis schedule: 2000 (11.1 %) more\n"},
      {"the worked example is already the best",
       "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n",
       {},
       "  6: 11\nBest possible: 220.00\nThis schedule is the best possible.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempWorkDir dir;
    WriteFile("job.pro", row.file);
    std::vector<std::string> args = {"job.pro"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const BatchRun plain = Batch(args);
    const std::string plain_report = ReadFile("last.sol");
    args.push_back("--optimum");
    const BatchRun run = Batch(args);
    EXPECT_EQ(run.status, BatchReportWritten);
    EXPECT_EQ(run.err, "");
    ASSERT_GE(run.out.size(), row.tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - row.tail.size()), row.tail);
    // The greedy figures and report stay as they are without the option.
    EXPECT_EQ(run.out.substr(0, plain.out.size()), plain.out);
    EXPECT_EQ(WithoutClockLines(ReadFile("last.sol")), WithoutClockLines(plain_report));
  }
}

}  // namespace
}  // namespace tresvane
