/*
 * Converts between a job and its CSV sheet. Reading cuts the text into records that remember their
 * starting line, requires the header in the first one, and lets AddRow append each later one to
 * the job. A problem travels upward as a non-empty string, gets the file name and line in front,
 * and ends the reading with an empty job. Writing builds one list of lines that serves both the
 * text in memory and the file on disk.
 */
#include "files/JobSpreadsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/FileFields.h"
#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

// The order is also the index order that AddRow reads fields in, and SheetLines and the messages
// spell the header and its count of 5 out again, so a new column means changing all of them.
constexpr std::array<std::string_view, 5> Header = {"kind", "name", "length", "quantity", "price"};
constexpr std::size_t MaxSheetBytes = 64 * 1024 * 1024;

// One row of the sheet: its fields and the line it starts on, from 1.
struct SheetRecord {
  std::size_t line = 0;
  std::vector<std::string> fields;
  bool unclosed = false;  // a quote opened and never closed before the end of the text
};

// Counting is enough because a doubled quote adds two and leaves the parity alone: "5"" bar" has
// four quotes and is closed, while "5"" bar has three and is still open.
bool InsideQuotes(std::string_view text) {
  return std::count(text.begin(), text.end(), '"') % 2 == 1;
}

// The records of the text: lines by the program's line-end rules, joined again where a line end
// stands inside quotes; rows whose fields are all empty are left out.
std::vector<SheetRecord> RecordsOf(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<SheetRecord> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t first = i;
    std::string record(lines[i]);
    while (InsideQuotes(record) && i + 1 < lines.size()) record += "\n" + std::string(lines[++i]);
    std::vector<std::string> fields = SplitFields(record);
    const bool empty = std::all_of(fields.begin(), fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    // The quotes can still be open here only when the joining loop ran out of lines.
    if (!empty) records.push_back({first + 1, std::move(fields), InsideQuotes(record)});
  }
  return records;
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string LinePrefix(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// A number field by the strict rule of the problem files; nothing when the field is empty.
std::optional<double> NumberField(const std::string& field, std::string_view what,
                                  std::string& error) {
  // An empty field leaves error untouched, so callers must look at error first and only then treat
  // a missing value as an empty field.
  if (field.empty()) return std::nullopt;
  if (const auto x = ReadDecimal(field, DecimalMode::Strict)) return *x;
  std::string with_point = field;
  std::replace(with_point.begin(), with_point.end(), ',', '.');
  // The advice is given only if the changed text really reads as a number: 1089,5 gets "write
  // 1089.5", while abc,5 is just not a number.
  if (field.find(',') != std::string::npos && ReadDecimal(with_point, DecimalMode::Strict)) {
    error = std::string(what) + " \"" + field + "\" has a decimal comma; write " + with_point;
  } else {
    error = std::string(what) + " \"" + field + "\" is not a number";
  }
  return std::nullopt;
}

std::optional<std::int32_t> WholeField(const std::string& field, std::string_view what,
                                       std::string& error) {
  const std::optional<double> x = NumberField(field, what, error);
  if (!x) return std::nullopt;
  // The range is tested before the cast, since converting a double that does not fit in an int32
  // is undefined. 14.0 gives 14, while 14.5 and 2147483648 are both refused; a negative such as -3
  // passes.
  if (*x != std::floor(*x) || std::abs(*x) > 2147483647.0) {
    error = std::string(what) + " \"" + field + "\" is not a whole number";
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*x);
}

// Adds the row of the record to the job; empty, or what is wrong with the row.
std::string AddRow(const SheetRecord& record, Job& job) {
  std::vector<std::string> fields = record.fields;
  // An unquoted decimal comma splits one number into two fields: part,Mullion,1089,5,14, has six,
  // so it is refused instead of being read with shifted columns.
  if (fields.size() > Header.size()) {
    return std::to_string(fields.size()) + " fields where the header has 5 (a decimal comma? " +
           "numbers take a point)";
  }
  // Four fields are accepted because the price comes last and may be left off; the resize below
  // then supplies it as an empty field.
  if (fields.size() < Header.size() - 1) {
    return std::to_string(fields.size()) + " fields where the header has 5";
  }
  fields.resize(Header.size());
  const std::string kind = Lowered(fields[0]);
  const std::string& name = fields[1];
  if (!IsUtf8Text(name)) return "the name is not UTF-8 text";
  if (kind != "stock" && kind != "part") {
    return "kind \"" + fields[0] + "\" is neither stock nor part";
  }
  std::string error;
  const std::optional<double> length = NumberField(fields[2], "length", error);
  if (!error.empty()) return error;
  if (!length) return "a " + kind + " row needs a length";
  const std::optional<std::int32_t> quantity = WholeField(fields[3], "quantity", error);
  if (!error.empty()) return error;
  const std::optional<double> price = NumberField(fields[4], "price", error);
  if (!error.empty()) return error;
  // A missing quantity stays empty in a stock row, meaning no limit on the bars, but is an error
  // in a part row.
  if (kind == "stock") {
    job.stock.push_back({*length, price, quantity, name});
    return "";
  }
  if (!quantity) return "a part row needs a quantity";
  // This also stops a decimal comma in a part row without the trailing comma:
  // part,Mullion,1089,5,14 has five fields and would otherwise become 5 pieces of 1089.
  if (price) return "a part row has no price";
  job.parts.push_back({*length, *quantity, name});
  return "";
}

// Letter case is ignored, but all five columns must be there in this order, with no extra one,
// even an empty one.
bool IsHeader(const std::vector<std::string>& fields) {
  if (fields.size() != Header.size()) return false;
  for (std::size_t c = 0; c < Header.size(); ++c) {
    if (Lowered(fields[c]) != Header[c]) return false;
  }
  return true;
}

// A name as a field: quoted, its quotes doubled, where it holds a comma, a quote or a line end.
std::string NameField(const std::string& name) {
  if (name.find_first_of(",\"\n") == std::string::npos) return name;
  std::string field = "\"";
  for (char c : name) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

// An absent on_hand or price becomes an empty field, which reads back as absent. Part rows end in
// a comma so that they too have five fields.
std::vector<std::string> SheetLines(const Job& job) {
  std::vector<std::string> lines = {"kind,name,length,quantity,price"};
  for (const StockRow& row : job.stock) {
    lines.push_back("stock," + NameField(row.name) + "," + JobNumberText(row.length) + "," +
                    (row.on_hand ? std::to_string(*row.on_hand) : "") + "," +
                    (row.price ? JobNumberText(*row.price) : ""));
  }
  for (const PartRow& row : job.parts) {
    lines.push_back("part," + NameField(row.name) + "," + JobNumberText(row.length) + "," +
                    std::to_string(row.quantity) + ",");
  }
  return lines;
}

}  // namespace

JobOutcome JobOfSpreadsheet(std::string_view text, std::string_view file_name,
                            const std::string& job_name) {
  JobOutcome outcome;
  const std::string prefix = std::string(file_name) + ": ";
  const std::vector<SheetRecord> records = RecordsOf(text);
  if (records.empty() || !IsHeader(records.front().fields)) {
    const std::size_t line = records.empty() ? 1 : records.front().line;
    outcome.message = prefix + LinePrefix(line) + "the first row must be the header " +
                      "kind,name,length,quantity,price";
    return outcome;
  }
  outcome.job.name = job_name;
  for (std::size_t r = 1; r < records.size(); ++r) {
    // An unclosed quote is tested first because its record has swallowed every line to the end of
    // the text, and a complaint about its fields would mislead.
    std::string error = records[r].unclosed ? "a quote opens a field that never closes"
                                            : AddRow(records[r], outcome.job);
    if (!error.empty()) {
      outcome.message = prefix + LinePrefix(records[r].line) + error;
      // Drops the rows added before the bad one, so a failed outcome never carries part of a job.
      outcome.job = Job{};
      return outcome;
    }
  }
  outcome.ok = true;
  return outcome;
}

JobOutcome ReadJobSpreadsheet(const std::filesystem::path& file) {
  const std::string file_name = file.string();
  std::string bytes;
  JobOutcome outcome;
  const FileOutcome read = ReadFileBytes(file, bytes, MaxSheetBytes);
  if (!read) {
    outcome.message =
        file_name + ": cannot be read" + (read.reason.empty() ? "" : ": " + read.reason);
    return outcome;
  }
  if (bytes.size() > MaxSheetBytes) {
    outcome.message = file_name + ": larger than a job file can be";
    return outcome;
  }
  // Parsing copies the text into records and fields, so running out of memory here is turned into
  // a failed outcome.
  try {
    return JobOfSpreadsheet(bytes, file_name, file.stem().string());
  } catch (const std::exception&) {
    outcome.message = file_name + ": too large to read";
    return outcome;
  }
}

std::string JobSpreadsheetText(const Job& job) { return JoinLines(SheetLines(job)); }

FileOutcome WriteJobSpreadsheet(const std::filesystem::path& file, const Job& job) {
  if (std::string why = WhyJobUnwritable(job); !why.empty()) return {false, why};
  return WriteLinesReplacing(file, SheetLines(job));
}

}  // namespace tresvane
