#pragma once

// The spreadsheet form of a job: a CSV file whose header row names the columns kind, name,
// length, quantity and price, in any order, and then one row per stock row or part row.
//
//   kind,name,length,quantity,price
//   stock,6 m bar,6000,,30.89        quantity of a stock row: the bars on hand, empty for as
//   stock,Offcuts,2400,6,0           many as needed; price optional
//   part,Mullion W3,1089,14,         a part's quantity is needed and it has no price
//
// Lines end as in every text file the program reads (model/TextFiles.h), a UTF-8 byte-order mark
// is dropped and UTF-16 or UTF-32 text with its mark is read too. Fields are separated by commas,
// or by semicolons as a comma-decimal spreadsheet writes them, whichever the header is written
// with. Numbers are read as in the problem files: in a sheet of commas with a point before the
// decimals (a decimal comma is refused with a message), in a sheet of semicolons with a decimal
// comma (a point, which may group thousands there, is refused). Fields may be quoted as
// spreadsheets do ("a,b", a doubled quote for a quote, a line end inside the quotes, which reads
// back as a line feed); blanks around a field do not count and a row of empty fields is skipped.
// The text is read in one pass, in time that grows with its length. The sheet holds no settings:
// a job read from it has Method A, no saw cut, no trims, min_offcut 0 and the file's name without
// its extension as its name. Prices are written with two decimals, as money is.
//
// A job of materials (model/Order.h) has a material column too, written first:
//
//   material,kind,name,length,quantity,price
//   Frame 70 white,stock,6.5 m bar,6500,,41.20
//   Steel reinforcement 30x20,part,Head W1,1180,8,
//
// Its rows are spread over the materials they name, in the order the sheet first names them;
// every row names its material.

#include <filesystem>
#include <string>
#include <string_view>

#include "files/JobFile.h"
#include "model/FileAccess.h"
#include "model/Job.h"

namespace tresvane {

// Reads the sheet of one job; a sheet with a material column is refused as more than one job. A
// failure names the file and the line: "order.csv: line 4: length "1089,5"
// has a decimal comma; write 1089.5". Never throws.
JobOutcome ReadJobSpreadsheet(const std::filesystem::path& file);

// The job of the sheet's text, with the given name and the default settings.
JobOutcome JobOfSpreadsheet(std::string_view text, std::string_view file_name,
                            const std::string& job_name);

// True when the text of a .csv file is to be read as a job sheet rather than as a problem file
// (files/ProblemFileFormat.h): it is no problem file, and its first row names a job sheet's
// column, by commas or semicolons, in UTF-8, UTF-16 or UTF-32. A sheet whose header is wrong is
// taken so too, so that its reading says what the header must be.
bool IsJobSpreadsheetText(std::string_view text);

// IsJobSpreadsheetText of the file's bytes; false when it cannot be read, which the problem
// file's reader then says.
bool IsJobSpreadsheetFile(const std::filesystem::path& file);

// The rows of the job as the sheet's text, each line ending in CR LF.
std::string JobSpreadsheetText(const Job& job);

// Writes the job's rows as a kept file; its settings are not written. A job that cannot be
// written (WhyJobUnwritable) is refused and nothing is written.
FileOutcome WriteJobSpreadsheet(const std::filesystem::path& file, const Job& job);

// The order of a sheet: with a material column its rows are spread over the materials they name,
// in the order the sheet first names them, and the order is of the version of materials; without
// one (the sheet of one job) it is the plain job of JobOfSpreadsheet. A failure names the file and
// the line: "order.csv: line 4: the material is empty; …". Never throws.
OrderOutcome ReadOrderSpreadsheet(const std::filesystem::path& file);
OrderOutcome OrderOfSpreadsheet(std::string_view text, std::string_view file_name,
                                const std::string& job_name);

// The order's rows as the sheet's text: a plain job's as JobSpreadsheetText, an order of
// materials' with the material column first, material by material. The order's settings and the
// materials' own are not written. A material without a name or without rows would not read back:
// WriteOrderSpreadsheet refuses such an order, naming the material, and writes nothing.
std::string OrderSpreadsheetText(const Order& order);
FileOutcome WriteOrderSpreadsheet(const std::filesystem::path& file, const Order& order);

}  // namespace tresvane
