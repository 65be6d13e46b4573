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

// One-column tables (every line cuts one kind of piece), so the title is cut and there is no
// room for the date: how the cutting lines are grouped by standard row.
TEST_F(ReportTest, CuttingLinesAreGroupedByStandardRowLongestFirst) {
  struct Row {
    const char* name;
    std::vector<StandardLength> standards;  // length and price of rows 1, 2, ...
    std::vector<CuttingLength> cuts;        // length and quantity
    double cost;
    std::vector<ReportStep> steps;
    std::vector<std::string> groups;
    const char* cost_text;
    std::size_t equals;
  };
  const std::vector<Row> rows = {
      {"one length, two kinds of piece on separate lines",
       {{6, 20}},
       {{4.3f, 2}, {1.65f, 3}},
       60,
       {{.row = 1, .bars = 2, .waste = 1.7f, .pieces = {1, 0}},
        {.row = 1, .bars = 1, .waste = 1.05f, .pieces = {0, 3}}},
       {"      6        2       1 x    4.3", "      6        1       3 x   1.65",
        "   (20.00)(    3)"},
       "60.00",
       5},
      {"an unused longest length leaves a blank line first",
       {{6, 20}, {5.4f, 18}},
       {{2.7f, 2}},
       18,
       {{.row = 2, .bars = 1, .waste = 0, .pieces = {2}}},
       {" ", "    5.4        1       2 x    2.7", "   (18.00)(    1)"},
       "18.00",
       5},
      {"lines of one length come together in step order",
       {{6, 20}, {5.4f, 18}},
       {{3, 3}, {2.7f, 2}},
       58,
       {{.row = 1, .bars = 1, .waste = 0, .pieces = {2, 0}},
        {.row = 2, .bars = 1, .waste = 0, .pieces = {0, 2}},
        {.row = 1, .bars = 1, .waste = 3, .pieces = {1, 0}}},
       {"      6        1       2 x      3", "      6        1       1 x      3",
        "   (20.00)(    2)", " ", "    5.4        1       2 x    2.7", "   (18.00)(    1)"},
       "58.00",
       5},
      // Two rows of the same length print alike; each line still lands once, in its own group.
      {"equal standard lengths each get their own group",
       {{6, 20}, {6, 18}, {4, 10}},
       {{2, 18}},
       126,
       {{.row = 1, .bars = 3, .pieces = {3}},
        {.row = 2, .bars = 2, .pieces = {3}},
        {.row = 1, .bars = 1, .waste = 4, .pieces = {1}},
        {.row = 3, .bars = 1, .pieces = {2}}},
       {"      6        3       3 x      2", "      6        1       1 x      2",
        "   (20.00)(    4)", " ", "      6        2       3 x      2", "   (18.00)(    2)", " ",
        "      4        1       2 x      2", "   (10.00)(    1)"},
       "126.00",
       6},
      // The better order of the Advanced search leaves the rows unsorted; the grouping sorts
      // them and every line follows its row.
      {"lines follow their rows through the sort",
       {{5.4f, 18}, {6, 20}, {6, 19}},
       {{3, 6}},
       76,
       {{.row = 3, .bars = 2, .pieces = {2}},
        {.row = 1, .bars = 1, .waste = 2.4f, .pieces = {1}},
        {.row = 2, .bars = 1, .pieces = {1}}},
       {"      6        1       1 x      3", "   (20.00)(    1)", " ",
        "      6        2       2 x      3", "   (19.00)(    2)", " ",
        "    5.4        1       1 x      3", "   (18.00)(    1)"},
       "76.00",
       5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    State = ProblemState{};
    for (std::size_t k = 0; k < row.standards.size(); ++k) {
      Standard(static_cast<int>(k) + 1, row.standards[k].Length, row.standards[k].Price);
    }
    for (std::size_t i = 0; i < row.cuts.size(); ++i) {
      Cutting(static_cast<int>(i) + 1, row.cuts[i].Length, row.cuts[i].Quantity);
    }
    UseMethodA();
    State.TotalsA.Cost = row.cost;
    WriteReport(row.steps);
    EXPECT_EQ(ReadFile("last.sol"), CrLf(NarrowReport(row.groups, row.cost_text, row.equals)));
  }
  // The rows stay sorted longest first, prices with them.
  const std::vector<StandardLength> sorted = {State.StandardLengths(1), State.StandardLengths(2),
                                              State.StandardLengths(3)};
  EXPECT_EQ(sorted[0].Length, 6);
  EXPECT_EQ(sorted[0].Price, 20);
  EXPECT_EQ(sorted[1].Length, 6);
  EXPECT_EQ(sorted[1].Price, 19);
  EXPECT_EQ(sorted[2].Length, 5.4f);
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
