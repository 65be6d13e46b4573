// The command-line solver, run in a fresh working directory as a script would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "FakePorts.h"
#include "app/Batch.h"
#include "model/Ports.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

using testing::Batch;
using testing::BatchRun;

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

  // A problem file's saw cut is rounded to hundredths, as tv3.cnf's is.
  EXPECT_EQ(Batch({"job.pro", "--saw-cut", "0.304"}).out, cut.out);
  EXPECT_NE(ReadFile("last.sol").find("\r\nSaw Cut        =>   0.30\r\n"), std::string::npos);

  const BatchRun none = Batch({"job.pro", "--saw-cut", "0"});
  EXPECT_NE(none.out.find("  6: 11"), std::string::npos);
  EXPECT_EQ(ReadFile("last.sol").find("Saw Cut"), std::string::npos);
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66,.05\r\n");
}

// The figures are those of the plan: a waste wider than its field in the main window is printed
// whole, not from the digits the field keeps.
TEST(BatchTest, FiguresAreThePlansWhateverTheirWidth) {
  TempWorkDir dir;
  WriteFile("job.pro", "99999.9,0\r\n , \r\n50000.01,99999\r\n");
  const BatchRun run = Batch({"job.pro", "--method", "B"});
  EXPECT_EQ(run.status, BatchReportWritten);
  EXPECT_EQ(run.out,
            " Done !.\nMethod B\nMaterial waste: 4999939000.11 (50 %)\nBars to buy:\n"
            "  99999.9: 99999\n");
}

// A report that cannot be written is told once, on standard error.
TEST(BatchTest, ReportThatCannotBeWrittenExitsWithThree) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  std::filesystem::create_directory("last.sol");
  const BatchRun run = Batch({"job.pro"});
  EXPECT_EQ(run.status, BatchReportNotWritten);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("last.sol"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// A refusal is told once, on standard error, with the row of the file it is about; standard
// output stays empty, so a script reading the figures finds none.
TEST(BatchTest, RejectedEntriesExitWithOneAndNameTheRow) {
  struct Row {
    const char* name;
    const char* file;
    std::string err;
  };
  const Row rows[] = {
      {"length without a quantity", "6,20\r\n , \r\n4.3,11\r\n5,0.5\r\n",
       "tresvane-batch: Unacceptable Entry !. job.pro: cutting row 2 (5, 0)\n"},
      {"quantity over the limit", "6,20\r\n , \r\n4.3,100000\r\n",
       "tresvane-batch: Unacceptable Entry !. job.pro: cutting row 1 (4.3, 100000)\n"},
      {"piece longer than every bar", "6,20\r\n5,10\r\n , \r\n4.3,11\r\n7.5,3\r\n",
       "tresvane-batch: This length exceeds the longest standard length !. job.pro: cutting row 2 "
       "(7.5, 3)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempWorkDir dir;
    WriteFile("job.pro", row.file);
    const BatchRun run = Batch({"job.pro"});
    EXPECT_EQ(run.status, BatchEntriesRejected);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
    EXPECT_FALSE(std::filesystem::exists("last.sol"));
  }
}

// Each bad command line gets the reason of its own, then the usage; nothing is solved or printed
// on standard output. An option is never taken as the value of the one before it.
TEST(BatchTest, EachBadArgumentIsNamed) {
  TempWorkDir dir;
  WriteFile("job.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  std::filesystem::create_directories("jobs/folder.pro");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string reason;  // the first line of standard error
  };
  const Case cases[] = {
      {"no file", {}, "tresvane-batch: no problem file given"},
      {"only options", {"--optimum"}, "tresvane-batch: no problem file given"},
      {"two files",
       {"job.pro", "other.pro"},
       "tresvane-batch: one problem file at a time: 'job.pro' and 'other.pro' were given"},
      {"unknown option", {"job.pro", "--fast"}, "tresvane-batch: unknown option '--fast'"},
      {"unknown short option", {"job.pro", "-x"}, "tresvane-batch: unknown option '-x'"},
      {"bad method",
       {"job.pro", "--method", "C"},
       "tresvane-batch: --method needs A or B, not 'C'"},
      {"bad method after =",
       {"job.pro", "--method=a"},
       "tresvane-batch: --method needs A or B, not 'a'"},
      {"missing method", {"job.pro", "--method"}, "tresvane-batch: --method needs A or B"},
      {"option where the method goes",
       {"job.pro", "--method", "--advanced"},
       "tresvane-batch: --method needs A or B"},
      {"missing reference text",
       {"job.pro", "--reference"},
       "tresvane-batch: --reference needs a text"},
      {"missing saw cut",
       {"job.pro", "--saw-cut"},
       "tresvane-batch: --saw-cut needs a length from 0 to 999.99"},
      {"saw cut too wide",
       {"job.pro", "--saw-cut", "1000"},
       "tresvane-batch: --saw-cut needs a length from 0 to 999.99, not '1000'"},
      {"negative saw cut",
       {"job.pro", "--saw-cut", "-0.1"},
       "tresvane-batch: --saw-cut needs a length from 0 to 999.99, not '-0.1'"},
      {"saw cut that is no number",
       {"job.pro", "--saw-cut=thin"},
       "tresvane-batch: --saw-cut needs a length from 0 to 999.99, not 'thin'"},
      {"option where the JSON file goes",
       {"job.pro", "--json", "--optimum"},
       "tresvane-batch: --json needs a file name"},
      {"JSON at the end", {"job.pro", "--json"}, "tresvane-batch: --json needs a file name"},
      {"empty JSON name", {"job.pro", "--json="}, "tresvane-batch: --json needs a file name"},
      {"JSON twice",
       {"job.pro", "--json", "a.json", "--json=b.json"},
       "tresvane-batch: --json is given twice"},
      {"flag with a value",
       {"job.pro", "--optimum=yes"},
       "tresvane-batch: --optimum takes no value"},
      {"file that does not exist", {"missing.pro"}, "tresvane-batch: Cannot read missing.pro !."},
      {"folder, named as given",
       {"jobs/folder.pro"},
       "tresvane-batch: Cannot read jobs/folder.pro: it is a folder !."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, BatchUsageOrUnreadable);
    EXPECT_EQ(FirstLine(run.err), c.reason);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("last.sol"));
    EXPECT_FALSE(std::filesystem::exists("--optimum"));
  }
}

// "--opt=value" reads as "--opt value"; a value that is a negative number is not an option.
TEST(BatchTest, ValuesAfterAnEqualsSign) {
  TempWorkDir dir;
  WriteFile("job.csv", "10,0\r\n5,0\r\n8,0\r\n,\r\n2,5\r\n1.5,8\r\n4.3,7\r\n");
  const BatchRun spaced = Batch({"job.csv", "--method", "B", "--saw-cut", "0.05", "--json", "a"});
  const std::string a = ReadFile("a");
  const BatchRun joined = Batch({"job.csv", "--method=B", "--saw-cut=0.05", "--json=b"});
  EXPECT_EQ(joined.status, BatchReportWritten);
  EXPECT_EQ(joined.out, spaced.out);
  EXPECT_EQ(ReadFile("b"), a);
  EXPECT_NE(a.find("\"saw_cut\": 0.05"), std::string::npos);
  EXPECT_EQ(Batch({"job.csv", "--reference", "-12"}).status, BatchReportWritten);
}

TEST(BatchTest, HelpExplainsTheOptions) {
  const BatchRun run = Batch({"--help"});
  EXPECT_EQ(run.status, BatchHelpShown);
  EXPECT_EQ(run.err, "");
  for (const char* word : {"--method", "--advanced", "--reference", "--saw-cut", "last.sol",
                           "tv3.cnf", "offcut", "--json=OUT.json"}) {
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
