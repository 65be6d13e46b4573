/*
 * Turns comma-separated text into rack rows and rack rows back into such text. On reading, the
 * first line that is not blank is the header, which fixes where each column stands, and the later
 * lines are read through those places. The helpers hand back an empty string for success or the
 * reason for refusal, to which the reader adds the file name and line number. One bad line refuses
 * the sheet whole, so a caller gets either every row or a message.
 */
#include "files/RackSheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "files/FileFields.h"
#include "files/MessageExcerpt.h"
#include "model/TextFiles.h"
#include "model/Units.h"

namespace tresvane {
namespace {

// The order must match enum Column, whose values index both this array and the places found from
// the header.
constexpr std::array<const char*, 5> ColumnNames = {"material", "length", "count", "price",
                                                    "location"};
enum Column { MaterialColumn, LengthColumn, CountColumn, PriceColumn, LocationColumn };

std::string Lowered(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The field of each column in the header's order; empty when every column is named once.
std::string PlacesOf(const std::vector<std::string>& header, std::array<std::size_t, 5>& places) {
  // header.size() is no valid field index, so it marks a column not seen yet. For the header
  // "Count,material,length,price,location", places ends as 1, 2, 0, 3, 4.
  places.fill(header.size());
  for (std::size_t f = 0; f < header.size(); ++f) {
    const std::string name = Lowered(header[f]);
    const auto column = std::find(ColumnNames.begin(), ColumnNames.end(), name);
    if (column == ColumnNames.end())
      return "the header's column \"" + Excerpt(header[f]) + "\" is none of " +
             "material, length, count, price, location";
    const auto index = static_cast<std::size_t>(column - ColumnNames.begin());
    if (places[index] != header.size()) return "the header names " + name + " twice";
    places[index] = f;
  }
  for (std::size_t c = 0; c < ColumnNames.size(); ++c)
    if (places[c] == header.size())
      return std::string("the header has no column ") + ColumnNames[c] +
             "; it is material,length,count,price,location";
  return "";
}

// Returns the reason for refusal, or an empty string once hundredths is set; on a refusal
// hundredths is left as it was.
std::string AmountOf(const std::string& field, const char* what, std::int64_t& hundredths) {
  const AmountReading read = ReadHundredths(field);
  if (read.fault != AmountFault::None)
    return std::string(what) + " \"" + Excerpt(field) + "\" " + AmountFaultText(read.fault);
  hundredths = read.hundredths;
  return "";
}

// Fills row field by field and stops at the first fault, so after a refusal row may be half filled
// and must be dropped.
std::string RowOf(const std::vector<std::string>& fields, const std::array<std::size_t, 5>& at,
                  RackRow& row) {
  if (fields.size() > ColumnNames.size())
    return "it has " + std::to_string(fields.size()) + " fields, more than the header's 5";
  // A line may be shorter than the header: a field it lacks reads as empty, which for the count
  // means 1 and for the location no text.
  const auto field = [&](Column c) {
    return at[c] < fields.size() ? fields[at[c]] : std::string();
  };
  row.piece.material = field(MaterialColumn);
  if (row.piece.material.empty()) return "it names no material";
  std::int64_t length = 0;
  if (std::string why = AmountOf(field(LengthColumn), "length", length); !why.empty()) return why;
  if (length <= 0) return "length \"" + Excerpt(field(LengthColumn)) + "\" is not above 0";
  row.piece.length = Length::FromHundredths(length);
  std::int64_t price = 0;
  if (std::string why = AmountOf(field(PriceColumn), "price", price); !why.empty()) return why;
  if (price < 0) return "price \"" + Excerpt(field(PriceColumn)) + "\" is below 0";
  row.piece.price = Money::FromHundredths(price);
  const std::string count = field(CountColumn);
  row.count = 1;
  if (!count.empty()) {
    // std::from_chars stops at the first character that is no digit, so the end is compared too:
    // "3x" and "2.5" would otherwise pass as 3 and 2. A number too large for the type comes back
    // as an error.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), row.count);
    if (error != std::errc{} || end != count.data() + count.size() || row.count < 1)
      return "count \"" + Excerpt(count) + "\" is not a whole number above 0";
  }
  row.piece.location = field(LocationColumn);
  return "";
}

// Only a field with a comma, a quote or a line break is wrapped, and quotes inside are doubled: 2"
// bar becomes "2"" bar".
std::string Quoted(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

RackSheetOutcome RackRowsOfSheet(std::string_view text, std::string_view file_name) {
  RackSheetOutcome outcome;
  const std::vector<std::string_view> lines = SplitLines(text);
  const std::string name(file_name);
  std::array<std::size_t, 5> places{};
  bool header = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> fields = SplitFields(lines[k]);
    // Lines whose fields are all empty, such as ",,,,", are passed over before the header as well
    // as after it. They still count in k, so the line number in a message matches the file.
    if (std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.empty(); }))
      continue;
    const std::string where = name + ": line " + std::to_string(k + 1) + ": ";
    if (!header) {
      if (std::string why = PlacesOf(fields, places); !why.empty()) return {{}, where + why};
      header = true;
      continue;
    }
    RackRow row;
    // Returning a fresh outcome drops the rows gathered so far.
    if (std::string why = RowOf(fields, places, row); !why.empty()) return {{}, where + why};
    outcome.rows.push_back(std::move(row));
  }
  // Reached without a header only if no line had any content; a header with no rows below it is a
  // valid sheet of zero rows.
  if (!header)
    outcome.message = name + ": it is empty; its first line is the header " +
                      "material,length,count,price,location";
  return outcome;
}

RackSheetOutcome ReadRackSheet(const std::filesystem::path& file) {
  std::string bytes;
  if (const FileOutcome read = ReadFileBytes(file, bytes); !read)
    return {{}, CannotReadMessage(file.string(), read.reason)};
  return RackRowsOfSheet(bytes, file.string());
}

std::string RackSheetText(const std::vector<RackRow>& rows) {
  // Fields are written in the order of this header, so a change to one needs the same change to
  // the other.
  std::vector<std::string> lines = {"material,length,count,price,location"};
  for (const RackRow& row : rows) {
    lines.push_back(Quoted(row.piece.material) + "," + ShortText(row.piece.length) + "," +
                    std::to_string(row.count) + "," + MoneyText(row.piece.price) + "," +
                    Quoted(row.piece.location));
  }
  return JoinLines(lines);
}

FileOutcome WriteRackSheet(const std::filesystem::path& file, const std::vector<RackRow>& rows) {
  return WriteBytesReplacing(file, RackSheetText(rows));
}

}  // namespace tresvane
