#pragma once

// The two tables of the cutting list window as the user typed them: every cell is kept as its
// text, so a cell that is not valid yet stays as typed and is marked, never lost. What the job of
// the texts is, what is wrong with a cell, and the totals shown while typing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

enum class JobTable { Stock, Parts };
enum class JobColumn { Name, Length, Price, OnHand, Quantity };

// Stock: Name, Length, Price, On hand. Parts: Name, Length, Quantity.
const std::vector<JobColumn>& ColumnsOf(JobTable table);
const char* ColumnTitle(JobColumn column);  // "Name", "Length", "Price", "On hand", "Quantity"
const char* TableTitle(JobTable table);     // "Stock", "Parts"

using CellRow = std::vector<std::string>;  // one text per column of the table, trimmed

bool IsBlankRow(const CellRow& row);

// What is wrong with the cell of a row that is not blank, in words for the status bar and the
// tooltip ("has a decimal comma; write 1089.5"); empty when it is valid. A price is needed on
// every stock row under Method A.
std::string CellProblem(JobTable table, JobColumn column, const std::string& text, Method method);

// A number as typed in a cell: a point before the decimals, at most two decimals; nothing when it
// is none.
std::optional<double> CellNumber(const std::string& text);

// A cell as typed under a locale whose decimal separator is `decimal_point`: a number typed with
// that separator is kept with a point, as the job reads it; any other text as typed.
std::string CellOfTyped(JobColumn column, const std::string& text, char decimal_point);
// A cell as the table shows it: a number with the locale's decimal separator, a price with the
// two decimals of money; any other text as it is.
std::string ShownCell(JobColumn column, const std::string& text, char decimal_point);

// A price as the cells show it, with two decimals: "38.20".
std::string CellMoney(double price);

// One place that keeps a job from being solved: the 0-based row and column of the table, and the
// message naming them as a user counts ("Parts row 3, Length: …").
struct CellFault {
  JobTable table = JobTable::Parts;
  int row = 0;
  int column = 0;
  std::string message;
};

// Every cell fault of the tables, stock first, row by row; blank rows are skipped.
std::vector<CellFault> CellFaults(const std::vector<CellRow>& stock,
                                  const std::vector<CellRow>& parts, Method method);

// The job of the tables and settings; its rows are the tables' rows that are not blank, in order.
// Only meaningful when CellFaults is empty. `stock_rows` and `part_rows` (when given) get the
// table row of each job row.
Job JobOfCells(Job settings, const std::vector<CellRow>& stock, const std::vector<CellRow>& parts,
               std::vector<int>* stock_rows = nullptr, std::vector<int>* part_rows = nullptr);

// The rows of a job as the tables show them; a number of its file that was no amount as the file
// gave it, so that the cell is marked and can be mended.
std::vector<CellRow> StockCells(const Job& job, const UnreadAmounts& unread = {});
std::vector<CellRow> PartCells(const Job& job, const UnreadAmounts& unread = {});

// The totals the window shows while the user types: the pieces of the valid part rows, their
// length, and the fewest bars that could hold that length (with a saw cut after every piece but
// one per bar) when the stock rows are valid, counting each row's bars on hand, longest bars
// first; none when the stock cannot hold the length.
struct JobTotalsPreview {
  std::int64_t pieces = 0;
  Length length;
  std::optional<std::int64_t> least_bars;
};
JobTotalsPreview PreviewTotals(const Job& settings, const std::vector<CellRow>& stock,
                               const std::vector<CellRow>& parts);

// The preview in one line: "42 pieces · total length 61 234.5 · at least 11 bars by length".
std::string PreviewText(const JobTotalsPreview& totals);

}  // namespace tresvane
