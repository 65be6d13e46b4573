// The lines of the report as they reach "last.sol": heading, cutting, group and closing lines,
// priced and unpriced, with and without the waste summary.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ReportFixture.h"

namespace tresvane::testing {
namespace {

// One standard length 6 at 20, cutting lengths 4.3 and 1.65, 11 pieces each; one step of 11 bars.
class WorkedExampleTest : public ReportTest {
 protected:
  // The solver does not run here, so the totals are worked out by hand and must agree with the
  // step below. Eleven bars at 20 cost 220; each bar leaves 6 - 4.3 - 1.65 = 0.05, which makes
  // 0.55 in all and 0.83 % of the 66 bought. In money the offcut is 0.05 / 6 x 20, printed as
  // 0.17, times 11 is 1.87, or 0.85 % of 220.
  WorkedExampleTest() {
    Standard(1, 6, 20);
    // The rows have to be set in rising order, because each call stores its own index as the row
    // count.
    Cutting(1, 4.3f, 11);
    Cutting(2, 1.65f, 11);
    UseMethodA();
    // With the waste summary on and every price known, the report takes its widest form. With two
    // piece columns its rules are 94 characters long, and each piece column after the first
    // accounts for 14 of them.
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
    // Only the first two cutting rows get a piece. The rest of the array is zero, and the fixture
    // copies all of it into the pattern, so no count from an earlier step can survive.
    WriteReport({{.row = 1,
                  .bars = 11,
                  .waste = 0.05f,
                  .pieces = {1, 1},
                  .bar_money_waste = 0.17,
                  .step_money_waste = 1.87}});
  }
};

// The file is compared as one string, so trailing blanks and line ends count as much as the
// figures do.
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
  // These counters are filled while the report is written. Eleven bars of two pieces give 22
  // pieces, the line uses two piece columns, and all 11 bars leave an offcut, which is also the 11
  // in the "[x]" column.
  EXPECT_EQ(State.TotalPieces, 22);
  EXPECT_EQ(State.MaxLineColumns, 2);
  EXPECT_EQ(State.WastedBars, 11);
  EXPECT_EQ(ReportFailure(), "");
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
}

// The note takes two lines at the end, a blank one and the label, so the report has 14 lines where
// one without a note has 12. An empty text still prints both, and the blanks after the arrow stay.
TEST_F(WorkedExampleTest, AnEmptyReferenceNoteLeavesTheLabelAlone) {
  State.ReferenceText = "";
  WriteTheStep();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "Reference      =>   ");
}

// Method A is set up here only with every price known, while Method B occurs both ways. Without
// prices the money columns, the price under each length and the total cost are left out.
enum class Pricing { MethodA, MethodBPriced, MethodBUnpriced };

// Whole reports of several shapes, each set up as a pass leaves the state.
TEST_F(ReportTest, WholeReportsOfEachShape) {
  // One report from input to output. The first four groups of fields become the problem and its
  // settings, the totals stand in for the solver's result, and the steps are passed to WriteReport
  // in the order given, which need not be the order of the printed lines.
  struct Row {
    const char* name;
    std::vector<StandardLength> standards;  // length and price of rows 1, 2, ...
    std::vector<CuttingLength> cuts;        // length and quantity
    Pricing pricing;
    bool advanced, waste_summary;
    SolutionTotals totals;
    std::vector<ReportStep> steps;
    std::vector<std::string> report;
  };
  // The percentages follow from the steps. In the unpriced case two bars of 6 are bought and 1 is
  // wasted, so 1 / 12 gives 8.33 %. In the priced case an offcut of 1 from a bar of 6 at 20 is
  // worth 3.33; that is 9.51 % of the cost of 35, and 1 / 11 of the length is 9.09 %. Its steps
  // come as row 2, then row 1, yet the report lists row 1 first: the lines are grouped by standard
  // length, with a line holding one blank between groups.
  const std::vector<Row> rows = {
      // The first step has no offcut and so no waste figures; the second uses one column of two.
      {"unpriced: only the material figures",
       {{6, 0}},
       {{2.5f, 4}, {0.5f, 2}},
       Pricing::MethodBUnpriced,
       false,
       true,
       {.MaterialWaste = 1, .MaterialWastePercent = 8.33},
       {{.row = 1, .bars = 1, .waste = 0, .pieces = {2, 2}},
        {.row = 1, .bars = 1, .waste = 1, .pieces = {2, 0}}},
       {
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
       }},
      {"Method B with every price and the Advanced search: the money columns",
       {{6, 20}, {5, 15}},
       {{2.5f, 4}},
       Pricing::MethodBPriced,
       true,
       true,
       {.MaterialWaste = 1,
        .Cost = 35,
        .MoneyWaste = 3.33,
        .MoneyWastePercent = 9.51,
        .MaterialWastePercent = 9.09},
       {{.row = 2, .bars = 1, .waste = 0, .pieces = {2}},
        {.row = 1,
         .bars = 1,
         .waste = 1,
         .pieces = {2},
         .bar_money_waste = 3.33,
         .step_money_waste = 3.33}},
       {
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
       }},
      // Lengths of eight characters and a bar count of six digits are printed whole, and the
      // columns stay where they are.
      {"long numbers printed whole",
       {{12345.67f, 0}},
       {{12345.67f, 99999}, {12000, 99999}, {11000, 99999}, {10000, 99999}},
       Pricing::MethodBUnpriced,
       false,
       false,
       {},
       {{.row = 1, .bars = 99999, .pieces = {1, 0, 0, 0}},
        {.row = 1, .bars = 99999, .pieces = {0, 1, 0, 0}},
        {.row = 1, .bars = 99999, .pieces = {0, 0, 1, 0}},
        {.row = 1, .bars = 99999, .pieces = {0, 0, 0, 1}}},
       {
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
       }},
      // Without a cutting row there are no piece columns: the blank runs that would come out
      // negative count as none, and the report is still complete.
      {"no cutting row",
       {{6, 20}},
       {},
       Pricing::MethodA,
       false,
       true,
       {},
       {},
       {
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
       }},
  };
  // All rows share one working directory, so each report also has to replace the one the row
  // before it left.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh state keeps lengths, counts and flags of the row before from showing up in this one,
    // for example the two standard rows of the priced case in the shorter cases after it.
    State = ProblemState{};
    // The table counts from 0 and the state's rows from 1. Going upwards leaves StandardCount at
    // the last row with a length above zero.
    for (std::size_t k = 0; k < row.standards.size(); ++k) {
      Standard(static_cast<int>(k) + 1, row.standards[k].Length, row.standards[k].Price);
    }
    // With no cuts the loop body never runs, and CuttingCount keeps the value of the fresh state.
    for (std::size_t i = 0; i < row.cuts.size(); ++i) {
      Cutting(static_cast<int>(i) + 1, row.cuts[i].Length, row.cuts[i].Quantity);
    }
    // The method has to be set before the totals are stored, because Totals() picks TotalsA or
    // TotalsB by UseMethodA.
    if (row.pricing == Pricing::MethodA) {
      UseMethodA();
    } else {
      UseMethodB(row.pricing == Pricing::MethodBPriced);
    }
    State.Advanced = row.advanced;
    State.WasteSummaryOn = row.waste_summary;
    // This replaces the whole record, and figures a row does not name take their defaults. The two
    // per-step money figures are set again by WriteReport for each step, so the table gives them
    // with the steps.
    Totals() = row.totals;
    WriteReport(row.steps);
    // CrLf joins the expected lines into the file's form, so a line missing at the end fails as
    // well as a wrong one.
    EXPECT_EQ(ReadFile("last.sol"), CrLf(row.report));
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"last.sol"});
  }
}

// The first letter is the method and a second A stands for the Advanced search, so "AA" and "BA"
// are the two advanced labels. The blanks after a one-letter label keep its width equal to that of
// a two-letter one.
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
    // A price of 0 goes with the unpriced case, so that the row agrees with the flag passed to
    // UseMethodB below.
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
    // The count is 12 with and without prices: an unpriced report keeps a blank line where the
    // total cost would be. That is why the label is at index 9 in every case.
    ASSERT_EQ(lines.size(), 12u);
    // With one piece column and no waste summary a line is 33 characters wide: 16 for the standard
    // lengths, 4 blanks and 13 for the cuts. The label takes 21 of them and the rest are blanks.
    EXPECT_EQ(lines[9], Pad(row.label, 33));
  }
}

// Equals signs as wide as the printed cost from 1 on; below 1 one fewer.
TEST_F(ReportTest, CostUnderlineFitsTheCost) {
  // Cost and underline both end at column 33, so only the start of the underline moves. For 220.00
  // that is six signs under six characters; for 0.07 it is three signs under four.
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
    // The cost is set directly and need not match the single bar of 20 that is cut. Only its
    // printed width matters here.
    State.TotalsA.Cost = row.cost;
    WriteReport({{.row = 1, .bars = 1, .pieces = {2}}});
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines("last.sol", lines));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], row.cost_line);
    EXPECT_EQ(lines[11], row.underline);
  }
}

// A piece count that fills its field after another piece column is printed whole after one
// blank, and the rest of its line stands one column further right; the first column, which
// follows three blanks, and counts with room to spare print as they always did. A third cutting
// row that no line uses is taken out of every line.
TEST_F(ReportTest, PieceCountsNeverRunIntoTheColumnBefore) {
  // The expected line is the cutting line alone, at index 6 after the six heading lines.
  struct Row {
    const char* name;
    float standard;
    CuttingLength first, second;
    std::array<std::int32_t, MaxCuttingLengths> pieces;
    float waste;
    const char* line;
  };
  // The offcuts are the true remainders of the patterns. In the first case 12000 - 3000.5 - 11999
  // x 0.75 = 0.25, and in the second 60000 - 50000.19 - 99999 x 0.01 = 8999.82. One bar is cut
  // each time, so the material waste and its total are the same figure.
  const Row rows[] = {
      {"a count filling its field after a length",
       12000,
       {3000.5f, 1},
       {0.75f, 11999},
       {1, 11999},
       0.25f,
       "  12000        1       1 x 3000.5 11999 x    .75      1      0.25      0.25"},
      {"after a length of eight characters",
       60000,
       {50000.19f, 1},
       {0.01f, 99999},
       {1, 99999},
       8999.82f,
       "  60000        1      1 x50000.19 99999 x    .01      1   8999.82   8999.82"},
      {"a count with room to spare",
       12000,
       {3000.5f, 1},
       {0.75f, 9999},
       {1, 9999},
       1500.25f,
       "  12000        1       1 x 3000.5 9999 x    .75      1   1500.25   1500.25"},
      {"a count filling the first column",
       99999.9f,
       {9.99f, 10000},
       {0.75f, 1},
       {10000, 0},
       99.9f,
       "99999.9        1   10000 x   9.99      1     99.90     99.90"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    State = ProblemState{};
    Standard(1, row.standard);
    Cutting(1, row.first.Length, row.first.Quantity);
    Cutting(2, row.second.Length, row.second.Quantity);
    // This row gives the lines a third piece column that stays empty. In the last case the second
    // column is empty too, so only one is left in the expected line.
    Cutting(3, 0.5f, 1);
    // Without prices the waste summary ends after the material figures, which keeps the expected
    // lines short.
    UseMethodB(false);
    State.WasteSummaryOn = true;
    WriteReport({{.row = 1, .bars = 1, .waste = row.waste, .pieces = row.pieces}});
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines("last.sol", lines));
    // Index 6 is read next, so the test must stop here if the report came out shorter.
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[6], row.line);
  }
}

// A figure too wide for its field is printed whole rather than losing its first digit.
TEST_F(ReportTest, AWastePercentOfAHundredIsPrintedWhole) {
  // The smallest piece, 0.01, from a bar of 99999.9 leaves 99999.89, which is almost the whole
  // bar. The share of 99.99999 % stays below a hundred but rounds to 100.00 at two decimals.
  Standard(1, 99999.9f);
  Cutting(1, 0.01f, 1);
  UseMethodB(false);
  State.WasteSummaryOn = true;
  // UseMethodB makes the report read TotalsB, so the figures have to go there and not into
  // TotalsA.
  State.TotalsB.MaterialWaste = 99999.89;
  State.TotalsB.MaterialWastePercent = 99.99999;
  WriteReport({{.row = 1, .bars = 1, .waste = 99999.89f, .pieces = {1}}});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], "99999.9        1       1 x    .01      1  99999.89  99999.89");
  // A share such as 8.33 has a blank after the equals sign. The six characters of 100.00 take that
  // blank and make the line one character longer.
  EXPECT_EQ(lines[11], "----------------                     Waste Material =100.00 %");
}

}  // namespace
}  // namespace tresvane::testing
