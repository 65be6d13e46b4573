// The cutting list window's tables without a view: what each cell accepts, the job the cells
// make, the totals while typing, lines pasted from a spreadsheet, and the model with its undo.

#include <gtest/gtest.h>

#include <QColor>
#include <QUndoStack>
#include <string>

#include "ui/cutting_list/JobCells.h"
#include "ui/cutting_list/JobPaste.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"

namespace tresvane::testing {
namespace {

// Checks the cutting list's text functions and its table model by calling them directly, without
// opening a window. Cells are strings in column order: name, length, price and number on hand for
// stock; name, length and quantity for parts. Typed text is first brought to a decimal point, then
// checked cell by cell, then made into a Job or a running total; pasted text is split into rows of
// the same kind of strings. One test drives the model through an undo stack, and the last ones
// check the sentences made from search progress and finished plans. Messages are compared as whole
// strings, so a change of wording fails here.
TEST(JobCells, EachCellSaysWhatIsWrongWithIt) {
  struct Case {
    const char* name;
    JobTable table;
    JobColumn column;
    std::string text;
    Method method;
    std::string problem;  // empty: valid
  };
  // What an empty cell means depends on its column: a length or quantity is required, an empty
  // number on hand means no limit, and an empty price is refused only under Method A. With two
  // decimals allowed, 0 and 100000 are the nearest values outside 0.01 to 99999.99, so both edges
  // of the range are pinned from each side.
  const Case cases[] = {
      {"a length", JobTable::Parts, JobColumn::Length, "1089.5", Method::A, ""},
      {"a decimal comma", JobTable::Parts, JobColumn::Length, "1089,5", Method::A,
       "\"1089,5\" has a decimal comma; write 1089.5"},
      {"no length", JobTable::Parts, JobColumn::Length, "", Method::A, "a length is needed"},
      {"text for a length", JobTable::Stock, JobColumn::Length, "six", Method::A,
       "\"six\" is not a number"},
      {"just under the shortest length", JobTable::Parts, JobColumn::Length, "0", Method::A,
       "the length is 0; it must be 0.01 to 99999.99"},
      {"the shortest length", JobTable::Parts, JobColumn::Length, "0.01", Method::A, ""},
      {"the longest length", JobTable::Parts, JobColumn::Length, "99999.99", Method::A, ""},
      {"just over the longest length", JobTable::Parts, JobColumn::Length, "100000", Method::A,
       "the length is 100000; it must be 0.01 to 99999.99"},
      {"three decimals", JobTable::Parts, JobColumn::Length, "12.345", Method::A,
       "the length has more than two decimals"},
      {"no quantity", JobTable::Parts, JobColumn::Quantity, "", Method::A, "a quantity is needed"},
      {"a quantity of 0", JobTable::Parts, JobColumn::Quantity, "0", Method::A,
       "the quantity is 0; it must be 1 to 999999"},
      {"half a piece", JobTable::Parts, JobColumn::Quantity, "2.5", Method::A,
       "\"2.5\" is not a whole number"},
      {"no price under Method A", JobTable::Stock, JobColumn::Price, "", Method::A,
       "Method A needs a price on every stock row"},
      {"no price under Method B", JobTable::Stock, JobColumn::Price, "", Method::B, ""},
      {"a price of 0", JobTable::Stock, JobColumn::Price, "0", Method::A, ""},
      {"none on hand", JobTable::Stock, JobColumn::OnHand, "0", Method::A, ""},
      {"as many as needed", JobTable::Stock, JobColumn::OnHand, "", Method::A, ""},
      {"minus one on hand", JobTable::Stock, JobColumn::OnHand, "-1", Method::A,
       "the number on hand is -1; it must be 0 to 999999"},
      {"any name", JobTable::Parts, JobColumn::Name, "Mullion, W3 \"left\"", Method::A, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellProblem(c.table, c.column, c.text, c.method), c.problem);
  }
}

TEST(JobCells, FaultsNameTheTableRowAndColumnAndSkipBlankRows) {
  // The stock row lacks the price that Method A needs, which gives one fault. The blank parts row
  // gives none but still counts in the numbering, so the row after it is reported as row 3, with
  // two faults in column order.
  const std::vector<CellRow> stock = {{"6 m", "6000", "", ""}};
  const std::vector<CellRow> parts = {{"A", "1200", "4"}, {"", "", ""}, {"B", "1089,5", ""}};
  const std::vector<CellFault> faults = CellFaults(stock, parts, Method::A);
  // The size must be asserted, not just expected: the lines below index into the vector.
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].message, "Stock row 1, Price: Method A needs a price on every stock row");
  EXPECT_EQ(faults[1].message, "Parts row 3, Length: \"1089,5\" has a decimal comma; write 1089.5");
  EXPECT_EQ(faults[2].message, "Parts row 3, Quantity: a quantity is needed");
  // The message counts rows from 1 for the user, while the fields count from 0 for the table: "row
  // 3" is row 2, and Length is column 1 because Name is column 0.
  EXPECT_EQ(faults[1].table, JobTable::Parts);
  EXPECT_EQ(faults[1].row, 2);
  EXPECT_EQ(faults[1].column, 1);
  // The same unpriced stock row passes under Method B, and a parts list without rows is not a cell
  // fault.
  EXPECT_TRUE(CellFaults(stock, {}, Method::B).empty());
}

TEST(JobCells, TheJobOfTheCellsAndBack) {
  Job settings;
  settings.name = "Order";
  settings.saw_cut = 3;
  // A price keeps the two decimals of money.
  const std::vector<CellRow> stock = {{"6 m", "6000", "38.20", ""}, {"Rack", "3200", "0.00", "6"}};
  const std::vector<CellRow> parts = {{"", "", ""}, {"Head", "1240", "8"}, {"", "611", "24"}};
  std::vector<int> stock_rows, part_rows;
  // The blank first parts row is left out of the job, so job parts 0 and 1 come from cell rows 1
  // and 2. The row vectors record this, which lets a job row be traced back to the cells it came
  // from.
  const Job job = JobOfCells(settings, stock, parts, &stock_rows, &part_rows);
  // Starting from a copy of the settings makes the comparison also prove that the name and saw cut
  // are carried into the job unchanged.
  Job expected = settings;
  // An empty number on hand becomes nullopt, which is different from 0. The price "0.00" stays a
  // real price of zero.
  expected.stock = {{6000, Money(38.2), std::nullopt, "6 m"}, {3200, Money(0), 6, "Rack"}};
  expected.parts = {{1240, 8, "Head"}, {611, 24, ""}};
  EXPECT_EQ(job, expected);
  EXPECT_EQ(part_rows, (std::vector<int>{1, 2}));
  EXPECT_EQ(StockCells(job), stock);
  // The way back cannot restore the blank row, since the job never held it; only the two filled
  // rows are expected.
  EXPECT_EQ(PartCells(job), (std::vector<CellRow>{parts[1], parts[2]}));
}

// Under a comma-decimal locale the cells are typed and shown with a comma and kept with a point;
// under any locale a price shows two decimals.
TEST(JobCells, TheUsersDecimalSeparator) {
  struct Case {
    const char* name;
    JobColumn column;
    std::string typed;
    char separator;
    std::string kept;
    std::string shown;
  };
  // A single comma is turned into a point only in a number column and only when the comma is the
  // user's separator. Under a point locale "1089,5" is kept as typed, so the cell check can still
  // report it. Text that is no number, such as "1,2,3", passes through both steps unchanged.
  const Case cases[] = {
      {"a comma under a comma locale", JobColumn::Length, "1089,5", ',', "1089.5", "1089,5"},
      {"a point under a comma locale", JobColumn::Length, "1089.5", ',', "1089.5", "1089,5"},
      {"a comma under a point locale", JobColumn::Length, "1089,5", '.', "1089,5", "1089,5"},
      {"a price", JobColumn::Price, "38,2", ',', "38.2", "38,20"},
      {"a price under a point locale", JobColumn::Price, "38.2", '.', "38.2", "38.20"},
      {"a name keeps its comma", JobColumn::Name, "Sash, 1,5", ',', "Sash, 1,5", "Sash, 1,5"},
      {"not a number", JobColumn::Length, "1,2,3", ',', "1,2,3", "1,2,3"},
      {"a whole count", JobColumn::Quantity, "12", ',', "12", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = CellOfTyped(c.column, c.typed, c.separator);
    EXPECT_EQ(kept, c.kept);
    // The shown text is made from the kept text, not the typed one, as in the table: "38,2" is
    // kept as "38.2" and shown as "38,20".
    EXPECT_EQ(ShownCell(c.column, kept, c.separator), c.shown);
  }
}

// The fewest bars by length alone: longest usable bars first, as far as those on hand go.
TEST(JobCells, TheTotalsWhileTyping) {
  Job settings;
  settings.saw_cut = 10;
  settings.trim = {5, 5};
  struct Case {
    const char* name;
    std::vector<CellRow> stock;
    std::vector<CellRow> parts;
    std::string text;
  };
  // Each piece needs its length plus a saw cut, except that the last in a bar needs no cut, so one
  // cut is added back to the usable length. When the single 6000 bar is used up, 18000 − 6000 =
  // 12000 is left for bars of 3000 − 10 + 10, which makes 4 more and 5 in all. This is a lower
  // bound: a 3000 bar really holds just one such piece. If the bars on hand cannot reach the
  // needed length, no bar count is given.
  const Case cases[] = {
      {"one unlimited row",
       {{"", "6000", "1", ""}},
       {{"", "1990", "9"}},
       // 9 × (1990 + 10) in bars of 6000 − 10 + 10: three bars hold exactly 18000.
       "9 pieces · total length 17910 · at least 3 bars by length"},
      {"the longer bars run out",
       {{"", "6000", "1", "1"}, {"", "3000", "1", ""}},
       {{"", "1990", "9"}},
       "9 pieces · total length 17910 · at least 5 bars by length"},
      {"too few bars on hand",
       {{"", "6000", "1", "1"}},
       {{"", "1990", "9"}},
       "9 pieces · total length 17910"},
      {"a faulty part row does not count",
       {{"", "6000", "1", ""}},
       {{"", "1990", "9"}, {"", "1,5", "3"}},
       "9 pieces · total length 17910 · at least 3 bars by length"},
      {"a faulty stock row: no bars",
       {{"", "6000", "1", "x"}},
       {{"", "1990", "1"}},
       "1 piece · total length 1990"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The total length is that of the pieces alone, 9 × 1990 = 17910, without saw cuts.
    EXPECT_EQ(PreviewText(PreviewTotals(settings, c.stock, c.parts)), c.text);
  }
}

// Makes a title line and 30 rows with the columns in another order than the table's and with CRLF
// line ends. Row 30 reads "30", "Part 30", "430.5".
std::string ThirtyRowsWithTitles() {
  std::string text = "Quantity\tName\tLength\r\n";
  for (int i = 1; i <= 30; ++i) {
    text += std::to_string(i) + "\tPart " + std::to_string(i) + "\t" + std::to_string(400 + i) +
            ".5\r\n";
  }
  return text;
}

TEST(JobPaste, ATitleLineMapsTheColumnsInAnyOrder) {
  const PastedRows pasted = ReadPastedRows(ThirtyRowsWithTitles(), JobTable::Parts, 1);
  ASSERT_TRUE(pasted.ok) << pasted.message;
  // Entry i is the table column that field i goes to: Quantity is 2, Name is 0, Length is 1. The
  // titles decide this, so the current column 1 passed above has no effect. The rows keep the
  // pasted field order.
  EXPECT_EQ(pasted.columns, (std::vector<int>{2, 0, 1}));
  ASSERT_EQ(pasted.rows.size(), 30u);
  EXPECT_EQ(pasted.rows[29], (std::vector<std::string>{"30", "Part 30", "430.5"}));
  // In the stock table a quantity is the bars on hand.
  const PastedRows stock =
      ReadPastedRows("length,price,quantity\n6000,38.4,12\n", JobTable::Stock, 0);
  ASSERT_TRUE(stock.ok) << stock.message;
  EXPECT_EQ(stock.columns, (std::vector<int>{1, 2, 3}));
}

// A Material column, wherever it stands, names each row's material and fills no column.
TEST(JobPaste, AMaterialColumnNamesTheMaterialOfEachRow) {
  const PastedRows pasted =
      ReadPastedRows("Length\tMaterial (profile)\tQty\n900\tFrame 70\t2\n1200,5\tSteel 30x20\t\n",
                     JobTable::Parts, 1);
  ASSERT_TRUE(pasted.ok) << pasted.message;
  // The material field is taken out of both the columns and the rows, so their indexes still
  // match. The materials run parallel to the rows, one for each. An empty quantity stays as an
  // empty field, since a missing value is left for the cell check.
  EXPECT_EQ(pasted.columns, (std::vector<int>{1, 2}));
  EXPECT_EQ(pasted.materials, (std::vector<std::string>{"Frame 70", "Steel 30x20"}));
  EXPECT_EQ(pasted.rows, (std::vector<std::vector<std::string>>{{"900", "2"}, {"1200.5", ""}}));
  // Without one, no row has a material.
  EXPECT_TRUE(ReadPastedRows("Length\n900\n", JobTable::Parts, 0).materials.empty());
}

// The titles a sheet is written with, in any case, units after them; a line with a number in it
// is rows, not titles, though a part may be called "L".
TEST(JobPaste, TheTitlesPeopleWrite) {
  struct Case {
    const char* titles;
    JobTable table;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {"Part\tQty\tLength (mm)", JobTable::Parts, {0, 2, 1}},
      {"DESCRIPTION\tPcs\tL", JobTable::Parts, {0, 2, 1}},
      {"Item\tCount\tlength [mm]", JobTable::Parts, {0, 2, 1}},
      {"Name\tLength\tCost\tStock", JobTable::Stock, {0, 1, 2, 3}},
      {"Length\tPrice\tIn stock", JobTable::Stock, {1, 2, 3}},
      {"Length\tPrice (EUR)\tOn hand", JobTable::Stock, {1, 2, 3}},
      {"length\tprice\tqty", JobTable::Stock, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles);
    // One data line serves all the cases: its trailing tab gives the four-title case an empty
    // fourth field, and is ignored where there are three titles.
    const PastedRows pasted = ReadPastedRows(std::string(c.titles) + "\n1\t2\t3\t\n", c.table, 0);
    ASSERT_TRUE(pasted.ok) << pasted.message;
    EXPECT_EQ(pasted.columns, c.columns);
    EXPECT_EQ(pasted.rows.size(), 1u);
  }
  // "L" alone would be a title for Length, but 1200 and 4 make the line a row, so "L" lands in
  // Name.
  const PastedRows named_l = ReadPastedRows("L\t1200\t4\n", JobTable::Parts, 0);
  ASSERT_TRUE(named_l.ok) << named_l.message;
  EXPECT_EQ(named_l.rows, (std::vector<std::vector<std::string>>{{"L", "1200", "4"}}));
}

// A spreadsheet copies tabs: a comma between them is the sheet's decimal point.
TEST(JobPaste, ADecimalCommaBetweenTabsIsADecimalPoint) {
  const PastedRows pasted = ReadPastedRows(
      "Name\tLength\tQuantity\nHead\t1240\t8\nSill\t1089,5\t4\n", JobTable::Parts, 0);
  ASSERT_TRUE(pasted.ok) << pasted.message;
  EXPECT_EQ(pasted.rows, (std::vector<std::vector<std::string>>{{"Head", "1240", "8"},
                                                                {"Sill", "1089.5", "4"}}));
  // Pasting starts at column 1 here, so the three fields are length, price and number on hand; the
  // comma in the price is converted too.
  const PastedRows stock = ReadPastedRows("6000\t38,20\t12\n", JobTable::Stock, 1);
  ASSERT_TRUE(stock.ok) << stock.message;
  EXPECT_EQ(stock.rows[0], (std::vector<std::string>{"6000", "38.20", "12"}));
}

TEST(JobPaste, WithoutTitlesTheFieldsFillTheColumnsFromTheCurrentOne) {
  // Without tabs the comma separates fields, so the quoted "1,089" is one field with a comma in
  // it. That one bad line refuses the whole paste, although the line before it can be read.
  const PastedRows pasted = ReadPastedRows("1200,4\n\"1,089\",\n", JobTable::Parts, 1);
  ASSERT_FALSE(pasted.ok);  // a quoted decimal comma is still one
  // The trailing tab would make a third field where only Length and Quantity have room; being
  // empty, it is dropped. The blank last line gives no row.
  const PastedRows plain = ReadPastedRows("1200\t4\t\n611\t24\n\n", JobTable::Parts, 1);
  ASSERT_TRUE(plain.ok) << plain.message;
  EXPECT_EQ(plain.columns, (std::vector<int>{1, 2}));
  EXPECT_EQ(plain.rows, (std::vector<std::vector<std::string>>{{"1200", "4"}, {"611", "24"}}));
  // Quotes keep the comma inside the name, where it is allowed, while the other commas still
  // separate fields.
  const PastedRows quoted = ReadPastedRows("\"Sash, left\",905,10\n", JobTable::Parts, 0);
  ASSERT_TRUE(quoted.ok) << quoted.message;
  EXPECT_EQ(quoted.rows[0][0], "Sash, left");
}

TEST(JobPaste, WhatIsRefusedNamesTheLine) {
  struct Case {
    const char* name;
    std::string text;
    JobTable table;
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"a quoted decimal comma among commas", "Head,1240,8\nSill,\"1089,5\",4\n", JobTable::Parts,
       0, "line 2: Length \"1089,5\" has a decimal comma; write 1089.5"},
      {"a decimal comma among commas", "name,length,quantity\nSill,1089,5,4\n", JobTable::Parts, 0,
       "line 2: 4 fields where the title line has 3 (a decimal comma?)"},
      {"more fields than columns", "1\t2\t3\n", JobTable::Parts, 1,
       "line 1: 3 fields where the table has room for 2"},
      {"a title of the other table", "Length\tPrice\n6000\t30\n", JobTable::Parts, 0,
       "line 1: \"Price\" is not a column of the Parts table (Name, Length, Quantity)"},
      {"a title given twice", "Length\tLength\n", JobTable::Parts, 0,
       "line 1: the column \"Length\" is given twice"},
      {"nothing", "\r\n", JobTable::Parts, 0, "there is nothing to paste"},
      {"a row of no material", "Material\tLength\tQuantity\nFrame\t900\t2\n\t800\t1\n",
       JobTable::Parts, 0, "line 3: the row names no material"},
      {"the material given twice", "Material\tLength\tmaterial\n", JobTable::Parts, 0,
       "line 1: the column \"material\" is given twice"},
      {"a material among too many fields", "Material,Length\nFrame,900,2\n", JobTable::Parts, 0,
       "line 2: 3 fields where the title line has 2 (a decimal comma?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PastedRows pasted = ReadPastedRows(c.text, c.table, c.column);
    EXPECT_FALSE(pasted.ok);
    EXPECT_EQ(pasted.message, c.message);
  }
}

TEST(JobTableModelTest, EditsAreUndoneAndTheEmptyLastRowAddsRows) {
  // Declared before the model so that it is destroyed after it; the model puts its edits on this
  // stack.
  QUndoStack undo;
  JobTableModel model(JobTable::Parts, undo, [] { return Method::A; });
  EXPECT_EQ(model.rowCount(), 1);  // the empty row to type in
  // Typing in the spare row turns it into a real one and a new spare appears below, hence 2 rows.
  // The text is trimmed before it is kept, and Rows() leaves the spare row out.
  ASSERT_TRUE(model.setData(model.index(0, 1), " 1200 ", Qt::EditRole));
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.Rows(), (std::vector<CellRow>{{"", "1200", ""}}));
  // The row has no quantity yet: marked with its message, a colour and an icon.
  const QModelIndex quantity = model.index(0, 2);
  EXPECT_EQ(quantity.data(Qt::ToolTipRole).toString(), "a quantity is needed");
  EXPECT_EQ(quantity.data(Qt::BackgroundRole).value<QColor>(), FaultyCellColour());
  EXPECT_FALSE(quantity.data(Qt::DecorationRole).isNull());
  EXPECT_FALSE(model.index(0, 1).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(model.index(1, 2).data(Qt::ToolTipRole).isValid()) << "the empty row is no fault";
  // The index holds only a position, so asking it for data again reads the model's new state and
  // finds the fault gone.
  model.setData(quantity, "4", Qt::EditRole);
  EXPECT_FALSE(quantity.data(Qt::ToolTipRole).isValid());
  // Clearing the only row's cells leaves the table empty, not a blank row.
  model.setData(model.index(0, 1), "", Qt::EditRole);
  // After the length is cleared the row still holds "4" and stays; clearing this last filled cell
  // is what removes it.
  model.setData(model.index(0, 2), "", Qt::EditRole);
  EXPECT_TRUE(model.Rows().empty());
  // One step for each setData call: two entries and two clearings. Removing the emptied row adds
  // no step of its own.
  EXPECT_EQ(undo.count(), 4);
  // The first undo must bring the removed row back with "4" in it, and the second then restores
  // its length.
  undo.undo();
  undo.undo();
  EXPECT_EQ(model.Rows(), (std::vector<CellRow>{{"", "1200", "4"}}));
  undo.undo();
  undo.undo();
  EXPECT_TRUE(model.Rows().empty());
  undo.redo();
  EXPECT_EQ(model.Rows(), (std::vector<CellRow>{{"", "1200", ""}}));
  // The same text again is no step.
  model.setData(model.index(0, 1), "1200", Qt::EditRole);
  // A pushed step would move the index to 2 and discard the three steps that can still be redone.
  EXPECT_EQ(undo.index(), 1);
}

// The progress line and the verdict say one gap for one plan and bound: rounded up, "at most".
TEST(JobProgressText, TheProgressLineAndTheVerdictAgreeOnTheGap) {
  Job job;
  job.method = Method::B;
  job.parts = {{1000, 3, ""}};
  JobPlan plan;
  // Under Method B the gap is measured on the length used: (100.11 − 100) / 100 is 0.11 %. Binary
  // fractions cannot hold 100.11 exactly, and rounding up must not turn that tiny error into 0.12.
  plan.totals.length_used = 100.11;
  plan.lower_bound = 100;
  EXPECT_EQ(ProgressText(Method::B, {100.11, 100, 1}),
            "Best so far 100.11 · no plan uses less length than 100 · gap 0.11 % · 1.0 s");
  EXPECT_EQ(VerdictText(job, plan), "Best found, at most 0.11 % above the best possible");
}

TEST(JobProgressText, TheProgressLineAndTheVerdict) {
  // 28160.64 − 28138.67 = 21.97, which is 0.078 % of the bound and is rounded up to 0.08.
  EXPECT_EQ(ProgressText(Method::A, {28160.64, 28138.67, 3.2}),
            "Best so far 28160.64 · no plan costs less than 28138.67 · gap 0.08 % · 3.2 s");
  EXPECT_EQ(ProgressText(Method::A, {100, 100, 0}),
            "Best so far 100 · no plan costs less than 100 · gap 0.00 % · 0.0 s");
  // With no plan found yet there is nothing to set against the bound, so the line gives no gap.
  EXPECT_EQ(ProgressText(Method::B, {std::nullopt, 120000, 0.26}),
            "Searching · no plan uses less length than 120000 · 0.3 s");
  Job job;
  job.parts = {{1000, 3, ""}};
  JobPlan plan;
  // Here the verdict compares the cost with the bound, unlike the Method B job above, which is
  // judged by length.
  plan.totals.cost = 28160.64;
  plan.lower_bound = 28138.67;
  EXPECT_EQ(VerdictText(job, plan), "Best found, at most 0.08 % above the best possible");
  // The status outranks the numbers: cost and bound still differ, yet no gap is mentioned.
  plan.status = JobStatus::Proven;
  EXPECT_EQ(VerdictText(job, plan), "Proven best");
  // From here on the same plan is changed step by step, so each check depends on the fields set
  // before it. A search that was not stopped may claim that no more pieces can be cut.
  plan.status = JobStatus::StockShort;
  plan.uncut = {2};
  EXPECT_EQ(VerdictText(job, plan),
            "Stock short: 2 pieces left uncut, the most the bars on hand can cut");
  // A search ended by its time limit cannot make that claim, so the wording weakens.
  plan.stopped_by = StopReason::TimeLimit;
  EXPECT_EQ(VerdictText(job, plan),
            "Stock short: 2 pieces left uncut; a longer search may cut more");
  // Pieces left uncut are said whatever the status.
  plan.status = JobStatus::BestFound;
  // The time limit set above still applies, which is why the weaker wording stays; a count of 1
  // also switches to "piece".
  plan.uncut = {1};
  EXPECT_EQ(VerdictText(job, plan),
            "Stock short: 1 piece left uncut; a longer search may cut more");
}

}  // namespace
}  // namespace tresvane::testing
