#pragma once

// The text of a problem file (.pro or .csv, the same content), read and written without touching
// the window, the state or the disk.
//
// One line per row of the problem, two comma-separated numbers each: the standard rows
// (length,price), then the separator line " , " unless there are six standard rows, then the
// cutting rows (length,quantity). Reading also takes what a spreadsheet writes: LF or CR LF, a
// byte-order mark, quoted fields, trailing empty fields, a lone "," as the separator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/RowTable.h"
#include "model/State.h"

namespace tresvane {

struct FileStandardRow {
  float Length = 0;
  float Price = 0;
  friend bool operator==(const FileStandardRow&, const FileStandardRow&) = default;
};

struct FileCuttingRow {
  float Length = 0;
  std::int32_t Quantity = 0;
  friend bool operator==(const FileCuttingRow&, const FileCuttingRow&) = default;
};

// What a problem file holds. The standard part ends at the first row whose length is not greater
// than 0 (the separator, read as such a row, is kept in its slot); rows after it stay 0. Cutting
// rows fill their slots in file order, rows of zeros included; rows after the fourth are not read.
struct ProblemFileContent {
  RowTable<FileStandardRow, MaxStandardLengths> StandardLengths;
  RowTable<FileCuttingRow, MaxCuttingLengths> CuttingLengths;
  friend bool operator==(const ProblemFileContent&, const ProblemFileContent&) = default;
};

struct ProblemFileReading {
  bool ok = false;
  std::string reason;  // when not ok: why the text is no problem file, e.g. "line 3 is not ..."
  ProblemFileContent content;
};

// Reads the text of a problem file. Fails on an empty text, on a text that ends while a standard
// row is still expected (fewer than six rows and no separator), and on a line of the part read
// whose fields are not two numbers (an empty field reads 0). Numbers too large for their type are
// clamped to its limits; quantities are rounded to whole numbers, halves to even.
ProblemFileReading ParseProblemFile(std::string_view text);

// A cutting row as it is saved: the quantity is the number read from the quantity field, which
// need not be whole when the entries were rejected.
struct CuttingRowToSave {
  float Length = 0;
  double Quantity = 0;
};

struct ProblemToSave {
  RowTable<FileStandardRow, MaxStandardLengths> StandardLengths;
  RowTable<CuttingRowToSave, MaxCuttingLengths> CuttingLengths;
};

// The lines of the problem file (without line ends). Every row whose length is greater than 0 is
// written, in order; empty rows are skipped, so a row after an empty one is not lost.
std::vector<std::string> FormatProblemFile(const ProblemToSave& problem);

}  // namespace tresvane
