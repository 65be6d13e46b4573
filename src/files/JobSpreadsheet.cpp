#include "files/JobSpreadsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/FileFields.h"
#include "files/MessageExcerpt.h"
#include "files/ProblemFileFormat.h"
#include "files/TextEncoding.h"
#include "model/Conversions.h"
#include "model/TextFiles.h"
#include "model/Utf8Text.h"

namespace tresvane {

namespace {

enum Column : std::uint8_t {
  KindColumn,
  NameColumn,
  LengthColumn,
  QuantityColumn,
  PriceColumn,
  ColumnCount
};
constexpr std::array<std::string_view, ColumnCount> ColumnNames = {"kind", "name", "length",
                                                                   "quantity", "price"};
constexpr std::size_t MaxSheetBytes = 64 * 1024 * 1024;
constexpr std::string_view HeaderRule =
    "the first row must name the columns kind, name, length, quantity and price, in any order, "
    "separated by commas or semicolons";

// One row of the sheet as it stands in the text: its line ends inside quotes made line feeds, and
// the line it starts on, from 1.
struct RawRecord {
  std::size_t line = 0;
  std::string text;
  bool unclosed = false;  // a quote opened and never closed before the end of the text
};

// The records of the text in one pass: a line end (CR LF, LF or a lone CR) ends a record unless
// it stands inside quotes, where it is kept as a line feed.
std::vector<RawRecord> RawRecordsOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<RawRecord> records;
  RawRecord record{1, "", false};
  std::size_t line = 1;
  bool quoted = false;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c != '\r' && c != '\n') {
      if (c == '"') quoted = !quoted;
      record.text += c;
      continue;
    }
    if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    ++line;
    if (quoted) {
      record.text += '\n';
      continue;
    }
    records.push_back(std::move(record));
    record = {line, "", false};
  }
  if (!record.text.empty() || quoted) {
    record.unclosed = quoted;
    records.push_back(std::move(record));
  }
  return records;
}

// One row of the sheet: its fields and the line it starts on.
struct SheetRecord {
  std::size_t line = 0;
  std::vector<std::string> fields;
  bool unclosed = false;
};

std::vector<SheetRecord> RecordsOf(std::vector<RawRecord> raw, char separator) {
  std::vector<SheetRecord> records;
  for (RawRecord& record : raw) {
    std::vector<std::string> fields = SplitFields(record.text, separator);
    std::string().swap(record.text);  // the raw text is not needed twice
    const bool empty = std::all_of(fields.begin(), fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!empty) records.push_back({record.line, std::move(fields), record.unclosed});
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

// Where each column stands in a row: the index of its field.
using ColumnPlaces = std::array<std::size_t, ColumnCount>;

// The places of the columns the header names; empty `why` when it names each of them once and
// nothing else, else what is wrong with it.
ColumnPlaces PlacesOf(const std::vector<std::string>& header, std::string& why) {
  ColumnPlaces places;
  places.fill(header.size());
  for (std::size_t f = 0; f < header.size(); ++f) {
    const std::string name = Lowered(header[f]);
    const auto column = std::find(ColumnNames.begin(), ColumnNames.end(), name);
    if (column == ColumnNames.end()) {
      why = "'" + Excerpt(header[f]) + "' is none of them";
      return places;
    }
    std::size_t& place = places[static_cast<std::size_t>(column - ColumnNames.begin())];
    if (place != header.size()) {
      why = "'" + name + "' is named twice";
      return places;
    }
    place = f;
  }
  for (std::size_t c = 0; c < ColumnCount; ++c) {
    if (places[c] == header.size()) {
      why = "'" + std::string(ColumnNames[c]) + "' is missing";
      return places;
    }
  }
  return places;
}

// The separator the header is written with: a comma, or a semicolon where a comma-decimal
// spreadsheet wrote the sheet; empty `why` when the header is one, else why it is none.
char SeparatorOf(const RawRecord& first, std::string& why) {
  std::string why_comma;
  std::string why_semicolon;
  const std::vector<std::string> by_comma = SplitFields(first.text, ',');
  PlacesOf(by_comma, why_comma);
  if (why_comma.empty()) return ',';
  const std::vector<std::string> by_semicolon = SplitFields(first.text, ';');
  PlacesOf(by_semicolon, why_semicolon);
  if (why_semicolon.empty()) return ';';
  why = by_semicolon.size() > by_comma.size() ? why_semicolon : why_comma;
  return ',';
}

// How the numbers of the sheet are written: with a decimal point where fields are separated by
// commas, with a decimal comma where by semicolons.
struct NumberRule {
  bool decimal_comma = false;
};

// A number field by the strict rule of the problem files, its decimal mark as the sheet writes
// it; nothing when the field is empty.
std::optional<double> NumberField(const std::string& field, std::string_view what, NumberRule rule,
                                  std::string& error) {
  if (field.empty()) return std::nullopt;
  const std::string quoted = std::string(what) + " \"" + Excerpt(field) + "\"";
  std::string with_point = field;
  std::replace(with_point.begin(), with_point.end(), ',', '.');
  if (rule.decimal_comma) {
    // A point in a comma-decimal sheet may group thousands: "1.089" is not 1.089.
    if (field.find('.') != std::string::npos) {
      error = quoted + " has a point, where numbers in a sheet separated by semicolons take a " +
              "decimal comma";
      return std::nullopt;
    }
    if (const auto x = ReadDecimal(with_point, DecimalMode::Strict)) return *x;
    error = quoted + " is not a number";
    return std::nullopt;
  }
  if (const auto x = ReadDecimal(field, DecimalMode::Strict)) return *x;
  if (field.find(',') != std::string::npos && ReadDecimal(with_point, DecimalMode::Strict)) {
    error = quoted + " has a decimal comma; write " + Excerpt(with_point);
  } else {
    error = quoted + " is not a number";
  }
  return std::nullopt;
}

// A length or a price field: a number with at most two decimals; nothing when the field is empty.
// One with more, or beyond the amounts, is kept in `unread` at the place given, for the job check
// to name, and reads as 0.
template <typename Unit>
std::optional<Amount<Unit>> AmountField(const std::string& field, std::string_view what,
                                        NumberRule rule, std::string& error, UnreadAmount place,
                                        UnreadAmounts& unread) {
  const std::optional<double> x = NumberField(field, what, rule, error);
  if (!x) return std::nullopt;
  const AmountReading read = ReadHundredths(*x);
  if (read.fault == AmountFault::None) return Amount<Unit>::FromHundredths(read.hundredths);
  place.number = *x;
  unread.push_back(place);
  return Amount<Unit>{};
}

std::optional<std::int32_t> WholeField(const std::string& field, std::string_view what,
                                       NumberRule rule, std::string& error) {
  const std::optional<double> x = NumberField(field, what, rule, error);
  if (!x) return std::nullopt;
  if (*x != std::floor(*x) || std::abs(*x) > 2147483647.0) {
    error = std::string(what) + " \"" + Excerpt(field) + "\" is not a whole number";
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*x);
}

// Adds the row of the record to the job; empty, or what is wrong with the row.
std::string AddRow(const SheetRecord& record, const ColumnPlaces& places, NumberRule rule, Job& job,
                   UnreadAmounts& unread) {
  const std::string columns = std::to_string(ColumnCount);
  if (record.fields.size() > ColumnCount) {
    return std::to_string(record.fields.size()) + " fields where the header has " + columns +
           (rule.decimal_comma ? "" : " (a decimal comma? numbers take a point)");
  }
  // The last field may be left out, as spreadsheets do with an empty last column.
  if (record.fields.size() < ColumnCount - 1) {
    return std::to_string(record.fields.size()) + " fields where the header has " + columns;
  }
  static const std::string Empty;
  const auto field = [&](Column c) -> const std::string& {
    const std::size_t place = places[c];
    return place < record.fields.size() ? record.fields[place] : Empty;
  };
  const std::string kind = Lowered(field(KindColumn));
  const std::string& name = field(NameColumn);
  if (!IsUtf8Text(name)) return "the name is not UTF-8 text";
  if (kind != "stock" && kind != "part") {
    return "kind \"" + Excerpt(field(KindColumn)) + "\" is neither stock nor part";
  }
  std::string error;
  const bool stock = kind == "stock";
  const std::size_t row = stock ? job.stock.size() : job.parts.size();
  const std::optional<Length> length = AmountField<LengthUnit>(
      field(LengthColumn), "length", rule, error,
      {stock ? AmountPlace::StockLength : AmountPlace::PartLength, row}, unread);
  if (!error.empty()) return error;
  if (!length) return "a " + kind + " row needs a length";
  const std::optional<std::int32_t> quantity =
      WholeField(field(QuantityColumn), "quantity", rule, error);
  if (!error.empty()) return error;
  const std::optional<Money> price = AmountField<MoneyUnit>(
      field(PriceColumn), "price", rule, error, {AmountPlace::StockPrice, row}, unread);
  if (!error.empty()) return error;
  if (stock) {
    job.stock.push_back({*length, price, quantity, name});
    return "";
  }
  if (!quantity) return "a part row needs a quantity";
  if (price) return "a part row has no price";
  job.parts.push_back({*length, *quantity, name});
  return "";
}

// A name as a field: quoted, its quotes doubled, where it holds a comma, a quote or a line end.
std::string NameField(const std::string& name) {
  if (name.find_first_of(",\"\n") == std::string::npos) return name;
  std::string field = "\"";
  for (char c : name) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::vector<std::string> SheetLines(const Job& job) {
  std::vector<std::string> lines = {"kind,name,length,quantity,price"};
  for (const StockRow& row : job.stock) {
    lines.push_back("stock," + NameField(row.name) + "," + ShortText(row.length) + "," +
                    (row.on_hand ? std::to_string(*row.on_hand) : "") + "," +
                    (row.price ? MoneyText(*row.price) : ""));
  }
  for (const PartRow& row : job.parts) {
    lines.push_back("part," + NameField(row.name) + "," + ShortText(row.length) + "," +
                    std::to_string(row.quantity) + ",");
  }
  return lines;
}

// The first record that holds more than separators and blanks.
const RawRecord* FirstFilled(const std::vector<RawRecord>& records) {
  for (const RawRecord& record : records) {
    if (record.text.find_first_not_of(",; \t\"") != std::string::npos) return &record;
  }
  return nullptr;
}

// The first row that holds more than separators and blanks names a job sheet's column.
bool FirstRowNamesAColumn(std::string_view bytes) {
  const Utf8Text text = AsUtf8(bytes);
  if (!text.ok) return false;
  const std::vector<RawRecord> raw = RawRecordsOf(text.text);
  const RawRecord* first = FirstFilled(raw);
  if (first == nullptr) return false;
  for (const char separator : {',', ';'}) {
    for (const std::string& field : SplitFields(first->text, separator)) {
      const std::string name = Lowered(field);
      if (std::find(ColumnNames.begin(), ColumnNames.end(), name) != ColumnNames.end()) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

JobOutcome JobOfSpreadsheet(std::string_view bytes, std::string_view file_name,
                            const std::string& job_name) {
  JobOutcome outcome;
  const std::string prefix = std::string(file_name) + ": ";
  const Utf8Text text = AsUtf8(bytes);
  if (!text.ok) {
    outcome.message = prefix + text.message;
    return outcome;
  }
  std::vector<RawRecord> raw = RawRecordsOf(text.text);
  const RawRecord* header = FirstFilled(raw);
  std::string why = header == nullptr ? "the sheet is empty" : "";
  const char separator = header == nullptr ? ',' : SeparatorOf(*header, why);
  if (!why.empty()) {
    outcome.message = prefix + LinePrefix(header == nullptr ? 1 : header->line) +
                      std::string(HeaderRule) + " (" + why + ")";
    return outcome;
  }
  const ColumnPlaces places = PlacesOf(SplitFields(header->text, separator), why);
  const std::size_t header_line = header->line;
  const std::vector<SheetRecord> records = RecordsOf(std::move(raw), separator);
  const NumberRule rule{separator == ';'};
  outcome.job.name = job_name;
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (records[r].line <= header_line) continue;
    std::string error = records[r].unclosed
                            ? "a quote opens a field that never closes"
                            : AddRow(records[r], places, rule, outcome.job, outcome.unread);
    if (!error.empty()) {
      outcome.message = prefix + LinePrefix(records[r].line) + error;
      outcome.job = Job{};
      outcome.unread.clear();
      return outcome;
    }
  }
  outcome.ok = true;
  return outcome;
}

bool IsJobSpreadsheetText(std::string_view bytes) {
  // What reads as a problem file stays one; nothing else can: a first row that names a column
  // is never two numbers.
  return !ParseProblemFile(bytes).ok && FirstRowNamesAColumn(bytes);
}

bool IsJobSpreadsheetFile(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, MaxSheetBytes)) return false;
  // A sheet too large to read is told so as a sheet; no problem file is that large. Its head is
  // enough to know it.
  if (bytes.size() > MaxSheetBytes) return FirstRowNamesAColumn(bytes.substr(0, 64 * 1024));
  return IsJobSpreadsheetText(bytes);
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

namespace tresvane {

// Until the material column is read, an order is the plain job of the sheet.
OrderOutcome OrderOfSpreadsheet(std::string_view text, std::string_view file_name,
                                const std::string& job_name) {
  JobOutcome read = JobOfSpreadsheet(text, file_name, job_name);
  OrderOutcome outcome;
  outcome.ok = read.ok;
  outcome.message = std::move(read.message);
  if (read.ok) {
    outcome.order = OrderOfJob(read.job);
    outcome.unread.push_back(std::move(read.unread));
  }
  return outcome;
}

OrderOutcome ReadOrderSpreadsheet(const std::filesystem::path& file) {
  JobOutcome read = ReadJobSpreadsheet(file);
  OrderOutcome outcome;
  outcome.ok = read.ok;
  outcome.message = std::move(read.message);
  if (read.ok) {
    outcome.order = OrderOfJob(read.job);
    outcome.unread.push_back(std::move(read.unread));
  }
  return outcome;
}

std::string OrderSpreadsheetText(const Order& order) {
  return JobSpreadsheetText(JobOfMaterial(order, 0));
}

FileOutcome WriteOrderSpreadsheet(const std::filesystem::path& file, const Order& order) {
  if (std::string why = WhyOrderUnwritable(order); !why.empty()) return {false, why};
  return WriteJobSpreadsheet(file, JobOfMaterial(order, 0));
}

}  // namespace tresvane
