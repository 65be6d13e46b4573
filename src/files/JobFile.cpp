/*
 * Reads job files in JSON into an Order or a single Job, and writes them back as JSON text.
 * Reading goes from the file's bytes through ReadJsonDocument to OrderOfDocument, which descends
 * to settings, materials and rows and passes along the place it is at, such as
 * materials[0].stock[2], for messages. A wrong structure throws JobFileError, which OrderOfJson
 * turns into a message. An amount that cannot be held becomes 0 and is noted in a list of unread
 * amounts, one list per material in the order of the materials. Writing first asks why the job
 * could not be written, then builds the whole text, and only then replaces the file.
 */
#include "files/JobFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "files/JsonReading.h"
#include "files/MessageExcerpt.h"
#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "model/Rack.h"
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

// An empty place means the top of the document and adds no prefix. With the place materials[0] the
// message reads "materials[0]: missing key 'name'". Being noreturn, it lets callers end on it
// without a return value.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw JobFileError(where.empty() ? what : where + ": " + what);
}

// Builds the place of a key for messages: "length" in "materials[0].stock[2]" gives
// "materials[0].stock[2].length", while a key at the top of the document stands alone, without a
// leading point.
std::string Member(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Refuses a key the object should not have, in the order the document gives them.
void RefuseUnknownKeys(const Json& object, const std::string& where,
                       std::initializer_list<std::string_view> known) {
  // The reading stops at the first key not in the list, so one message names one key. A new key of
  // the format has to be added to the caller's list too, or files that have it are refused.
  for (const auto& item : object.items()) {
    bool found = false;
    for (std::string_view key : known) found = found || item.key() == key;
    if (!found) Refuse(where, "unknown key '" + Excerpt(item.key()) + "'");
  }
}

// The reference points into the object, so the document must outlive it. A key whose value is null
// counts as present here; the type check of the caller then refuses it.
const Json& Required(const Json& object, const std::string& where, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(where, "missing key '" + std::string(key) + "'");
  return *it;
}

// Null pointer means the key is absent. A key with the value null gives a pointer to that JSON
// null, so callers that take null for "not given" must also test is_null().
const Json* Optional(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The caller works out the type test and passes its result; the value is needed only for the name
// of its actual type in the message, as in "expected a number, not string".
void ExpectType(bool ok, const Json& value, const std::string& what, std::string_view expected) {
  if (!ok) Refuse(what, "expected " + std::string(expected) + ", not " + value.type_name());
}

// Integers and fractions both pass is_number() and are both converted to double.
double NumberOf(const Json& value, const std::string& what) {
  ExpectType(value.is_number(), value, what, "a number");
  return value.get<double>();
}

// Where an amount stands, and the numbers read so far that were none.
struct AmountSpot {
  // The row counts from 0 within its list; settings, which have no row, pass 0. The list is held
  // by reference, so a spot is made for one call and not kept.
  AmountPlace place;
  std::size_t row;
  UnreadAmounts& unread;
};

// A length or a price: a number with at most two decimals. One with more, or beyond the amounts,
// is kept in `unread` for the job check to name, and the job holds 0 in its place.
template <typename Unit>
Amount<Unit> AmountOf(const Json& value, const std::string& what, AmountSpot spot) {
  // A value of the wrong type throws, but a number that is no amount does not: 12.345 is noted
  // with its place and the reading goes on. One pass can thus collect several such numbers, and
  // whoever uses the result must look at the list before relying on a 0.
  const double x = NumberOf(value, what);
  const AmountReading read = ReadHundredths(x);
  if (read.fault == AmountFault::None) return Amount<Unit>::FromHundredths(read.hundredths);
  spot.unread.push_back({spot.place, spot.row, x});
  return {};
}

Length LengthOf(const Json& value, const std::string& what, AmountSpot spot) {
  return AmountOf<LengthUnit>(value, what, spot);
}

// Accepts a number written with a point as long as it is whole: 3.0 reads as 3, and 3.5 is
// refused.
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
  // The library keeps non-negative integers as unsigned 64-bit values, so these are compared as
  // integers, before any conversion: 2147483648 is refused here, 2147483647 passes.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{High}) {
    Refuse(what, Excerpt(value.dump()) + " is out of range");
  }
  // Negative integers and numbers with a point are left to this test. A double holds every 32-bit
  // integer exactly, so the comparison is exact at the limits, and the cast below is defined only
  // because it comes after.
  const double x = value.get<double>();
  if (x < Low || x > High) Refuse(what, Excerpt(value.dump()) + " is out of range");
  return static_cast<std::int32_t>(x);
}

std::string TextOf(const Json& value, const std::string& what) {
  ExpectType(value.is_string(), value, what, "a text");
  return value.get<std::string>();
}

// Hands back the same reference, so that a caller can check and name the object in one step.
const Json& ObjectAt(const Json& value, const std::string& what) {
  ExpectType(value.is_object(), value, what, "an object");
  return value;
}

// The version of the document: 1 (one job) or 2 (a job of materials).
int ReadFormat(const Json& document) {
  // The format is checked before the version, so that some other JSON file is told that it is not
  // a job file and not that it lacks a version.
  const Json* format = Optional(document, "format");
  if (format == nullptr) {
    Refuse("", "missing key 'format': not a job file (\"format\": \"tresvane-job\")");
  }
  // The type test must come first: get<std::string>() on a number would throw the library's own
  // error in place of this message.
  if (!format->is_string() || format->get<std::string>() != JobFormatName) {
    Refuse("", "format " + Excerpt(format->dump()) + " is not a job file (\"tresvane-job\")");
  }
  // Read as any whole number, so 2.0 counts as 2. Too high and too low get different messages,
  // since a higher version may come from a newer program.
  const std::int32_t version = WholeNumberOf(Required(document, "", "version"), "version");
  if (version > NewestJobVersion) {
    Refuse("", "version " + std::to_string(version) + " is newer than this program reads (" +
                   std::to_string(NewestJobVersion) + ")");
  }
  if (version < PlainJobVersion) {
    Refuse("", "version " + std::to_string(version) + " is not a job file version");
  }
  return version;
}

// The letters are matched exactly, so "a" is refused.
Method MethodOfJson(const Json& value, const std::string& what) {
  const std::string text = TextOf(value, what);
  if (text == "A") return Method::A;
  if (text == "B") return Method::B;
  Refuse(what, Excerpt(value.dump()) + " is neither \"A\" nor \"B\"");
}

Trim TrimOf(const Json& value, const std::string& what, UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, what);
  RefuseUnknownKeys(object, what, {"start", "end"});
  // A missing end keeps its default; it is not filled in from the job. An empty object therefore
  // still counts as a trim given, and in a material it takes the place of the job's trim as a
  // whole.
  Trim trim;
  if (const Json* start = Optional(object, "start")) {
    trim.start = LengthOf(*start, Member(what, "start"), {AmountPlace::TrimStart, 0, unread});
  }
  if (const Json* end = Optional(object, "end")) {
    trim.end = LengthOf(*end, Member(what, "end"), {AmountPlace::TrimEnd, 0, unread});
  }
  return trim;
}

// The settings the object gives of method, saw cut, trims and minimum remnant: the job's at the
// top of the document, a material's own in it. `where` is the object's place.
MaterialSettings SettingsOf(const Json& object, const std::string& where, UnreadAmounts& unread) {
  // A setting whose key is absent stays unset, which is different from 0: OrderOfDocument puts
  // defaults in for the job, while a material leaves it unset to follow the job. An amount that
  // could not be read still sets its field, to 0, so that material does not fall back on the job's
  // value.
  MaterialSettings settings;
  if (const Json* method = Optional(object, "method")) {
    settings.method = MethodOfJson(*method, Member(where, "method"));
  }
  if (const Json* saw_cut = Optional(object, "saw_cut")) {
    settings.saw_cut =
        LengthOf(*saw_cut, Member(where, "saw_cut"), {AmountPlace::SawCut, 0, unread});
  }
  if (const Json* trim = Optional(object, "trim")) {
    settings.trim = TrimOf(*trim, Member(where, "trim"), unread);
  }
  if (const Json* min_offcut = Optional(object, "min_offcut")) {
    settings.min_offcut =
        LengthOf(*min_offcut, Member(where, "min_offcut"), {AmountPlace::MinOffcut, 0, unread});
  }
  return settings;
}

// The ids of the rack pieces a row stands for, written as the rack prints them; one for each of
// the row's bars on hand.
std::vector<std::string> RackIdsOf(const Json& value, const std::string& what,
                                   const std::optional<std::int32_t>& on_hand) {
  ExpectType(value.is_array(), value, what, "a list");
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string at = what + "[" + std::to_string(i) + "]";
    // Each id is read and printed again, so equal pieces end up as equal texts;
    // RefuseRepeatedRackIds compares them as text and depends on this.
    const std::optional<RackSerial> serial = PieceIdOfText(TextOf(value[i], at));
    if (!serial) Refuse(at, Excerpt(value[i].dump()) + " is no rack piece's id (such as R000123)");
    ids.push_back(PieceIdText(*serial));
  }
  // A row with a rack list must state its bars on hand, even when the list is empty. Two bars with
  // one id are refused as "1 rack pieces for 2 bars on hand". A negative number turns into a huge
  // unsigned one in the cast and so matches no list.
  if (!on_hand || static_cast<std::size_t>(*on_hand) != ids.size()) {
    Refuse(what, std::to_string(ids.size()) + " rack pieces for " +
                     (on_hand ? std::to_string(*on_hand) : std::string("no number of")) +
                     " bars on hand");
  }
  return ids;
}

StockRow StockRowOf(const Json& value, const std::string& where, std::size_t k,
                    UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, where);
  RefuseUnknownKeys(object, where, {"length", "price", "on_hand", "name", "rack"});
  StockRow row;
  row.length = LengthOf(Required(object, where, "length"), Member(where, "length"),
                        {AmountPlace::StockLength, k, unread});
  // Null means the same as a missing key, here and for on_hand below, because StockJson writes
  // null for a value that is not set. A null name or rack is refused.
  if (const Json* price = Optional(object, "price"); price != nullptr && !price->is_null()) {
    row.price =
        AmountOf<MoneyUnit>(*price, Member(where, "price"), {AmountPlace::StockPrice, k, unread});
  }
  if (const Json* on_hand = Optional(object, "on_hand");
      on_hand != nullptr && !on_hand->is_null()) {
    row.on_hand = WholeNumberOf(*on_hand, Member(where, "on_hand"));
  }
  if (const Json* name = Optional(object, "name")) row.name = TextOf(*name, Member(where, "name"));
  // Must come after on_hand has been read, since the number of ids is checked against it.
  if (const Json* rack = Optional(object, "rack")) {
    row.rack = RackIdsOf(*rack, Member(where, "rack"), row.on_hand);
  }
  return row;
}

// A rack piece is one bar: two rows, or two materials, cannot both stand for it.
void RefuseRepeatedRackIds(const Order& order) {
  // One set serves the whole order, so an id listed twice within a single row is caught as well.
  std::set<std::string> seen;
  for (const Material& material : order.materials) {
    for (const StockRow& row : material.stock) {
      for (const std::string& id : row.rack) {
        if (!seen.insert(id).second) Refuse("", "the rack piece " + id + " stands in two places");
      }
    }
  }
}

PartRow PartRowOf(const Json& value, const std::string& where, std::size_t i,
                  UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, where);
  RefuseUnknownKeys(object, where, {"length", "quantity", "name"});
  PartRow row;
  // Length and quantity are required, unlike the name. The quantity is held only to the 32-bit
  // range here.
  row.length = LengthOf(Required(object, where, "length"), Member(where, "length"),
                        {AmountPlace::PartLength, i, unread});
  row.quantity = WholeNumberOf(Required(object, where, "quantity"), Member(where, "quantity"));
  if (const Json* name = Optional(object, "name")) row.name = TextOf(*name, Member(where, "name"));
  return row;
}

template <typename Row, typename ReadRow>
std::vector<Row> RowsOf(const Json& value, const std::string& key, ReadRow read_row,
                        UnreadAmounts& unread) {
  // The row reader is called with the value, its place, its index and the list of unread amounts,
  // the parameters StockRowOf and PartRowOf share. An empty list is accepted and gives no rows.
  ExpectType(value.is_array(), value, key, "a list");
  std::vector<Row> rows;
  for (std::size_t i = 0; i < value.size(); ++i) {
    rows.push_back(read_row(value[i], key + "[" + std::to_string(i) + "]", i, unread));
  }
  return rows;
}

// The stock and part rows of the object (the document of one job, or a material).
void ReadRows(const Json& object, const std::string& where, Material& material,
              UnreadAmounts& unread) {
  // Stock is read before parts, so the unread amounts stand in that order too.
  material.stock = RowsOf<StockRow>(Required(object, where, "stock"), Member(where, "stock"),
                                    StockRowOf, unread);
  material.parts =
      RowsOf<PartRow>(Required(object, where, "parts"), Member(where, "parts"), PartRowOf, unread);
}

Material MaterialOf(const Json& value, const std::string& where, UnreadAmounts& unread) {
  const Json& object = ObjectAt(value, where);
  RefuseUnknownKeys(object, where,
                    {"name", "method", "saw_cut", "trim", "min_offcut", "stock", "parts"});
  Material material;
  material.name = TextOf(Required(object, where, "name"), Member(where, "name"));
  // Settings come before the rows, which puts their unread amounts at the front of this material's
  // list.
  material.own = SettingsOf(object, where, unread);
  ReadRows(object, where, material, unread);
  return material;
}

void ReadMaterials(const Json& value, Order& order, std::vector<UnreadAmounts>& unread) {
  ExpectType(value.is_array(), value, "materials", "a list");
  if (value.empty()) Refuse("materials", "a job of version 2 needs at least one material");
  for (std::size_t m = 0; m < value.size(); ++m) {
    const std::string where = "materials[" + std::to_string(m) + "]";
    // A list is added for each material even if it stays empty, so that unread[m] belongs to
    // materials[m]. The reference is good only for this pass: the next emplace_back may move the
    // lists.
    UnreadAmounts& own = unread.emplace_back();
    Material material = MaterialOf(value[m], where, own);
    // The search runs before the material is added, or it would find itself. Materials with an
    // empty name may occur more than once.
    if (!material.name.empty() && FindMaterial(order, material.name)) {
      Refuse(where, "another material is named '" + Excerpt(material.name) + "'");
    }
    order.materials.push_back(std::move(material));
  }
}

// Whether the material takes the job's setting at the place.
bool TakesJobSetting(const MaterialSettings& own, AmountPlace place) {
  // Both ends of the trim go together: a material that gives only a start does not take the job's
  // end either. The places of rows belong to no job setting and give false.
  switch (place) {
    case AmountPlace::SawCut:
      return !own.saw_cut;
    case AmountPlace::TrimStart:
    case AmountPlace::TrimEnd:
      return !own.trim;
    case AmountPlace::MinOffcut:
      return !own.min_offcut;
    default:
      return false;
  }
}

// A setting of the job that was no amount is a problem of each material that takes it, told
// before the material's own; one that every material sets for itself is still told, by the first.
void HandOutJobUnread(const Order& order, const UnreadAmounts& job_unread,
                      std::vector<UnreadAmounts>& unread) {
  // Say the job's saw cut could not be read and there are two materials. If only the first has its
  // own, the second gets the problem; if both have their own, the first gets it, so that it is not
  // lost.
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    UnreadAmounts taken;
    for (const UnreadAmount& u : job_unread) {
      const bool by_none =
          std::none_of(order.materials.begin(), order.materials.end(),
                       [&u](const Material& other) { return TakesJobSetting(other.own, u.place); });
      if (TakesJobSetting(order.materials[m].own, u.place) || (m == 0 && by_none)) {
        taken.push_back(u);
      }
    }
    // Inserted at the front, ahead of what the material's own reading noted. The order within the
    // job's list is kept.
    unread[m].insert(unread[m].begin(), taken.begin(), taken.end());
  }
}

// Rows in the wrong place for the version are refused with the reason, before any other key.
void RefuseMisplacedRows(const Json& document, int version) {
  if (version == PlainJobVersion && Optional(document, "materials") != nullptr) {
    Refuse("", "unknown key 'materials': a job of materials is version 2");
  }
  if (version == MaterialsJobVersion) {
    for (const char* key : {"stock", "parts"}) {
      if (Optional(document, key) != nullptr) {
        Refuse("", "unknown key '" + std::string(key) +
                       "': a job of version 2 keeps its stock and parts in its materials");
      }
    }
  }
}

Order OrderOfDocument(const Json& document, std::vector<UnreadAmounts>& unread) {
  ExpectType(document.is_object(), document, "the document", "an object");
  const int version = ReadFormat(document);
  RefuseMisplacedRows(document, version);
  if (version == PlainJobVersion) {
    // A result is allowed, so that a file holding one can be opened as a job, but nothing here
    // reads it.
    RefuseUnknownKeys(document, "",
                      {"format", "version", "name", "method", "saw_cut", "trim", "min_offcut",
                       "time_limit", "stock", "parts", "result"});
  } else {
    RefuseUnknownKeys(document, "",
                      {"format", "version", "name", "method", "saw_cut", "trim", "min_offcut",
                       "time_limit", "materials", "result"});
  }
  Order order;
  order.version = version;
  if (const Json* name = Optional(document, "name")) order.name = TextOf(*name, "name");
  // Kept apart at first, because the two versions hand these problems out differently: version 1
  // gives them to its one material, version 2 spreads them with HandOutJobUnread.
  UnreadAmounts job_unread;
  const MaterialSettings settings = SettingsOf(document, "", job_unread);
  order.method = settings.method.value_or(Method::A);
  order.saw_cut = settings.saw_cut.value_or(Length());
  order.trim = settings.trim.value_or(Trim{});
  order.min_offcut = settings.min_offcut.value_or(Length());
  if (const Json* time_limit = Optional(document, "time_limit");
      time_limit != nullptr && !time_limit->is_null()) {
    order.time_limit = NumberOf(*time_limit, "time_limit");
  }
  if (version == PlainJobVersion) {
    // The one job becomes a single material without settings of its own; the settings stay in the
    // order. Its list starts with the job's unread amounts, and ReadRows adds those of the rows
    // after them.
    Material& material = order.materials.emplace_back();
    unread.push_back(std::move(job_unread));
    ReadRows(document, "", material, unread.back());
    RefuseRepeatedRackIds(order);
    return order;
  }
  ReadMaterials(Required(document, "", "materials"), order, unread);
  HandOutJobUnread(order, job_unread, unread);
  RefuseRepeatedRackIds(order);
  return order;
}

// A time limit as a person writes it: a whole number without a point.
Json SecondsJson(double x) {
  // The value goes through its two-decimal text: 90 gives "90.00" and is written as 90, while 2.5
  // gives "2.50" and stays 2.5. The bound of 1e15 keeps the conversion to a 64-bit integer within
  // range; larger values are written as doubles.
  const std::string text = FormatByPattern(x, "######0.00");
  const double rounded = ReadNumber(text);
  if (text.ends_with(".00") && std::abs(x) < 1e15) return static_cast<std::int64_t>(rounded);
  return rounded;
}

Json StockJson(const std::vector<StockRow>& rows) {
  // Started as an array so that no rows are written as [] and not as null, which RowsOf would
  // refuse on reading.
  Json stock = Json::array();
  for (const StockRow& row : rows) {
    Json out = {{"length", row.length},
                {"price", row.price ? Json(*row.price) : Json(nullptr)},
                {"on_hand", row.on_hand ? Json(*row.on_hand) : Json(nullptr)},
                {"name", row.name}};
    // Left out when empty, because a rack list without a number on hand is refused on reading,
    // even an empty one.
    if (!row.rack.empty()) out["rack"] = row.rack;
    stock.push_back(std::move(out));
  }
  return stock;
}

Json PartsJson(const std::vector<PartRow>& rows) {
  Json parts = Json::array();
  for (const PartRow& row : rows) {
    parts.push_back({{"length", row.length}, {"quantity", row.quantity}, {"name", row.name}});
  }
  return parts;
}

const char* MethodName(Method method) { return method == Method::A ? "A" : "B"; }

Json TrimJson(const Trim& trim) { return {{"start", trim.start}, {"end", trim.end}}; }

// The members every job file starts with, in their order, up to the rows.
Json DocumentHead(int version, const std::string& name, Method method, Length saw_cut,
                  const Trim& trim, Length min_offcut, std::optional<double> time_limit) {
  // The ordered JSON type keeps members in the order they are added, so this order is the order in
  // the file. A time limit that is not set is left out.
  Json document = {{"format", JobFormatName},      {"version", version}, {"name", name},
                   {"method", MethodName(method)}, {"saw_cut", saw_cut}, {"trim", TrimJson(trim)},
                   {"min_offcut", min_offcut}};
  if (time_limit) document["time_limit"] = SecondsJson(*time_limit);
  return document;
}

// A material as the document of materials holds it: its own settings only where it has them.
Json MaterialJson(const Material& material) {
  // The double braces matter: a list of pairs that begin with a text becomes an object. An unset
  // setting is left out below, so that the material still follows the job after the file is read
  // again; writing the job's value would fix it in the material.
  Json out = {{"name", material.name}};
  if (material.own.method) out["method"] = MethodName(*material.own.method);
  if (material.own.saw_cut) out["saw_cut"] = *material.own.saw_cut;
  if (material.own.trim) out["trim"] = TrimJson(*material.own.trim);
  if (material.own.min_offcut) out["min_offcut"] = *material.own.min_offcut;
  out["stock"] = StockJson(material.stock);
  out["parts"] = PartsJson(material.parts);
  return out;
}

// The bytes of the job file, or a message naming the file and why they cannot be had.
bool ReadJobBytes(const std::filesystem::path& file, std::string& bytes, std::string& message) {
  const std::string file_name = file.string();
  const FileOutcome read = ReadFileBytes(file, bytes, MaxJobFileBytes);
  if (!read) {
    message = file_name + ": cannot be read" + (read.reason.empty() ? "" : ": " + read.reason);
    return false;
  }
  // Checked apart from the read itself, so that a file that is too large gets its own reason and
  // is never parsed.
  if (bytes.size() > MaxJobFileBytes) {
    message = file_name + ": larger than a job file can be";
    return false;
  }
  return true;
}

// Why the rows' names cannot be written, naming the row led by `who`; empty when they can.
std::string WhyRowsUnwritable(const Job& job, const std::string& who) {
  // The library throws when it writes text that is not UTF-8. Looking beforehand gives a message
  // that names the row; the first bad one is reported, stock before parts.
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    if (!IsUtf8Text(job.stock[k].name)) {
      return who + StockRowName(job, k) + ": the name is not UTF-8 text";
    }
  }
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    if (!IsUtf8Text(job.parts[i].name)) {
      return who + PartRowName(job, i) + ": the name is not UTF-8 text";
    }
  }
  return "";
}

std::string WhyHeadUnwritable(const std::string& name, std::optional<double> time_limit) {
  if (!IsUtf8Text(name)) return "job: the name is not UTF-8 text";
  // JSON has no way to write infinity or NaN.
  if (time_limit && !std::isfinite(*time_limit)) return "job: a setting is not a finite number";
  return "";
}

}  // namespace

OrderOutcome OrderOfJson(std::string_view text, std::string_view file_name) {
  OrderOutcome outcome;
  const std::string prefix = std::string(file_name) + ": ";
  // Both the refusals made here and errors thrown by the library end in the catch below, so a bad
  // document comes back as a message led by the file name. The early return relies on a fresh
  // outcome counting as not ok.
  try {
    const JsonReading reading = ReadJsonDocument(text, JobDocumentBounds);
    if (!reading) {
      outcome.message = prefix + reading.message;
      return outcome;
    }
    outcome.order = OrderOfDocument(reading.document, outcome.unread);
    outcome.ok = true;
  } catch (const std::exception& error) {
    outcome.order = Order{};
    // The list is filled while the document is being read, so a refusal halfway can leave entries
    // in it; they are dropped, as there is no order they could belong to.
    outcome.unread.clear();
    outcome.message = prefix + error.what();
  }
  return outcome;
}

OrderOutcome ReadOrderFile(const std::filesystem::path& file) {
  std::string bytes;
  OrderOutcome outcome;
  if (!ReadJobBytes(file, bytes, outcome.message)) return outcome;
  return OrderOfJson(bytes, file.string());
}

// The one job of a file of version 1; a file of materials is refused as more than one job.
JobOutcome JobOfJson(std::string_view text, std::string_view file_name) {
  OrderOutcome read = OrderOfJson(text, file_name);
  JobOutcome outcome;
  if (!read) {
    outcome.message = std::move(read.message);
    return outcome;
  }
  if (read.order.version != PlainJobVersion) {
    outcome.message = std::string(file_name) + ": a job of materials (version 2), not one job";
    return outcome;
  }
  outcome.ok = true;
  outcome.job = TakeJobOfPlainJob(std::move(read.order));
  // Reading version 1 always leaves exactly one list, so front() exists here.
  outcome.unread = std::move(read.unread.front());
  return outcome;
}

JobOutcome ReadJobFile(const std::filesystem::path& file) {
  std::string bytes;
  JobOutcome outcome;
  if (!ReadJobBytes(file, bytes, outcome.message)) return outcome;
  return JobOfJson(bytes, file.string());
}

std::string WhyJobUnwritable(const Job& job) {
  if (std::string why = WhyHeadUnwritable(job.name, job.time_limit); !why.empty()) return why;
  return WhyRowsUnwritable(job, "");
}

nlohmann::ordered_json JobDocument(const Job& job) {
  Json document = DocumentHead(PlainJobVersion, job.name, job.method, job.saw_cut, job.trim,
                               job.min_offcut, job.time_limit);
  document["stock"] = StockJson(job.stock);
  document["parts"] = PartsJson(job.parts);
  return document;
}

Job TakeJobOfPlainJob(Order order) {
  // Throws if the order has no material. The rows are moved out before JobOfMaterial is called and
  // put into the job afterwards, so that long lists need not be copied; a caller should move the
  // order in for the same reason.
  Material& material = order.materials.at(0);
  std::vector<StockRow> stock = std::move(material.stock);
  std::vector<PartRow> parts = std::move(material.parts);
  Job job = JobOfMaterial(order, 0);
  job.stock = std::move(stock);
  job.parts = std::move(parts);
  return job;
}

std::string JobDocumentText(const nlohmann::ordered_json& document) {
  return document.dump(2) + "\n";
}

FileOutcome WriteJobFile(const std::filesystem::path& file, const Job& job) {
  // A job that cannot be written returns here, before the file is touched.
  if (std::string why = WhyJobUnwritable(job); !why.empty()) return {false, why};
  try {
    // The whole text is built before the writing starts, so an error while building it leaves an
    // existing file as it was.
    return WriteBytesReplacing(file, JobDocumentText(JobDocument(job)));
  } catch (const std::exception&) {
    return {false, "it could not be written"};
  }
}

std::string WhyOrderUnwritable(const Order& order) {
  // Must come first, since the next test takes material 0.
  if (order.materials.empty()) return "the job has no material";
  if (WrittenVersion(order) == PlainJobVersion) return WhyJobUnwritable(JobOfMaterial(order, 0));
  if (std::string why = WhyHeadUnwritable(order.name, order.time_limit); !why.empty()) return why;
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    const Material& material = order.materials[m];
    // Counted from 1, unlike the places in the messages of reading, where the first material is
    // materials[0].
    const std::string number = "material " + std::to_string(m + 1);
    if (!IsUtf8Text(material.name)) return number + ": the name is not UTF-8 text";
    // A file of two materials of one name would be refused when it is read.
    if (!material.name.empty() && FindMaterial(order, material.name) != m) {
      return number + ": another material is named '" + material.name + "'";
    }
    // Leads the row messages, so that equal row names in different materials can be told apart.
    // The name has passed the UTF-8 test by now and can stand in a message.
    const std::string who = (material.name.empty() ? number : material.name) + ": ";
    if (std::string why = WhyRowsUnwritable(JobOfMaterial(order, m), who); !why.empty()) {
      return why;
    }
  }
  return "";
}

nlohmann::ordered_json OrderDocument(const Order& order) {
  // The same choice of version as in WhyOrderUnwritable, so what was checked there is the form
  // built here. The two have to stay in step.
  if (WrittenVersion(order) == PlainJobVersion) return JobDocument(JobOfMaterial(order, 0));
  Json document = DocumentHead(MaterialsJobVersion, order.name, order.method, order.saw_cut,
                               order.trim, order.min_offcut, order.time_limit);
  Json materials = Json::array();
  for (const Material& material : order.materials) materials.push_back(MaterialJson(material));
  document["materials"] = std::move(materials);
  return document;
}

FileOutcome WriteOrderFile(const std::filesystem::path& file, const Order& order) {
  if (std::string why = WhyOrderUnwritable(order); !why.empty()) return {false, why};
  try {
    return WriteBytesReplacing(file, JobDocumentText(OrderDocument(order)));
  } catch (const std::exception&) {
    return {false, "it could not be written"};
  }
}

}  // namespace tresvane
