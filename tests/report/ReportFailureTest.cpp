// A part file or "last.sol" that cannot be written: the failure names the file, the previous
// report stays byte for byte, and no part file is left behind.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ReportFixture.h"

namespace tresvane::testing {
namespace {

const std::string PreviousReport = "previous report\r\n  with its own lines \r\n";

class ReportFailureTest : public ReportTest {
 protected:
  ReportFailureTest() {
    Standard(1, 6, 20);
    Cutting(1, 3, 2);
    UseMethodA();
    State.WasteSummaryOn = true;
    State.TotalsA.Cost = 20;
  }
  void WriteOneStep() { WriteReport({{.row = 1, .bars = 1, .pieces = {2}}}); }
};

TEST_F(ReportFailureTest, AFileThatCannotBeWrittenLeavesThePreviousReport) {
  for (const char* blocked :
       {"tiny2.sol", "thead.sol", "tiny3.sol", "tfoot.sol", "tiny4.sol", "last.sol"}) {
    SCOPED_TRACE(blocked);
    std::filesystem::remove_all("last.sol");
    if (std::string(blocked) != "last.sol") WriteFile("last.sol", PreviousReport);
    // A folder standing under the file's name cannot be replaced by a file.
    std::filesystem::create_directory(blocked);

    WriteOneStep();

    EXPECT_EQ(ReportFailure(), blocked);
    std::vector<std::string> expected_files = {"last.sol"};
    if (std::string(blocked) != "last.sol") {
      EXPECT_EQ(ReadFile("last.sol"), PreviousReport);
      expected_files.push_back(blocked);
      std::sort(expected_files.begin(), expected_files.end());
    }
    EXPECT_EQ(FilesLeft(), expected_files);
    std::filesystem::remove(blocked);
  }
}

TEST_F(ReportFailureTest, AFirstPartThatCannotBeCreatedStopsEveryPass) {
  Standard(2, 7, 25);
  WriteFile("last.sol", PreviousReport);
  std::filesystem::create_directory("tiny1.sol");
  ClearReportFailure();

  EXPECT_FALSE(OpenReportFile());
  EXPECT_EQ(ReportFailure(), "tiny1.sol");
  // The driver stops here; the other calls would do no harm either, and the pieces still count.
  WriteReportHeader();
  State.Selection = {.Row = 1, .Waste = 0, .Bars = 1};
  State.BestPatterns(1).Pieces(1) = 2;
  WriteCuttingLine();
  WriteReportFooter();
  EXPECT_FALSE(CloseReportFile());
  CompactReportColumns();
  SplitReport();
  GroupCuttingLines();
  JoinReport();

  EXPECT_EQ(State.TotalPieces, 2);
  EXPECT_EQ(State.StandardLengths(1).Length, 7);
  EXPECT_EQ(ReportFailure(), "tiny1.sol");
  EXPECT_EQ(ReadFile("last.sol"), PreviousReport);
  EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"last.sol", "tiny1.sol"}));
}

// A part file is a scratch file: whatever stands under its name and is not a regular file is
// refused and named with the reason, the pass never waits on a pipe, and nothing is written
// through a link to the file it points at.
TEST_F(ReportFailureTest, WhatIsNotARegularFileUnderAPartNameIsRefused) {
  struct Case {
    const char* name;
    const char* part;
    std::function<void(const char*)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"pipe as the first part", "tiny1.sol", [](const char* f) { mkfifo(f, 0644); },
       "it is not a regular file"},
      {"pipe as a later part", "tiny3.sol", [](const char* f) { mkfifo(f, 0644); },
       "it is not a regular file"},
      {"link as the first part", "tiny1.sol",
       [](const char* f) { std::filesystem::create_symlink("kept.txt", f); },
       "it is a symbolic link"},
      {"link as a later part", "tfoot.sol",
       [](const char* f) { std::filesystem::create_symlink("kept.txt", f); },
       "it is a symbolic link"},
      {"folder as a later part", "thead.sol",
       [](const char* f) { std::filesystem::create_directory(f); }, "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::filesystem::remove_all(entry.path());
    }
    WriteFile("last.sol", PreviousReport);
    WriteFile("kept.txt", "the user's own\n");
    c.make(c.part);

    WriteOneStep();

    EXPECT_EQ(ReportFailureMessage(),
              std::string(" Cannot write ") + c.part + ": " + c.reason + " !.");
    EXPECT_EQ(ReadFile("last.sol"), PreviousReport);
    EXPECT_EQ(ReadFile("kept.txt"), "the user's own\n");
    EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"kept.txt", "last.sol", c.part}));
  }
}

TEST_F(ReportFailureTest, TheNextPassWritesTheReportAgain) {
  std::filesystem::create_directory("tiny3.sol");
  WriteOneStep();
  ASSERT_EQ(ReportFailure(), "tiny3.sol");
  std::filesystem::remove("tiny3.sol");

  WriteOneStep();
  EXPECT_EQ(ReportFailure(), "");
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], "      6        1       2 x      3");
}

TEST(ReportFailureRecord, KeepsTheFirstFileNoted) {
  ClearReportFailure();
  EXPECT_EQ(ReportFailure(), "");
  NoteReportFailure("tiny2.sol");
  NoteReportFailure("last.sol");
  EXPECT_EQ(ReportFailure(), "tiny2.sol");
  ClearReportFailure();
  EXPECT_EQ(ReportFailure(), "");
}

}  // namespace
}  // namespace tresvane::testing
