#include "files/JobFile.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "files/JsonReading.h"
#include "files/MessageExcerpt.h"
#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "model/TextFiles.h"
#include "model/Utf8Text.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

// A job file larger than this is no job a person typed or a program wrote for this one.
constexpr std::size_t MaxJobFileBytes = 64 * 1024 * 1024;

// What is wrong with the document; caught where the reading ends.
struct JobFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw JobFileError(where.empty() ? what : where + ": " + what);
}

std::string Member(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Refuses a key the object should not have, in the order the document gives them.
void RefuseUnknownKeys(const Json& object, const std::string& where,
                       std::initializer_list<std::string_view> known) {
  for (const auto& item : object.items()) {
    bool found = false;
    for (std::string_view key : known) found = found || item.key() == key;
    if (!found) Refuse(where, "unknown key '" + Excerpt(item.key()) + "'");
  }
}

const Json& Required(const Json& object, const std::string& where, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(where, "missing key '" + std::string(key) + "'");
  return *it;
}

const Json* Optional(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void ExpectType(bool ok, const Json& value, const std::string& what, std::string_view expected) {
  if (!ok) Refuse(what, "expected " + std::string(expected) + ", not " + value.type_name());
}

double NumberOf(const Json& value, const std::string& what) {
  ExpectType(value.is_number(), value, what, "a number");
  return value.get<double>();
}

// Where an amount stands, and the numbers read so far that were none.
struct AmountSpot {
  AmountPlace place;
  std::size_t row;
  UnreadAmounts& unread;
};

// A length or a price: a number with at most two decimals. One with more, or beyond the amounts,
// is kept in `unread` for the job check to name, and the job holds 0 in its place.
template <typename Unit>
Amount<Unit> AmountOf(const Json& value, const std::string& what, AmountSpot spot) {
  const double x = NumberOf(value, what);
  const AmountReading read = ReadHundredths(x);
  if (read.fault == AmountFault::None) return Amount<Unit>::FromHundredths(read.hundredths);
  spot.unread.push_back({spot.place, spot.row, x});
  return {};
}

Length LengthOf(const Json& value, const std::string& what, AmountSpot spot) {
  return AmountOf<LengthUnit>(value, what, spot);
}

std::int32_t WholeNumberOf(const Json& value, const std::string& what) {
  ExpectType(value.is_number(), value, what, "a whole number");
  if (value.is_number_float()) {
    const double x = value.get<double>();
    if (!std::isfinite(x) || x != std::floor(x)) {
      Refuse(what, "expected a whole number, not " + Excerpt(value.dump()));
    }
  }
  constexpr auto Low = std::numeric_limits<std::int32_t>::min();
  constexpr auto High = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{High}) {
    Refuse(what, Excerpt(value.dump()) + " is out of range");
  }
  const double x = value.get<double>();
  if (x < Low || x > High) Refuse(what, Excerpt(value.dump()) + " is out of range");
  return static_cast<std::int32_t>(x);
}

std::string TextOf(const Json& value, const std::string& what) {
  ExpectType(value.is_string(), value, what, "a text");
  return value.get<std::string>();
}

const Json& ObjectAt(const Json& value, const std::string& what) {
  ExpectType(value.is_object(), value, what, "an object");
  return value;
}

void ReadFormat(const Json& document) {
  const Json* format = Optional(document, "format");
  if (format == nullptr) {
    Refuse("", "missing key 'format': not a job file (\"format\": \"tresvane-job\")");
  }
  if (!format->is_string() || format->get<std::string>() != JobFormatName) {
    Refuse("", "format " + Excerpt(format->dump()) + " is not a job file (\"tresvane-job\")");
  }
  const std::int32_t version = WholeNumberOf(Required(document, "", "version"), "version");
  if (version > JobFormatVersion) {
    Refuse("", "version " + std::to_string(version) + " is newer than this program reads (" +
                   std::to_string(JobFormatVersion) + ")");
  }
  if (version < 1) Refuse("", "version " + std::to_string(version) + " is not a job file version");
}

Method MethodOf(const Json& value) {
  const std::string text = TextOf(value, "method");
  if (text == "A") return Method::A;
  if (text == "B") return Method::B;
  Refuse("method", Excerpt(value.dump()) + " is neither \"A\" nor \"B\"");
}

Trim TrimOf(const Json& value, UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, "trim");
  RefuseUnknownKeys(object, "trim", {"start", "end"});
  Trim trim;
  if (const Json* start = Optional(object, "start")) {
    trim.start = LengthOf(*start, "trim.start", {AmountPlace::TrimStart, 0, unread});
  }
  if (const Json* end = Optional(object, "end")) {
    trim.end = LengthOf(*end, "trim.end", {AmountPlace::TrimEnd, 0, unread});
  }
  return trim;
}

StockRow StockRowOf(const Json& value, const std::string& where, std::size_t k,
                    UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, where);
  RefuseUnknownKeys(object, where, {"length", "price", "on_hand", "name"});
  StockRow row;
  row.length = LengthOf(Required(object, where, "length"), Member(where, "length"),
                        {AmountPlace::StockLength, k, unread});
  if (const Json* price = Optional(object, "price"); price != nullptr && !price->is_null()) {
    row.price =
        AmountOf<MoneyUnit>(*price, Member(where, "price"), {AmountPlace::StockPrice, k, unread});
  }
  if (const Json* on_hand = Optional(object, "on_hand");
      on_hand != nullptr && !on_hand->is_null()) {
    row.on_hand = WholeNumberOf(*on_hand, Member(where, "on_hand"));
  }
  if (const Json* name = Optional(object, "name")) row.name = TextOf(*name, Member(where, "name"));
  return row;
}

PartRow PartRowOf(const Json& value, const std::string& where, std::size_t i,
                  UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, where);
  RefuseUnknownKeys(object, where, {"length", "quantity", "name"});
  PartRow row;
  row.length = LengthOf(Required(object, where, "length"), Member(where, "length"),
                        {AmountPlace::PartLength, i, unread});
  row.quantity = WholeNumberOf(Required(object, where, "quantity"), Member(where, "quantity"));
  if (const Json* name = Optional(object, "name")) row.name = TextOf(*name, Member(where, "name"));
  return row;
}

template <typename Row, typename ReadRow>
std::vector<Row> RowsOf(const Json& value, const std::string& key, ReadRow read_row,
                        UnreadAmounts& unread) {
  ExpectType(value.is_array(), value, key, "a list");
  std::vector<Row> rows;
  for (std::size_t i = 0; i < value.size(); ++i) {
    rows.push_back(read_row(value[i], key + "[" + std::to_string(i) + "]", i, unread));
  }
  return rows;
}

Job JobOfDocument(const Json& document, UnreadAmounts& unread) {
  ExpectType(document.is_object(), document, "the document", "an object");
  ReadFormat(document);
  RefuseUnknownKeys(document, "",
                    {"format", "version", "name", "method", "saw_cut", "trim", "min_offcut",
                     "time_limit", "stock", "parts", "result"});
  Job job;
  if (const Json* name = Optional(document, "name")) job.name = TextOf(*name, "name");
  if (const Json* method = Optional(document, "method")) job.method = MethodOf(*method);
  if (const Json* saw_cut = Optional(document, "saw_cut")) {
    job.saw_cut = LengthOf(*saw_cut, "saw_cut", {AmountPlace::SawCut, 0, unread});
  }
  if (const Json* trim = Optional(document, "trim")) job.trim = TrimOf(*trim, unread);
  if (const Json* min_offcut = Optional(document, "min_offcut")) {
    job.min_offcut = LengthOf(*min_offcut, "min_offcut", {AmountPlace::MinOffcut, 0, unread});
  }
  if (const Json* time_limit = Optional(document, "time_limit");
      time_limit != nullptr && !time_limit->is_null()) {
    job.time_limit = NumberOf(*time_limit, "time_limit");
  }
  job.stock = RowsOf<StockRow>(Required(document, "", "stock"), "stock", StockRowOf, unread);
  job.parts = RowsOf<PartRow>(Required(document, "", "parts"), "parts", PartRowOf, unread);
  return job;
}

// A time limit as a person writes it: a whole number without a point.
Json SecondsJson(double x) {
  const std::string text = FormatByPattern(x, "######0.00");
  const double rounded = ReadNumber(text);
  if (text.ends_with(".00") && std::abs(x) < 1e15) return static_cast<std::int64_t>(rounded);
  return rounded;
}

}  // namespace

JobOutcome JobOfJson(std::string_view text, std::string_view file_name) {
  JobOutcome outcome;
  const std::string prefix = std::string(file_name) + ": ";
  try {
    const JsonReading reading = ReadJsonDocument(text, JobDocumentBounds);
    if (!reading) {
      outcome.message = prefix + reading.message;
      return outcome;
    }
    outcome.job = JobOfDocument(reading.document, outcome.unread);
    outcome.ok = true;
  } catch (const JobFileError& error) {
    outcome.message = prefix + error.what();
  } catch (const std::exception& error) {
    outcome.message = prefix + error.what();
  }
  return outcome;
}

JobOutcome ReadJobFile(const std::filesystem::path& file) {
  const std::string file_name = file.string();
  std::string bytes;
  const FileOutcome read = ReadFileBytes(file, bytes, MaxJobFileBytes);
  if (!read) {
    JobOutcome outcome;
    outcome.message =
        file_name + ": cannot be read" + (read.reason.empty() ? "" : ": " + read.reason);
    return outcome;
  }
  if (bytes.size() > MaxJobFileBytes) {
    JobOutcome outcome;
    outcome.message = file_name + ": larger than a job file can be";
    return outcome;
  }
  return JobOfJson(bytes, file_name);
}

std::string WhyJobUnwritable(const Job& job) {
  if (!IsUtf8Text(job.name)) return "job: the name is not UTF-8 text";
  if (job.time_limit && !std::isfinite(*job.time_limit)) {
    return "job: a setting is not a finite number";
  }
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    if (!IsUtf8Text(job.stock[k].name)) {
      return StockRowName(job, k) + ": the name is not UTF-8 text";
    }
  }
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    if (!IsUtf8Text(job.parts[i].name)) return PartRowName(job, i) + ": the name is not UTF-8 text";
  }
  return "";
}

nlohmann::ordered_json JobDocument(const Job& job) {
  Json stock = Json::array();
  for (const StockRow& row : job.stock) {
    stock.push_back({{"length", row.length},
                     {"price", row.price ? Json(*row.price) : Json(nullptr)},
                     {"on_hand", row.on_hand ? Json(*row.on_hand) : Json(nullptr)},
                     {"name", row.name}});
  }
  Json parts = Json::array();
  for (const PartRow& row : job.parts) {
    parts.push_back({{"length", row.length}, {"quantity", row.quantity}, {"name", row.name}});
  }
  Json document = {{"format", JobFormatName},
                   {"version", JobFormatVersion},
                   {"name", job.name},
                   {"method", job.method == Method::A ? "A" : "B"},
                   {"saw_cut", job.saw_cut},
                   {"trim", {{"start", job.trim.start}, {"end", job.trim.end}}},
                   {"min_offcut", job.min_offcut}};
  if (job.time_limit) document["time_limit"] = SecondsJson(*job.time_limit);
  document["stock"] = std::move(stock);
  document["parts"] = std::move(parts);
  return document;
}

std::string JobDocumentText(const nlohmann::ordered_json& document) {
  return document.dump(2) + "\n";
}

FileOutcome WriteJobFile(const std::filesystem::path& file, const Job& job) {
  if (std::string why = WhyJobUnwritable(job); !why.empty()) return {false, why};
  try {
    return WriteBytesReplacing(file, JobDocumentText(JobDocument(job)));
  } catch (const std::exception&) {
    return {false, "it could not be written"};
  }
}

}  // namespace tresvane

namespace tresvane {

// Until the file of materials is read, an order is the plain job of the file.
OrderOutcome OrderOfJson(std::string_view text, std::string_view file_name) {
  JobOutcome read = JobOfJson(text, file_name);
  OrderOutcome outcome;
  outcome.ok = read.ok;
  outcome.message = std::move(read.message);
  if (read.ok) {
    outcome.order = OrderOfJob(read.job);
    outcome.unread.push_back(std::move(read.unread));
  }
  return outcome;
}

OrderOutcome ReadOrderFile(const std::filesystem::path& file) {
  JobOutcome read = ReadJobFile(file);
  OrderOutcome outcome;
  outcome.ok = read.ok;
  outcome.message = std::move(read.message);
  if (read.ok) {
    outcome.order = OrderOfJob(read.job);
    outcome.unread.push_back(std::move(read.unread));
  }
  return outcome;
}

std::string WhyOrderUnwritable(const Order& order) {
  if (!IsPlainJob(order)) return "a job of several materials cannot be written yet";
  return WhyJobUnwritable(JobOfMaterial(order, 0));
}

nlohmann::ordered_json OrderDocument(const Order& order) {
  return JobDocument(JobOfMaterial(order, 0));
}

FileOutcome WriteOrderFile(const std::filesystem::path& file, const Order& order) {
  if (std::string why = WhyOrderUnwritable(order); !why.empty()) return {false, why};
  return WriteJobFile(file, JobOfMaterial(order, 0));
}

}  // namespace tresvane
