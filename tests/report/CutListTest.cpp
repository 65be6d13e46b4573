// The operator's cut list: the order the bars and their pieces are cut in, the bar as a line, the
// spreadsheet of it and the texts of its labels.

#include <gtest/gtest.h>

#include "JobFixture.h"
#include "model/PlanAsJob.h"
#include "report/CutList.h"
#include "report/CutListCsv.h"
#include "report/CutOrder.h"
#include "report/IsolatedName.h"
#include "report/LabelTexts.h"

namespace tresvane {
namespace {

using testing::SmallJob;
using testing::SmallSteps;

// Builds a job whose part rows are named P1, P2 and so on, in the order of the lengths, each with
// a quantity of 99. The one stock row is a bar of 1000 with no limit on how many are used, so a
// table case need only give lengths and steps.
Job JobOfLengths(std::vector<double> lengths) {
  Job job;
  job.stock = {{1000, 1.0, std::nullopt, "Bar"}};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    job.parts.push_back({lengths[i], 99, "P" + std::to_string(i + 1)});
  }
  return job;
}

// One plan and the working order expected of it. Pieces are given as a count per part row, while
// the order lists part row indices piece by piece: with lengths 300, 500, 100, the counts {1, 2,
// 1} become {1, 1, 0, 2}.
struct OrderCase {
  const char* name;
  std::vector<double> lengths;                   // of the part rows
  std::vector<std::vector<std::int32_t>> steps;  // pieces of one bar of each step
  // Each entry is the step's index in the plan, then the part rows of one of its bars in cutting
  // order.
  std::vector<OrderedStep> order;
  // How often the stop is set to a new length along the whole order; equal lengths in a row count
  // once, also across the border of two groups.
  std::int64_t settings;
  // The same count when the steps stay in the plan's order and each bar is cut longest first.
  std::int64_t plan_order_settings;
};

// The working order may move groups and may turn a bar to shortest first, as long as equal lengths
// meet. With 300, 300, 100, then three of 300, then 700, 300, the plan's order sets 300, 100, 300,
// 700, 300, which is five settings. Turning the first and last bars gives 100, 300, 700, which is
// three.
TEST(CutOrderTest, KeepsTheStopWhereItStands) {
  const std::vector<OrderCase> table = {
      {"longest first within a bar", {300, 500, 100}, {{1, 2, 1}}, {{0, {1, 1, 0, 2}}}, 3, 3},
      {"equal lengths of two rows stand together, in row order",
       {500, 300, 500},
       {{1, 1, 1}},
       {{0, {0, 2, 1}}},
       2,
       2},
      {"a group ends with the length the next starts with",
       {800, 400, 900},
       {{1, 1, 0}, {0, 1, 1}},
       {{0, {0, 1}}, {1, {1, 2}}},
       3,
       4},
      {"a later group moves up to keep the setting",
       {800, 600, 200},
       {{1, 0, 0}, {0, 1, 0}, {1, 0, 2}},
       {{0, {0}}, {2, {0, 2, 2}}, {1, {1}}},
       3,
       4},
      {"a group of one length passes the setting on",
       {700, 300, 100},
       {{0, 2, 1}, {0, 3, 0}, {1, 1, 0}},
       {{0, {2, 1, 1}}, {1, {1, 1, 1}}, {2, {1, 0}}},
       3,
       5},
      {"a later group heads the chain when that links more",
       {500, 300},
       {{1, 1}, {0, 2}, {1, 0}},
       {{1, {1, 1}}, {0, {1, 0}}, {2, {0}}},
       2,
       3},
      {"nothing to carry over keeps the plan's order",
       {300, 200},
       {{2, 0}, {0, 3}},
       {{0, {0, 0}}, {1, {1, 1, 1}}},
       2,
       2},
  };
  for (const OrderCase& row : table) {
    SCOPED_TRACE(row.name);
    const Job job = JobOfLengths(row.lengths);
    std::vector<JobStep> steps;
    // Each step stands for 2 bars of stock row 0, yet the expected settings count a step's pattern
    // once: the first case is 3 for 500, 300, 100, not 6.
    for (const auto& pieces : row.steps) steps.push_back({0, 2, pieces});
    const JobPlan plan = PlanOfSteps(job, steps);
    const std::vector<OrderedStep> order = WorkingOrder(job, plan);
    EXPECT_EQ(order, row.order);
    EXPECT_EQ(StopSettings(job, order), row.settings);
    EXPECT_EQ(StopSettings(job, PlanOrder(job, plan)), row.plan_order_settings);
    // The finished cut list has to carry the same two counts as the functions called directly
    // above.
    const CutList list = CutListOf(job, plan);
    EXPECT_EQ(list.stop_settings, row.settings);
    EXPECT_EQ(list.plan_order_settings, row.plan_order_settings);
  }
}

// A bar of 6000 trimmed 10 at each end, saw cut 3: a transom and two mullions leave 1793, kept.
Job WindowJob() {
  Job job;
  job.name = "Windows";
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {{6000, 30.89, std::nullopt, "6 m bar"}};
  // The mullion's row comes first but the transom is cut first, being longer. The quantities are
  // those of 11 bars with two mullions and one transom each.
  job.parts = {{1089, 22, "Mullion W3"}, {2000, 11, "Transom"}};
  return job;
}

TEST(CutListTest, OneBarInALine) {
  struct Case {
    const char* name;
    Job job;
    JobStep step;
    std::string line;
    std::int32_t cuts;
  };
  // 5 + 3.5 + 3.5 fills the bar of 12 exactly, so no cut follows the last piece and the line ends
  // without an offcut.
  Job unnamed;
  unnamed.stock = {{12, 10.0, std::nullopt, ""}};
  unnamed.parts = {{5, 1, ""}, {3.5, 2, ""}};
  const std::vector<Case> table = {
      {"trims, saw cuts and a remnant",
       WindowJob(),
       {0, 11, {2, 1}},
       "0 \u2013 10 trim \u00b7 10 \u2013 2010 Transom \u00b7 cut at 2013 \u00b7 2013 \u2013 3102 "
       "Mullion W3 \u00b7 cut at 3105 \u00b7 3105 \u2013 4194 Mullion W3 \u00b7 cut at 4197 "
       "\u00b7 offcut 1793 (remnant)",
       4},
      {"no names, no saw cut, the last piece at the bar's end",
       unnamed,
       {0, 1, {1, 2}},
       "0 \u2013 5 piece 5 \u00b7 cut at 5 \u00b7 5 \u2013 8.5 piece 3.5 \u00b7 cut at 8.5 "
       "\u00b7 8.5 \u2013 12 piece 3.5",
       2},
  };
  for (const Case& row : table) {
    SCOPED_TRACE(row.name);
    const CutList list = CutListOf(row.job, PlanOfSteps(row.job, {row.step}));
    ASSERT_EQ(list.groups.size(), 1U);
    EXPECT_EQ(BarCutLine(row.job, list.groups[0]), row.line);
    // With trims the count is one more than the three cuts the line names; the bar without trims
    // has just the two it names.
    EXPECT_EQ(list.groups[0].cuts, row.cuts);
    // A group's cuts are those of one bar and the list's are those of all its bars: 4 on each of
    // 11 bars make 44.
    EXPECT_EQ(list.cuts, static_cast<std::int64_t>(row.cuts) * row.step.bars);
  }
}

// An offcut is kept from the minimum remnant up: a bar of 1000 cut once at 400 leaves 600.
TEST(CutListTest, TheOffcutIsKeptFromTheMinimumUp) {
  // The first three minimums lie a hundredth below, at and a hundredth above the offcut. A minimum
  // of 0 means that nothing is kept, not that everything is.
  for (const auto& [minimum, kept] : std::vector<std::pair<double, bool>>{
           {599.99, true}, {600, true}, {600.01, false}, {0, false}}) {
    SCOPED_TRACE(minimum);
    Job job = JobOfLengths({400});
    job.min_offcut = minimum;
    const CutList list = CutListOf(job, PlanOfSteps(job, {{0, 1, {1}}}));
    ASSERT_EQ(list.groups.size(), 1U);
    // The cut list holds lengths in whole hundredths, so 600 is 60000.
    EXPECT_EQ(list.groups[0].offcut, 60000);
    EXPECT_EQ(list.groups[0].remnant, kept);
    // The piece has its label either way; only a kept offcut adds a second one.
    EXPECT_EQ(LabelTextsOf(job, list, "").size(), kept ? 2U : 1U);
  }
}

// Groups are numbered in working order, not in the plan's: the plan's third step becomes G2
// because it starts with the 300 that G1 ends with. Bars cut alike share their rows, so G3 says 2
// bars once. An offcut starts a saw cut past the last piece and ends before the trim: 909 + 2 =
// 911 to 1000 - 5 = 995.
TEST(CutListTest, SpreadsheetOfTheSmallJob) {
  Job job = SmallJob();
  // The comma makes the cell need quotes, and the quotes inside it are doubled.
  job.stock[1].name = "Offcut, \"short\"";
  const CutList list = CutListOf(job, PlanOfSteps(job, SmallSteps()));
  EXPECT_EQ(CutListCsv(job, list),
            "group,stock name,stock length,bars,piece,part name,length,start,end\r\n"
            "G1,Bar,1000,1,1,Rail,300,5,305\r\n"
            "G1,Bar,1000,1,2,Rail,300,307,607\r\n"
            "G1,Bar,1000,1,3,Rail,300,609,909\r\n"
            "G1,Bar,1000,1,scrap,,84,911,995\r\n"
            "G2,\"Offcut, \"\"short\"\"\",600,1,1,Rail,300,5,305\r\n"
            "G2,\"Offcut, \"\"short\"\"\",600,1,2,Peg,100,307,407\r\n"
            "G2,\"Offcut, \"\"short\"\"\",600,1,remnant,,186,409,595\r\n"
            "G3,Bar,1000,2,1,250,250,5,255\r\n"
            "G3,Bar,1000,2,remnant,,738,257,995\r\n");
}

// Without trims or a saw cut the offcut runs to the bar's end; a bar cut to its end has none.
TEST(CutListTest, SpreadsheetOffcutsReachTheBarsEnd) {
  Job job;
  job.method = Method::B;
  job.stock = {{1000, std::nullopt, std::nullopt, "Bar"}};
  job.parts = {{400, 2, "Rail"}, {500, 2, "Post"}};
  // The first bar leaves 1000 - 800 = 200, and the second is used up by two pieces of 500, so G2
  // has no offcut row.
  const CutList list = CutListOf(job, PlanOfSteps(job, {{0, 1, {2, 0}}, {0, 1, {0, 2}}}));
  EXPECT_EQ(CutListCsv(job, list),
            "group,stock name,stock length,bars,piece,part name,length,start,end\r\n"
            "G1,Bar,1000,1,1,Rail,400,0,400\r\n"
            "G1,Bar,1000,1,2,Rail,400,400,800\r\n"
            "G1,Bar,1000,1,scrap,,200,800,1000\r\n"
            "G2,Bar,1000,1,1,Post,500,0,500\r\n"
            "G2,Bar,1000,1,2,Post,500,500,1000\r\n");
}

// A name a spreadsheet would run as a formula stays text; numbers and other names are as they are.
TEST(CutListTest, SpreadsheetNamesAreNeverFormulas) {
  // Pairs of a name and its cell as written. An apostrophe goes in front only when the first
  // character is one of =, +, -, @, tab or carriage return, so "Rail = top" is unchanged and
  // "Rail, top" is merely quoted.
  const struct {
    const char* name;
    const char* cell;
  } table[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "\"'+1\""},
      {"-45 mitre", "\"'-45 mitre\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tTab", "\"'\tTab\""},
      {"\rCR", "\"'\rCR\""},
      {"=a,b", "\"'=a,b\""},
      {"Rail = top", "Rail = top"},
      {"Rail, top", "\"Rail, top\""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Job job;
    job.method = Method::B;
    job.stock = {{1000, std::nullopt, std::nullopt, row.name}};
    // The piece is as long as the bar, which leaves a single row to compare, with the name in both
    // the stock and the part column.
    job.parts = {{1000, 1, row.name}};
    const CutList list = CutListOf(job, PlanOfSteps(job, {{0, 1, {1}}}));
    EXPECT_EQ(CutListCsv(job, list),
              "group,stock name,stock length,bars,piece,part name,length,start,end\r\n"
              "G1," +
                  std::string(row.cell) + ",1000,1,1," + row.cell + ",1000,0,1000\r\n");
  }
}

// Labels follow the cut list bar by bar, with a bar's remnant after its pieces; the scrap of G1
// gets none. A part's count runs on across groups, so the rail in G2 is 4/4. The unnamed part
// shows its length in place of a name, without a "Length" line or a row number.
TEST(CutListTest, ALabelForEachPieceAndEachRemnant) {
  const Job job = SmallJob();
  const CutList list = CutListOf(job, PlanOfSteps(job, SmallSteps()));
  using K = LabelText::Kind;
  // Only remnant labels bear the date, as their last line.
  const std::string date = "04-Jan-2027";
  // The printed lines hold names in isolated form, while the text for the code holds them plain.
  const std::string rail = IsolatedName("Rail"), peg = IsolatedName("Peg"),
                    rack = IsolatedName("Rack test");
  const std::vector<LabelText> expected = {
      {K::Piece,
       {rail, "Length 300", "G1 \u00b7 bar 1 of 1", "1/4", rack},
       "Rack test\nRail\n300\nG1 bar 1/1",
       "row 1"},
      {K::Piece,
       {rail, "Length 300", "G1 \u00b7 bar 1 of 1", "2/4", rack},
       "Rack test\nRail\n300\nG1 bar 1/1",
       "row 1"},
      {K::Piece,
       {rail, "Length 300", "G1 \u00b7 bar 1 of 1", "3/4", rack},
       "Rack test\nRail\n300\nG1 bar 1/1",
       "row 1"},
      {K::Piece,
       {rail, "Length 300", "G2 \u00b7 bar 1 of 1", "4/4", rack},
       "Rack test\nRail\n300\nG2 bar 1/1",
       "row 1"},
      {K::Piece,
       {peg, "Length 100", "G2 \u00b7 bar 1 of 1", "1/1", rack},
       "Rack test\nPeg\n100\nG2 bar 1/1",
       "row 3"},
      {K::Remnant,
       {"Remnant", "Length 186", "Stock " + IsolatedName("Offcut") + " (600)", rack, date},
       "Rack test\nRemnant\n186\nG2 bar 1/1",
       ""},
      {K::Piece,
       {"250", "G3 \u00b7 bar 1 of 2", "1/2", rack},
       "Rack test\n250\n250\nG3 bar 1/2",
       ""},
      {K::Remnant,
       {"Remnant", "Length 738", "Stock " + IsolatedName("Bar") + " (1000)", rack, date},
       "Rack test\nRemnant\n738\nG3 bar 1/2",
       ""},
      {K::Piece,
       {"250", "G3 \u00b7 bar 2 of 2", "2/2", rack},
       "Rack test\n250\n250\nG3 bar 2/2",
       ""},
      {K::Remnant,
       {"Remnant", "Length 738", "Stock " + IsolatedName("Bar") + " (1000)", rack, date},
       "Rack test\nRemnant\n738\nG3 bar 2/2",
       ""},
  };
  EXPECT_EQ(LabelTextsOf(job, list, date), expected);
}

// The code holds each name cut to a few bytes, at a whole character, so that it stays small.
TEST(CutListTest, ACodeHoldsNamesCutShort) {
  // A shortened name ends in an ellipsis of 3 bytes, which counts towards the limit: 29 letters
  // and the ellipsis make 32 bytes.
  Job job = SmallJob();
  job.name = std::string(31, 'j') + "\u20ac";          // 34 bytes
  job.parts[0].name = std::string(40, 'x');            // 40 bytes
  job.parts[2].name = std::string(MaxCodedName, 'p');  // just fits
  const CutList list = CutListOf(job, PlanOfSteps(job, SmallSteps()));
  const std::vector<LabelText> labels = LabelTextsOf(job, list, "");
  // The fifth label is the peg's, after three rails of G1 and the rail of G2.
  ASSERT_GE(labels.size(), 5U);
  const std::string job_cut = std::string(29, 'j') + "\u2026";
  EXPECT_EQ(labels[0].code, job_cut + "\n" + std::string(29, 'x') + "\u2026\n300\nG1 bar 1/1");
  EXPECT_EQ(labels[4].code, job_cut + "\n" + job.parts[2].name + "\n100\nG2 bar 1/1");
  // Cutting after 29 bytes would split the first euro sign, so the name falls back to its 28
  // letters. The list made before this change still serves, as the label takes the job's name from
  // the job passed with it.
  job.name = std::string(28, 'j') + "\u20ac\u20ac";  // 34 bytes, a character across the cut
  EXPECT_EQ(LabelTextsOf(job, list, "")[0].code.substr(0, 32), std::string(28, 'j') + "\u2026\n");
}

// The main window's problems have no names: lengths stand in, a stock row's once.
TEST(CutListTest, LengthsStandInForNames) {
  Problem problem;
  problem.stock = {{6.5f, 0.f}};
  problem.cuts = {{1.65f, 3}};
  const Job job = JobOfProblem(problem, Method::B);
  Job kept = job;
  // 6.5 less three pieces of 1.65 leaves 1.55, which needs a minimum no larger than that to get a
  // remnant label.
  kept.min_offcut = 1;
  const CutList list = CutListOf(kept, PlanOfSteps(kept, {{0, 1, {3}}}));
  const std::vector<LabelText> labels = LabelTextsOf(kept, list, "");
  ASSERT_EQ(labels.size(), 4U);
  EXPECT_EQ(labels[0].lines, (std::vector<std::string>{"1.65", "G1 \u00b7 bar 1 of 1", "1/3"}));
  EXPECT_EQ(labels[3].lines, (std::vector<std::string>{"Remnant", "Length 1.55", "Stock 6.5"}));
  EXPECT_EQ(PartLabel(job, 0), "1.65");
  EXPECT_EQ(StockLabel(job, 0), "6.5");
}

// Hundredths are written without trailing zeros or a bare decimal point, but keep a zero after the
// point where it counts, as in 0.05.
TEST(CutListTest, LengthsAsWritten) {
  for (const auto& [hundredths, text] : std::vector<std::pair<std::int64_t, std::string>>{
           {0, "0"}, {5, "0.05"}, {50, "0.5"}, {109900, "1099"}, {10, "0.1"}, {-250, "-2.5"}}) {
    EXPECT_EQ(CutLength(hundredths), text);
  }
}

}  // namespace
}  // namespace tresvane
