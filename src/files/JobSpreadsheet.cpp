#include "files/JobSpreadsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
  MaterialColumn,  // only in a sheet of materials
  ColumnCount
};
constexpr std::array<std::string_view, ColumnCount> ColumnNames = {"kind",     "name",  "length",
                                                                   "quantity", "price", "material"};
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

// Where each column stands in a row: the index of its field, or `columns` for a column the
// header does not name (only the material column may be left out).
struct ColumnPlaces {
  std::array<std::size_t, ColumnCount> at{};
  std::size_t columns = 0;
  std::size_t& operator[](std::size_t c) { return at[c]; }
  std::size_t operator[](std::size_t c) const { return at[c]; }
  bool HasMaterials() const { return at[MaterialColumn] < columns; }
};

// The places of the columns the header names; empty `why` when it names each of them once and
// nothing else, else what is wrong with it.
ColumnPlaces PlacesOf(const std::vector<std::string>& header, std::string& why) {
  ColumnPlaces places;
  places.at.fill(header.size());
  places.columns = header.size();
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
  for (std::size_t c = 0; c < MaterialColumn; ++c) {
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

const std::string& FieldOf(const SheetRecord& record, const ColumnPlaces& places, Column c) {
  static const std::string Empty;
  const std::size_t place = places[c];
  return place < record.fields.size() ? record.fields[place] : Empty;
}

// Empty when the record has the header's fields, else what is wrong with their count.
std::string FieldCountProblem(const SheetRecord& record, const ColumnPlaces& places,
                              NumberRule rule) {
  const std::string columns = std::to_string(places.columns);
  if (record.fields.size() > places.columns) {
    return std::to_string(record.fields.size()) + " fields where the header has " + columns +
           (rule.decimal_comma ? "" : " (a decimal comma? numbers take a point)");
  }
  // The last field may be left out, as spreadsheets do with an empty last column.
  if (record.fields.size() + 1 < places.columns) {
    return std::to_string(record.fields.size()) + " fields where the header has " + columns;
  }
  return "";
}

// Adds the row of the record to the job; empty, or what is wrong with the row.
std::string AddRow(const SheetRecord& record, const ColumnPlaces& places, NumberRule rule, Job& job,
                   UnreadAmounts& unread) {
  const auto field = [&](Column c) -> const std::string& { return FieldOf(record, places, c); };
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

// The rows of a job or a material, each led by `lead` (the material's field and its comma, or
// nothing).
void AddSheetLines(const std::vector<StockRow>& stock, const std::vector<PartRow>& parts,
                   const std::string& lead, std::vector<std::string>& lines) {
  for (const StockRow& row : stock) {
    lines.push_back(lead + "stock," + NameField(row.name) + "," + ShortText(row.length) + "," +
                    (row.on_hand ? std::to_string(*row.on_hand) : "") + "," +
                    (row.price ? MoneyText(*row.price) : ""));
  }
  for (const PartRow& row : parts) {
    lines.push_back(lead + "part," + NameField(row.name) + "," + ShortText(row.length) + "," +
                    std::to_string(row.quantity) + ",");
  }
}

std::vector<std::string> SheetLines(const Job& job) {
  std::vector<std::string> lines = {"kind,name,length,quantity,price"};
  AddSheetLines(job.stock, job.parts, "", lines);
  return lines;
}

// A plain job's lines as the sheet of one job; an order of materials' with the material column
// first, material by material.
std::vector<std::string> SheetLines(const Order& order) {
  if (IsPlainJob(order)) return SheetLines(JobOfMaterial(order, 0));
  std::vector<std::string> lines = {"material,kind,name,length,quantity,price"};
  for (const Material& material : order.materials) {
    AddSheetLines(material.stock, material.parts, NameField(material.name) + ",", lines);
  }
  return lines;
}

// Why the order's sheet would not read back as the order: each row names its material, so a
// material needs a name and a row. Empty when it would.
std::string WhySheetLosesMaterials(const Order& order) {
  if (IsPlainJob(order)) return "";
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    const Material& material = order.materials[m];
    if (material.name.empty()) {
      return "material " + std::to_string(m + 1) + ": a sheet names the material of every row";
    }
    if (material.stock.empty() && material.parts.empty()) {
      return material.name + ": a material without rows has no place in a sheet";
    }
  }
  return "";
}

// The materials of a sheet as they are read: in the order the sheet first names them.
struct SheetMaterials {
  std::vector<std::string> names;
  std::vector<Job> jobs;  // each material's rows
  std::vector<UnreadAmounts> unread;
  std::unordered_map<std::string, std::size_t> index;
};

// The index of the material the record names, made when the sheet names it first; empty `why`,
// else what is wrong with the material's field.
std::size_t MaterialOfRecord(const SheetRecord& record, const ColumnPlaces& places,
                             SheetMaterials& sheet, std::string& why) {
  if (!places.HasMaterials()) return 0;
  const std::string& name = FieldOf(record, places, MaterialColumn);
  if (name.empty()) {
    why = "the material is empty; a sheet with a material column names the material of every row";
    return 0;
  }
  if (!IsUtf8Text(name)) {
    why = "the material is not UTF-8 text";
    return 0;
  }
  const auto [it, added] = sheet.index.try_emplace(name, sheet.names.size());
  if (added) {
    sheet.names.push_back(name);
    sheet.jobs.emplace_back();
    sheet.unread.emplace_back();
  }
  return it->second;
}

// What is wrong with the record, or empty when its row is added to its material.
std::string AddRecord(const SheetRecord& record, const ColumnPlaces& places, NumberRule rule,
                      SheetMaterials& sheet) {
  if (record.unclosed) return "a quote opens a field that never closes";
  std::string why = FieldCountProblem(record, places, rule);
  if (!why.empty()) return why;
  const std::size_t m = MaterialOfRecord(record, places, sheet, why);
  if (!why.empty()) return why;
  return AddRow(record, places, rule, sheet.jobs[m], sheet.unread[m]);
}

// The order of the sheet's materials, named `job_name`: the plain job of a sheet without the
// material column.
Order OrderOfSheet(SheetMaterials& sheet, bool materials, const std::string& job_name) {
  if (!materials) {
    // The rows are moved, not copied: a sheet may hold a million of them.
    Job& job = sheet.jobs[0];
    job.name = job_name;
    std::vector<StockRow> stock = std::move(job.stock);
    std::vector<PartRow> parts = std::move(job.parts);
    Order order = OrderOfJob(job);
    order.materials[0].stock = std::move(stock);
    order.materials[0].parts = std::move(parts);
    return order;
  }
  Order order;
  order.name = job_name;
  order.version = MaterialsJobVersion;
  for (std::size_t m = 0; m < sheet.names.size(); ++m) {
    order.materials.push_back(
        {sheet.names[m], {}, std::move(sheet.jobs[m].stock), std::move(sheet.jobs[m].parts)});
  }
  return order;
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

namespace {

// The order of the sheet; `header_line` is the line of its header, once it is read.
OrderOutcome SheetOrder(std::string_view bytes, std::string_view file_name,
                        const std::string& job_name, std::size_t& header_line) {
  OrderOutcome outcome;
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
  header_line = header->line;
  const std::vector<SheetRecord> records = RecordsOf(std::move(raw), separator);
  const NumberRule rule{separator == ';'};
  SheetMaterials sheet;
  // A sheet of one job fills its one job, whatever its rows.
  if (!places.HasMaterials()) {
    sheet.jobs.emplace_back();
    sheet.unread.emplace_back();
  }
  for (const SheetRecord& record : records) {
    if (record.line <= header_line) continue;
    if (std::string error = AddRecord(record, places, rule, sheet); !error.empty()) {
      outcome.message = prefix + LinePrefix(record.line) + error;
      return outcome;
    }
  }
  outcome.order = OrderOfSheet(sheet, places.HasMaterials(), job_name);
  outcome.unread = std::move(sheet.unread);
  outcome.ok = true;
  return outcome;
}

}  // namespace

OrderOutcome OrderOfSpreadsheet(std::string_view bytes, std::string_view file_name,
                                const std::string& job_name) {
  std::size_t header_line = 0;
  return SheetOrder(bytes, file_name, job_name, header_line);
}

// The one job of a sheet without the material column; a sheet of materials is refused as more
// than one job, at its header.
JobOutcome JobOfSpreadsheet(std::string_view bytes, std::string_view file_name,
                            const std::string& job_name) {
  std::size_t header_line = 0;
  OrderOutcome read = SheetOrder(bytes, file_name, job_name, header_line);
  JobOutcome outcome;
  if (!read) {
    outcome.message = std::move(read.message);
    return outcome;
  }
  if (read.order.version != PlainJobVersion) {
    outcome.message = std::string(file_name) + ": " + LinePrefix(header_line) +
                      "the material column makes a job of materials, not one job";
    return outcome;
  }
  outcome.ok = true;
  outcome.job = TakeJobOfPlainJob(std::move(read.order));
  outcome.unread = std::move(read.unread.front());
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

// The sheet's text read by `read` (the sheet of one job or of materials), or the outcome of a
// file that cannot be read.
template <typename Outcome, typename Read>
Outcome ReadSheetFile(const std::filesystem::path& file, Read read) {
  const std::string file_name = file.string();
  std::string bytes;
  Outcome outcome;
  const FileOutcome bytes_read = ReadFileBytes(file, bytes, MaxSheetBytes);
  if (!bytes_read) {
    outcome.message = file_name + ": cannot be read" +
                      (bytes_read.reason.empty() ? "" : ": " + bytes_read.reason);
    return outcome;
  }
  if (bytes.size() > MaxSheetBytes) {
    outcome.message = file_name + ": larger than a job file can be";
    return outcome;
  }
  try {
    return read(bytes, file_name, file.stem().string());
  } catch (const std::exception&) {
    outcome.message = file_name + ": too large to read";
    return outcome;
  }
}

JobOutcome ReadJobSpreadsheet(const std::filesystem::path& file) {
  return ReadSheetFile<JobOutcome>(file, JobOfSpreadsheet);
}

OrderOutcome ReadOrderSpreadsheet(const std::filesystem::path& file) {
  return ReadSheetFile<OrderOutcome>(file, OrderOfSpreadsheet);
}

std::string JobSpreadsheetText(const Job& job) { return JoinLines(SheetLines(job)); }

FileOutcome WriteJobSpreadsheet(const std::filesystem::path& file, const Job& job) {
  if (std::string why = WhyJobUnwritable(job); !why.empty()) return {false, why};
  return WriteLinesReplacing(file, SheetLines(job));
}

std::string OrderSpreadsheetText(const Order& order) { return JoinLines(SheetLines(order)); }

FileOutcome WriteOrderSpreadsheet(const std::filesystem::path& file, const Order& order) {
  if (std::string why = WhyOrderUnwritable(order); !why.empty()) return {false, why};
  if (std::string why = WhySheetLosesMaterials(order); !why.empty()) return {false, why};
  return WriteLinesReplacing(file, SheetLines(order));
}

}  // namespace tresvane
