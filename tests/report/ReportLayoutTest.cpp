// The lines of the report as they reach "last.sol": heading, cutting, group and closing lines,
// priced and unpriced, with and without the waste summary.

#include <string>
#include <vector>

#include "ReportFixture.h"

namespace tresvane::testing {
namespace {

// One standard length 6 at 20, cutting lengths 4.3 and 1.65, 11 pieces each; one step of 11 bars.
class WorkedExampleTest : public ReportTest {
 protected:
  WorkedExampleTest() {
    Standard(1, 6, 20);
    Cutting(1, 4.3f, 11);
    Cutting(2, 1.65f, 11);
    UseMethodA();
    State.WasteSummaryOn = true;
    State.ReferenceOn = true;
    State.ReferenceText = "U channel Aluminium.";
    State.TotalsA.Cost = 220;
    State.TotalsA.MaterialWaste = 0.55;
    State.TotalsA.MoneyWaste = 1.87;
    State.TotalsA.MaterialWastePercent = 0.83;
    State.TotalsA.MoneyWastePercent = 0.85;
  }
  void WriteTheStep() {
    WriteReport({{.row = 1,
                  .bars = 11,
                  .waste = 0.05f,
                  .pieces = {1, 1},
                  .bar_money_waste = 0.17,
                  .step_money_waste = 1.87}});
  }
};

TEST_F(WorkedExampleTest, WritesTheWholeReportAndNoPartFileRemains) {
  WriteTheStep();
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
                "      6       11       1 x    4.3    1 x   1.65     11      0.05      0.55      0"
                ".17      1.87",
                "   (20.00)(   11)",
                "----------------    ---------------------------    -----------------------------"
                "--------------",
                "Method Used    => A                                 11                0.55      "
                "          1.87",
                "Total  Cost    =>          220.00",
                "----------------           ======                  Waste Material = 0.83 %      "
                "Money = 0.85 %",
                "",
                "Reference      =>   U channel Aluminium.",
            }));
  EXPECT_EQ(State.TotalPieces, 22);
  EXPECT_EQ(State.MaxLineColumns, 2);
  EXPECT_EQ(State.WastedBars, 11);
  EXPECT_EQ(ReportFailure(), "");
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
}

TEST_F(WorkedExampleTest, AnEmptyReferenceNoteLeavesTheLabelAlone) {
  State.ReferenceText = "";
  WriteTheStep();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "Reference      =>   ");
}

TEST_F(ReportTest, UnpricedReportCarriesOnlyTheMaterialFigures) {
  Standard(1, 6);
  Cutting(1, 2.5f, 4);
  Cutting(2, 0.5f, 2);
  UseMethodB(false);
  State.WasteSummaryOn = true;
  State.TotalsB.MaterialWaste = 1;
  State.TotalsB.MaterialWastePercent = 8.33;
  // The first step has no offcut and so no waste figures; the second uses one column of two.
  WriteReport({{.row = 1, .bars = 1, .waste = 0, .pieces = {2, 2}},
               {.row = 1, .bars = 1, .waste = 1, .pieces = {2, 0}}});
  EXPECT_EQ(ReadFile("last.sol"),
            CrLf({
                "STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY    06-Apr",
                "----------------    ---------------                -------------     20:16",
                "",
                "Length  Quantity    Num. x Length                  No.  Material     Total",
                "          (Total)                                  [x]     Waste     Waste",
                "----------------    ---------------------------    -----------------------",
                "      6        1       2 x    2.5    2 x     .5",
                "      6        1       2 x    2.5                    1      1.00      1.00",
                "          (    2)",
                "----------------    ---------------------------    -----------------------",
                "Method Used    => B                                  1                1.00",
                "                                 ",
                "----------------                                   Waste Material = 8.33 %",
            }));
  EXPECT_EQ(State.WastedBars, 1);
}

TEST_F(ReportTest, MethodBWithAllPricesAndAdvancedPrintsTheMoneyColumns) {
  Standard(1, 6, 20);
  Standard(2, 5, 15);
  Cutting(1, 2.5f, 4);
  UseMethodB(true);
  State.Advanced = true;
  State.WasteSummaryOn = true;
  State.TotalsB.Cost = 35;
  State.TotalsB.MaterialWaste = 1;
  State.TotalsB.MoneyWaste = 3.33;
  State.TotalsB.MaterialWastePercent = 9.09;
  State.TotalsB.MoneyWastePercent = 9.51;
  WriteReport({{.row = 2, .bars = 1, .waste = 0, .pieces = {2}},
               {.row = 1,
                .bars = 1,
                .waste = 1,
                .pieces = {2},
                .bar_money_waste = 3.33,
                .step_money_waste = 3.33}});
  EXPECT_EQ(ReadFile("last.sol"),
            CrLf({
                "STANDARD LENGTHS    CUTTING DETAILS  WASTE SUMMARY                   06-Apr-1999",
                "----------------    ---------------  -------------                      08:16 PM",
                "",
                "Length  Quantity    Num. x Length    No.  Material     Total     Money     Total",
                "   (Price)(Total)                    [x]     Waste     Waste     Waste     Waste",
                "----------------    -------------    -------------------------------------------",
                "      6        1       2 x    2.5      1      1.00      1.00      3.33      3.33",
                "   (20.00)(    1)",
                " ",
                "      5        1       2 x    2.5",
                "   (15.00)(    1)",
                "----------------    -------------    -------------------------------------------",
                "Method Used    => BA                   1                1.00                3.33",
                "Total  Cost    =>           35.00",
                "----------------            =====    Waste Material = 9.09 %      Money = 9.51 %",
            }));
}

TEST_F(ReportTest, MethodLabelFollowsMethodAndAdvancedSearch) {
  struct Row {
    const char* name;
    bool method_a;
    bool all_priced;
    bool advanced;
    const char* label;
  };
  const Row rows[] = {
      {"Method A", true, true, false, "Method Used    => A  "},
      {"Method A, Advanced", true, true, true, "Method Used    => AA "},
      {"Method B", false, false, false, "Method Used    => B  "},
      {"Method B, Advanced", false, true, true, "Method Used    => BA "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    State = ProblemState{};
    Standard(1, 6, row.all_priced ? 20 : 0);
    Cutting(1, 3, 2);
    if (row.method_a) {
      UseMethodA();
    } else {
      UseMethodB(row.all_priced);
    }
    State.Advanced = row.advanced;
    WriteReport({{.row = 1, .bars = 1, .pieces = {2}}});
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines("last.sol", lines));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[9], Pad(row.label, 33));
  }
}

// Equals signs as wide as the printed cost from 1 on; below 1 one fewer.
TEST_F(ReportTest, CostUnderlineFitsTheCost) {
  struct Row {
    double cost;
    const char* cost_line;
    const char* underline;
  };
  const Row rows[] = {
      {220, "Total  Cost    =>          220.00", "----------------           ======"},
      {37.5, "Total  Cost    =>           37.50", "----------------            ====="},
      {12.34, "Total  Cost    =>           12.34", "----------------            ====="},
      {0.07, "Total  Cost    =>            0.07", "----------------              ==="},
      {1234567.8, "Total  Cost    =>      1234567.80", "----------------       =========="},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cost);
    State = ProblemState{};
    Standard(1, 6, 20);
    Cutting(1, 3, 2);
    UseMethodA();
    State.TotalsA.Cost = row.cost;
    WriteReport({{.row = 1, .bars = 1, .pieces = {2}}});
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines("last.sol", lines));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], row.cost_line);
    EXPECT_EQ(lines[11], row.underline);
  }
}

// Lengths of eight characters and a bar count of six digits are printed whole, and the columns
// stay where they are.
TEST_F(ReportTest, LongNumbersArePrintedWhole) {
  Standard(1, 12345.67f);
  Cutting(1, 12345.67f, 99999);
  Cutting(2, 12000, 99999);
  Cutting(3, 11000, 99999);
  Cutting(4, 10000, 99999);
  UseMethodB(false);
  WriteReport({{.row = 1, .bars = 99999, .pieces = {1, 0, 0, 0}},
               {.row = 1, .bars = 99999, .pieces = {0, 1, 0, 0}},
               {.row = 1, .bars = 99999, .pieces = {0, 0, 1, 0}},
               {.row = 1, .bars = 99999, .pieces = {0, 0, 0, 1}}});
  EXPECT_EQ(ReadFile("last.sol"), CrLf({
                                      "STANDARD LENGTHS    CUTTING DETAI",
                                      "----------------    -------------",
                                      "",
                                      "Length  Quantity    Num. x Length",
                                      "          (Total)                ",
                                      "----------------    -------------",
                                      "12345.67   99999      1 x12345.67",
                                      "12345.67   99999       1 x  12000",
                                      "12345.67   99999       1 x  11000",
                                      "12345.67   99999       1 x  10000",
                                      "          (399996)",
                                      "----------------    -------------",
                                      "Method Used    => B              ",
                                      "                                 ",
                                      "----------------                 ",
                                  }));
}

// A figure too wide for its field is printed whole rather than losing its first digit.
TEST_F(ReportTest, AWastePercentOfAHundredIsPrintedWhole) {
  Standard(1, 99999.9f);
  Cutting(1, 0.01f, 1);
  UseMethodB(false);
  State.WasteSummaryOn = true;
  State.TotalsB.MaterialWaste = 99999.89;
  State.TotalsB.MaterialWastePercent = 99.99999;
  WriteReport({{.row = 1, .bars = 1, .waste = 99999.89f, .pieces = {1}}});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], "99999.9        1       1 x    .01      1  99999.89  99999.89");
  EXPECT_EQ(lines[11], "----------------                     Waste Material =100.00 %");
}

// With standard lengths but no cutting length there is no step; the table keeps one empty piece
// column so that its columns still line up.
// Without a cutting row there are no piece columns: the blank runs that would come out negative
// count as none, and the report is still complete.
TEST_F(ReportTest, NoCuttingRowStillGivesAReport) {
  Standard(1, 6, 20);
  UseMethodA();
  State.WasteSummaryOn = true;
  WriteReport({});
  EXPECT_EQ(ReadFile("last.sol"),
            CrLf({
                "STANDARD LENGTHS    CUTTING DETAILS WASTE SUMMARY                   06-Apr-1999",
                "----------------    --------------- -------------                      08:16 PM",
                "",
                "Length  Quantity    Num. x Length    No.  Material     Total     Money     Total",
                "   (Price)(Total)      [x]     Waste     Waste     Waste     Waste",
                "----------------    -------------    -------------------------------------------",
                "----------------    -------------    -------------------------------------------",
                "Method Used    => A        0                0.00                0.00",
                "Total  Cost    =>            0.00",
                "----------------             ====    Waste Material = 0.00 %      Money = 0.00 %",
            }));
  EXPECT_EQ(State.TotalPieces, 0);
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
}

}  // namespace
}  // namespace tresvane::testing
