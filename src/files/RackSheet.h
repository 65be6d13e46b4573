#pragma once

// The rack as a sheet, for a spreadsheet or another rack: a CSV file whose header names the
// columns material, length, count, price and location (in any order, in any case), then one row
// per group of like pieces:
//
//   material,length,count,price,location
//   Frame 70,2400,3,12.50,Shelf 3      count empty: 1; price empty: 0; location may be empty
//
// Fields are separated by commas and may be quoted ("Shelf 3, left"); numbers have a decimal
// point and at most two decimals; lines end as in every text file the program reads. Lines are
// written with CR LF, prices with two decimals.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileAccess.h"
#include "model/Rack.h"

namespace tresvane {

struct RackSheetOutcome {
  std::vector<RackRow> rows;
  std::string message;  // empty when read, else what is wrong, naming the file and the line
  bool ok() const { return message.empty(); }
};

RackSheetOutcome RackRowsOfSheet(std::string_view text, std::string_view file_name);
RackSheetOutcome ReadRackSheet(const std::filesystem::path& file);

std::string RackSheetText(const std::vector<RackRow>& rows);
// Written as a kept file: complete or not at all.
FileOutcome WriteRackSheet(const std::filesystem::path& file, const std::vector<RackRow>& rows);

}  // namespace tresvane
