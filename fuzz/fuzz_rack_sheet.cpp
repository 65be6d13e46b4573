// RackRowsOfSheet on any text: a refusal has a short message naming the file and the line; rows
// read are pieces the rack takes (a material, a length above 0, a price of 0 or more, a count of
// 1 or more), and the sheet written of them reads back as the same rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/RackSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RackSheetOutcome read = RackRowsOfSheet(text, "f.csv");
  if (!read.ok()) {
    Require(read.message.starts_with("f.csv: "), "a refused sheet names its file");
    Require(read.message.size() < 600, "a message quotes only a little: " + read.message);
    return 0;
  }
  for (const RackRow& row : read.rows) {
    Require(!row.piece.material.empty(), "a row names its material");
    Require(row.piece.length > Length{}, "a row's length is above 0");
    Require(row.piece.price >= Money{}, "a row's price is 0 or more");
    Require(row.count >= 1, "a row's count is 1 or more");
  }
  const std::string written = RackSheetText(read.rows);
  const RackSheetOutcome again = RackRowsOfSheet(written, "f.csv");
  Require(again.ok(), "a written sheet reads back: " + again.message);
  Require(again.rows == read.rows, "a sheet read back holds the same rows");
  return 0;
}
