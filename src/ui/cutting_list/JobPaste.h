#pragma once

// Lines pasted from a spreadsheet into a table of the cutting list window: tab-separated (as a
// spreadsheet copies) or comma-separated fields, one row a line. A first line of column titles in
// the words sheets use (Name, Part, Description, Item; Length, L; Quantity, Qty, Pcs, Count;
// Price, Cost; On hand, Stock, In stock; in any order, any case, a unit such as "(mm)" after it)
// says which column each field goes to, and a Material column which material each row is of;
// without one the fields fill the columns from the current one on. Between tabs a decimal comma is
// a decimal point; between commas a number with a decimal comma is refused, naming the line, since
// "1089,5" is 1089.5 to one sheet and two fields to another.

#include <string>
#include <string_view>
#include <vector>

#include "ui/cutting_list/JobCells.h"

namespace tresvane {

struct PastedRows {
  bool ok = false;
  std::string message;                         // when not ok: what is wrong and on which line
  std::vector<int> columns;                    // the table column of each field
  std::vector<std::vector<std::string>> rows;  // the fields of each line, trimmed
  // With a Material column: the material of each row, never empty; without one, empty.
  std::vector<std::string> materials;
};

// `first_column`: the current column, where fields go when there is no title line.
PastedRows ReadPastedRows(std::string_view text, JobTable table, int first_column);

// The cells as a spreadsheet takes them: fields apart by tabs, lines ending in a line feed.
std::string CopiedText(const std::vector<std::vector<std::string>>& cells);

}  // namespace tresvane
