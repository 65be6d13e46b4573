// The four assembly passes over the part files: column removal, date and time of a heading
// without the waste summary, grouping by standard row, and the joined "last.sol".

#include <string>
#include <vector>

#include "ReportFixture.h"

namespace tresvane::testing {
namespace {

// The heading of a one-column table without the waste summary, cut to 33 characters.
const std::vector<std::string> NarrowHeading = {
    "STANDARD LENGTHS    CUTTING DETAI",
    "----------------    -------------",
    "",
    "Length  Quantity    Num. x Length",
    "   (Price)(Total)                ",
    "----------------    -------------",
};

// That table's report: the heading, the groups, and the closing lines for the cost with its
// underline of equals signs.
std::vector<std::string> NarrowReport(std::vector<std::string> groups, const std::string& cost,
                                      std::size_t equals) {
  std::vector<std::string> lines = NarrowHeading;
  lines.insert(lines.end(), groups.begin(), groups.end());
  lines.push_back("----------------    -------------");
  lines.push_back("Method Used    => A              ");
  lines.push_back("Total  Cost    =>  " + std::string(14 - cost.size(), ' ') + cost);
  lines.push_back("----------------   " + std::string(14 - equals, ' ') + std::string(equals, '='));
  return lines;
}

TEST_F(ReportTest, WithoutWasteSummaryTheDateAndTimeEndAtTheTableEdge) {
  Standard(1, 6, 20);
  Cutting(1, 4.3f, 11);
  Cutting(2, 1.65f, 11);
  UseMethodA();
  State.TotalsA.Cost = 220;
  WriteReport({{.row = 1, .bars = 11, .waste = 0.05f, .pieces = {1, 1}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf({
                                      "STANDARD LENGTHS    CUTTING DETAILS 06-Apr-1999",
                                      "----------------    ---------------    08:16 PM",
                                      "",
                                      "Length  Quantity    Num. x Length              ",
                                      "   (Price)(Total)                              ",
                                      "----------------    ---------------------------",
                                      "      6       11       1 x    4.3    1 x   1.65",
                                      "   (20.00)(   11)",
                                      "----------------    ---------------------------",
                                      "Method Used    => A                            ",
                                      "Total  Cost    =>          220.00",
                                      "----------------           ======              ",
                                  }));
  EXPECT_EQ(State.WastedBars, 0);
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
}

// Every line uses one kind of piece: the table shrinks to one column, with no room for the date.
TEST_F(ReportTest, OneUsedColumnCutsTheTitleAndLeavesOutTheDate) {
  Standard(1, 6, 20);
  Cutting(1, 4.3f, 2);
  Cutting(2, 1.65f, 3);
  UseMethodA();
  State.TotalsA.Cost = 60;
  WriteReport({{.row = 1, .bars = 2, .waste = 1.7f, .pieces = {1, 0}},
               {.row = 1, .bars = 1, .waste = 1.05f, .pieces = {0, 3}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(
                                      {
                                          "      6        2       1 x    4.3",
                                          "      6        1       3 x   1.65",
                                          "   (20.00)(    3)",
                                      },
                                      "60.00", 5)));
}

// Three cutting rows, no line using more than two: the third column goes from every line but the
// reference note, which reaches the report whole although it is wider than the table.
TEST_F(ReportTest, UnusedColumnsGoAndTheReferenceNoteStaysWhole) {
  const std::string note =
      "Job 4711, hall B: U channel Aluminium, anodised, cut for the window frames of the second "
      "floor, deliver by Friday.";
  Standard(1, 6, 20);
  Cutting(1, 2.5f, 2);
  Cutting(2, 1.5f, 2);
  Cutting(3, 1, 2);
  UseMethodA();
  State.WasteSummaryOn = true;
  State.ReferenceOn = true;
  State.ReferenceText = note;
  State.TotalsA.Cost = 40;
  State.TotalsA.MaterialWaste = 2;
  State.TotalsA.MoneyWaste = 6.67;
  State.TotalsA.MaterialWastePercent = 16.67;
  State.TotalsA.MoneyWastePercent = 16.68;
  WriteReport({{.row = 1, .bars = 1, .waste = 0, .pieces = {2, 0, 1}},
               {.row = 1,
                .bars = 1,
                .waste = 2,
                .pieces = {0, 2, 1},
                .bar_money_waste = 6.67,
                .step_money_waste = 6.67}});
  EXPECT_EQ(ReadFile("last.sol"),
            CrLf({
                "STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY                 "
                "  06-Apr-1999",
                "----------------    ---------------                -------------                 "
                "     08:16 PM",
                "",
                "Length  Quantity    Num. x Length                  No.  Material     Total     M"
                "oney     Total",
                "   (Price)(Total)                                  [x]     Waste     Waste     W"
                "aste     Waste",
                "----------------    ---------------------------    -----------------------------"
                "--------------",
                "      6        1       2 x    2.5    1 x      1",
                "      6        1       2 x    1.5    1 x      1      1      2.00      2.00      6"
                ".67      6.67",
                "   (20.00)(    2)",
                "----------------    ---------------------------    -----------------------------"
                "--------------",
                "Method Used    => A                                  1                2.00      "
                "          6.67",
                "Total  Cost    =>           40.00",
                "----------------            =====                  Waste Material =16.67 %      "
                "Money =16.68 %",
                "",
                "Reference      =>   " + note,
            }));
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
}

TEST_F(ReportTest, AnUnusedLongestLengthLeavesABlankLineFirst) {
  Standard(1, 6, 20);
  Standard(2, 5.4f, 18);
  Cutting(1, 2.7f, 2);
  UseMethodA();
  State.TotalsA.Cost = 18;
  WriteReport({{.row = 2, .bars = 1, .waste = 0, .pieces = {2}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(
                                      {
                                          " ",
                                          "    5.4        1       2 x    2.7",
                                          "   (18.00)(    1)",
                                      },
                                      "18.00", 5)));
}

TEST_F(ReportTest, LinesOfOneLengthComeTogetherInStepOrder) {
  Standard(1, 6, 20);
  Standard(2, 5.4f, 18);
  Cutting(1, 3, 3);
  Cutting(2, 2.7f, 2);
  UseMethodA();
  State.TotalsA.Cost = 58;
  WriteReport({{.row = 1, .bars = 1, .waste = 0, .pieces = {2, 0}},
               {.row = 2, .bars = 1, .waste = 0, .pieces = {0, 2}},
               {.row = 1, .bars = 1, .waste = 3, .pieces = {1, 0}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(
                                      {
                                          "      6        1       2 x      3",
                                          "      6        1       1 x      3",
                                          "   (20.00)(    2)",
                                          " ",
                                          "    5.4        1       2 x    2.7",
                                          "   (18.00)(    1)",
                                      },
                                      "58.00", 5)));
}

// Two rows of the same length print alike; each line still lands once, in its own row's group.
TEST_F(ReportTest, EqualStandardLengthsEachGetTheirOwnGroup) {
  Standard(1, 6, 20);
  Standard(2, 6, 18);
  Standard(3, 4, 10);
  Cutting(1, 2, 18);
  UseMethodA();
  State.TotalsA.Cost = 126;
  WriteReport({{.row = 1, .bars = 3, .pieces = {3}},
               {.row = 2, .bars = 2, .pieces = {3}},
               {.row = 1, .bars = 1, .waste = 4, .pieces = {1}},
               {.row = 3, .bars = 1, .pieces = {2}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(
                                      {
                                          "      6        3       3 x      2",
                                          "      6        1       1 x      2",
                                          "   (20.00)(    4)",
                                          " ",
                                          "      6        2       3 x      2",
                                          "   (18.00)(    2)",
                                          " ",
                                          "      4        1       2 x      2",
                                          "   (10.00)(    1)",
                                      },
                                      "126.00", 6)));
}

// A pass that writes the better order of the Advanced search leaves the rows unsorted; the
// grouping sorts them and every line follows its row.
TEST_F(ReportTest, LinesFollowTheirRowsThroughTheSort) {
  Standard(1, 5.4f, 18);
  Standard(2, 6, 20);
  Standard(3, 6, 19);
  Cutting(1, 3, 6);
  UseMethodA();
  State.TotalsA.Cost = 76;
  WriteReport({{.row = 3, .bars = 2, .pieces = {2}},
               {.row = 1, .bars = 1, .waste = 2.4f, .pieces = {1}},
               {.row = 2, .bars = 1, .pieces = {1}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(
                                      {
                                          "      6        1       1 x      3",
                                          "   (20.00)(    1)",
                                          " ",
                                          "      6        2       2 x      3",
                                          "   (19.00)(    2)",
                                          " ",
                                          "    5.4        1       1 x      3",
                                          "   (18.00)(    1)",
                                      },
                                      "76.00", 5)));
  const std::vector<float> lengths = {State.StandardLengths(1).Length,
                                      State.StandardLengths(2).Length,
                                      State.StandardLengths(3).Length};
  EXPECT_EQ(lengths, (std::vector<float>{6, 6, 5.4f}));
  EXPECT_EQ(State.StandardLengths(1).Price, 20);
  EXPECT_EQ(State.StandardLengths(2).Price, 19);
}

// The assembly works from the lines the pass holds, never from what its part files read back: a
// first part rewritten behind its back changes nothing, and a cutting line that carries no step's
// row is a failure that is reported, not a line grouped by the length it prints.
TEST_F(ReportTest, TheAssemblyNeverReadsItsPartFilesBack) {
  Standard(1, 6, 20);
  Standard(2, 5.4f, 18);
  Cutting(1, 3, 5);
  UseMethodA();
  State.TotalsA.Cost = 58;
  const std::vector<ReportStep> steps = {{.row = 1, .bars = 1, .pieces = {2}},
                                         {.row = 2, .bars = 1, .pieces = {1}},
                                         {.row = 1, .bars = 1, .pieces = {1}}};
  WriteReport(steps);
  const std::string report = ReadFile("last.sol");
  ASSERT_EQ(ReportFailure(), "");

  for (const bool lost_row : {false, true}) {
    SCOPED_TRACE(lost_row ? "a line without its row" : "a part file rewritten");
    State.StandardLengths(1) = {.Length = 6, .Price = 20, .BarsToBuy = 2};
    State.StandardLengths(2) = {.Length = 5.4f, .Price = 18, .BarsToBuy = 1};
    WriteFile("last.sol", "previous\r\n");
    State.Pass = ReportPass{};
    ASSERT_TRUE(OpenReportFile());
    WriteReportHeader();
    for (const ReportStep& step : steps) {
      State.Selection = {.Row = static_cast<float>(step.row), .Waste = 0, .Bars = step.bars};
      State.BestPatterns(step.row).Pieces(1) = step.pieces[0];
      WriteCuttingLine();
    }
    WriteReportFooter();
    ASSERT_TRUE(CloseReportFile());
    WriteFile("tiny1.sol", "rewritten\r\n");
    if (lost_row) State.Pass.Lines[7].Row = 0;
    CompactReportColumns();
    SplitReport();
    GroupCuttingLines();
    JoinReport();
    if (lost_row) {
      EXPECT_EQ(ReportFailureMessage(),
                " Cannot write last.sol: its cutting lines do not match the steps !.");
      EXPECT_EQ(ReadFile("last.sol"), "previous\r\n");
      RemovePartFiles();
    } else {
      EXPECT_EQ(ReportFailure(), "");
      EXPECT_EQ(ReadFile("last.sol"), report);
    }
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
  }
}

}  // namespace
}  // namespace tresvane::testing
