#include "files/SqlRack.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace tresvane {
namespace {

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::int64_t NumberOf(const std::optional<std::string>& field) {
  std::int64_t number = 0;
  if (field) std::from_chars(field->data(), field->data() + field->size(), number);
  return number;
}

std::string TextOf(const std::optional<std::string>& field) { return field.value_or(""); }

std::optional<RackSerial> SerialOf(const std::optional<std::string>& field) {
  if (!field) return std::nullopt;
  return NumberOf(field);
}

SqlValue ValueOf(const std::optional<RackSerial>& serial) {
  if (serial) return *serial;
  return nullptr;
}

constexpr const char* PieceColumns =
    "id, material, length, price, location, added, origin, job, booking";

RackPiece PieceOfRow(const SqlRow& row) {
  RackPiece piece;
  piece.serial = NumberOf(row[0]);
  piece.piece.material = TextOf(row[1]);
  piece.piece.length = Length::FromHundredths(NumberOf(row[2]));
  piece.piece.price = Money::FromHundredths(NumberOf(row[3]));
  piece.piece.location = TextOf(row[4]);
  piece.added = TextOf(row[5]);
  piece.origin = PieceOriginOfText(TextOf(row[6])).value_or(PieceOrigin::Hand);
  piece.job = TextOf(row[7]);
  piece.booking = SerialOf(row[8]);
  return piece;
}

std::string Columns(const char* statement) {
  std::string text = statement;
  const auto at = text.find("{columns}");
  if (at != std::string::npos) text.replace(at, 9, PieceColumns);
  return text;
}

// Why a new piece cannot go on the rack, or empty.
std::string WhyNotAPiece(const NewPiece& piece) {
  if (piece.material.empty()) return "a piece needs a material";
  if (piece.length <= Length{}) return "a piece's length must be above 0";
  if (piece.price < Money{}) return "a piece's price cannot be below 0";
  return "";
}

// The rack's way to end a failed statement: what the user sees, by the kind of failure.
struct Failure {
  RackStatus status;
  std::string message;
};

class SqlRack final : public Rack {
 public:
  SqlRack(std::unique_ptr<SqlConnection> db, std::string where, std::string read_only_reason)
      : db_(std::move(db)), where_(std::move(where)), read_only_(std::move(read_only_reason)) {}

  RackResult<std::vector<RackPiece>> Add(const std::vector<NewPiece>& pieces) override {
    return Change<std::vector<RackPiece>>([&](std::vector<RackPiece>& added) {
      return PutOn(pieces, PieceOrigin::Hand, RackAction::Add, "", std::nullopt, added);
    });
  }

  RackResult<std::vector<RackPiece>> Import(const std::vector<RackRow>& rows) override {
    std::vector<NewPiece> pieces;
    for (const RackRow& row : rows)
      for (std::int32_t k = 0; k < row.count; ++k) pieces.push_back(row.piece);
    return Change<std::vector<RackPiece>>([&](std::vector<RackPiece>& added) {
      return PutOn(pieces, PieceOrigin::Import, RackAction::Import, "", std::nullopt, added);
    });
  }

  RackResult<std::vector<RackPiece>> List(const std::optional<std::string>& material) override {
    const SqlRows rows =
        material ? db_->Run(Columns("SELECT {columns} FROM pieces WHERE on_rack = 1 AND "
                                    "material = $1 ORDER BY id"),
                            {*material})
                 : db_->Run(Columns("SELECT {columns} FROM pieces WHERE on_rack = 1 ORDER BY id"));
    if (!rows.ok()) return Failed<std::vector<RackPiece>>(FailureOf(rows));
    RackResult<std::vector<RackPiece>> listed;
    for (const SqlRow& row : rows.rows) listed.value.push_back(PieceOfRow(row));
    return listed;
  }

  RackResult<std::vector<RackRow>> Export() override {
    const RackResult<std::vector<RackPiece>> pieces = List(std::nullopt);
    if (!pieces.ok()) return {pieces.status, pieces.message, {}};
    // Grouped and sorted here rather than by the database, whose order of text differs between
    // SQLite and a PostgreSQL of another collation. The longest first: the length is negated.
    using Key = std::tuple<std::string, std::int64_t, std::int64_t, std::string>;
    std::map<Key, std::int32_t> counts;
    for (const RackPiece& p : pieces.value)
      ++counts[{p.piece.material, -p.piece.length.hundredths(), p.piece.price.hundredths(),
                p.piece.location}];
    RackResult<std::vector<RackRow>> rows;
    for (const auto& [key, count] : counts) {
      const auto& [material, length, price, location] = key;
      rows.value.push_back(
          {{material, Length::FromHundredths(-length), Money::FromHundredths(price), location},
           count});
    }
    return rows;
  }

  RackResult<std::vector<RackPiece>> Remove(const std::vector<RackSerial>& pieces,
                                            const std::string& reason) override {
    return Change<std::vector<RackPiece>>([&](std::vector<RackPiece>& removed) {
      return TakeOff(pieces, std::nullopt, RackAction::Remove, reason, removed);
    });
  }

  RackResult<RackPiece> Locate(RackSerial piece, const std::string& location) override {
    return Change<RackPiece>([&](RackPiece& moved) -> std::optional<Failure> {
      const SqlRows rows =
          db_->Run(Columns("UPDATE pieces SET location = $2 WHERE id = $1 AND on_rack = 1 "
                           "RETURNING {columns}"),
                   {piece, location});
      if (!rows.ok()) return FailureOf(rows);
      if (rows.rows.empty()) return NotOnRack(piece);
      moved = PieceOfRow(rows.rows.front());
      return Note(RackAction::Locate, piece, std::nullopt, true, location);
    });
  }

  RackResult<BookingMade> Book(const BookingRequest& request) override {
    return Change<BookingMade>([&](BookingMade& made) -> std::optional<Failure> {
      for (const NewPiece& piece : request.keeps)
        if (std::string why = WhyNotAPiece(piece); !why.empty())
          return Failure{RackStatus::Refused, why};
      if (auto before = BookedBefore(request.key)) return before;
      const SqlRows booking =
          db_->Run("INSERT INTO bookings (job, key, booked) VALUES ($1, $2, $3) RETURNING id",
                   {request.job, request.key, UtcNow()});
      if (booking.fault == SqlFault::Conflict) return BookedBefore(request.key);
      if (!booking.ok()) return FailureOf(booking);
      made.booking = NumberOf(booking.rows.front().front());
      if (auto failed = TakeOff(request.takes, made.booking, RackAction::Book, "", made.taken))
        return failed;
      return PutOn(request.keeps, PieceOrigin::Booking, RackAction::Book, request.job, made.booking,
                   made.added);
    });
  }

  RackResult<BookingMade> Undo(RackSerial booking) override {
    return Change<BookingMade>([&](BookingMade& made) -> std::optional<Failure> {
      made.booking = booking;
      const SqlRows found = db_->Run("SELECT undone FROM bookings WHERE id = $1", {booking});
      if (!found.ok()) return FailureOf(found);
      if (found.rows.empty())
        return Failure{RackStatus::Refused, "there is no booking " + BookingIdText(booking)};
      if (found.rows.front().front())
        return Failure{RackStatus::Refused, BookingIdText(booking) + " was undone before"};
      if (auto failed = TakeBackAdded(booking, made.added)) return failed;
      return PutBackTaken(booking, made.taken);
    });
  }

  RackResult<std::vector<JournalEntry>> History() override {
    const SqlRows rows =
        db_->Run("SELECT id, at, action, piece, booking, on_rack, reason FROM journal ORDER BY id");
    if (!rows.ok()) return Failed<std::vector<JournalEntry>>(FailureOf(rows));
    RackResult<std::vector<JournalEntry>> history;
    for (const SqlRow& row : rows.rows) {
      JournalEntry entry;
      entry.serial = NumberOf(row[0]);
      entry.at = TextOf(row[1]);
      entry.action = RackActionOfText(TextOf(row[2])).value_or(RackAction::Add);
      entry.piece = NumberOf(row[3]);
      entry.booking = SerialOf(row[4]);
      entry.on_rack = NumberOf(row[5]) != 0;
      entry.reason = TextOf(row[6]);
      history.value.push_back(std::move(entry));
    }
    return history;
  }

  RackResult<RackSerial> LastChange() override {
    // The count, not the newest id: of two changes of PostgreSQL, the later id may commit first.
    const SqlRows rows = db_->Run("SELECT COUNT(*) FROM journal");
    if (!rows.ok()) return Failed<RackSerial>(FailureOf(rows));
    return {RackStatus::Done, "", NumberOf(rows.rows.front().front())};
  }

 private:
  template <typename Value>
  static RackResult<Value> Failed(Failure failure) {
    return {failure.status, std::move(failure.message), {}};
  }

  Failure FailureOf(const SqlRows& rows) const {
    switch (rows.fault) {
      case SqlFault::ReadOnly:
        return {RackStatus::Unavailable,
                where_ + " cannot be written: it is read-only (" + rows.message + ")"};
      case SqlFault::Full:
        return {RackStatus::Unavailable, where_ + " cannot be written: the disk is full"};
      case SqlFault::Io:
        return {RackStatus::Unavailable, where_ + " cannot be read or written: " + rows.message};
      case SqlFault::Busy:
        return {RackStatus::Unavailable,
                where_ + " is busy: another program held it too long: " + rows.message};
      case SqlFault::Corrupt:
        return {RackStatus::Unavailable, where_ + " is damaged: " + rows.message};
      default:
        return {RackStatus::Unavailable, where_ + ": " + rows.message};
    }
  }

  static Failure NotOnRack(RackSerial piece) {
    return {RackStatus::Refused, PieceIdText(piece) + " is not on the rack"};
  }

  // Runs the change in one transaction: committed when it succeeds, else rolled back whole.
  template <typename Value>
  RackResult<Value> Change(const std::function<std::optional<Failure>(Value&)>& change) {
    if (!read_only_.empty())
      return {RackStatus::Unavailable, where_ + " cannot be changed: " + read_only_, {}};
    if (const SqlRows begun = db_->BeginChange(); !begun.ok())
      return Failed<Value>(FailureOf(begun));
    RackResult<Value> result;
    std::optional<Failure> failure = change(result.value);
    if (!failure) {
      if (const SqlRows committed = db_->Run("COMMIT"); !committed.ok())
        failure = FailureOf(committed);
    }
    if (!failure) return result;
    db_->Run("ROLLBACK");
    return Failed<Value>(std::move(*failure));
  }

  std::optional<Failure> Note(RackAction action, RackSerial piece,
                              std::optional<RackSerial> booking, bool on_rack,
                              const std::string& reason) {
    const SqlRows noted = db_->Run(
        "INSERT INTO journal (at, action, piece, booking, on_rack, reason) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {UtcNow(), std::string(RackActionText(action)), piece, ValueOf(booking),
         std::int64_t{on_rack ? 1 : 0}, reason});
    if (!noted.ok()) return FailureOf(noted);
    return std::nullopt;
  }

  std::optional<Failure> PutOn(const std::vector<NewPiece>& pieces, PieceOrigin origin,
                               RackAction action, const std::string& job,
                               std::optional<RackSerial> booking, std::vector<RackPiece>& added) {
    for (const NewPiece& piece : pieces) {
      if (std::string why = WhyNotAPiece(piece); !why.empty())
        return Failure{RackStatus::Refused, why};
      const SqlRows rows = db_->Run(
          Columns("INSERT INTO pieces (material, length, price, location, added, origin, job, "
                  "booking, on_rack) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 1) "
                  "RETURNING {columns}"),
          {piece.material, piece.length.hundredths(), piece.price.hundredths(), piece.location,
           UtcNow(), std::string(PieceOriginText(origin)), job, ValueOf(booking)});
      if (!rows.ok()) return FailureOf(rows);
      added.push_back(PieceOfRow(rows.rows.front()));
      if (auto failed = Note(action, added.back().serial, booking, true, "")) return failed;
    }
    return std::nullopt;
  }

  // Each update matches only a piece still on the rack: a piece another change took since this
  // one read the rack is found missing here, inside the transaction, and nothing is taken.
  std::optional<Failure> TakeOff(const std::vector<RackSerial>& pieces,
                                 std::optional<RackSerial> booking, RackAction action,
                                 const std::string& reason, std::vector<RackPiece>& taken) {
    for (RackSerial piece : pieces) {
      const SqlRows rows = db_->Run(
          Columns("UPDATE pieces SET on_rack = 0, taken_by = $2 WHERE id = $1 AND on_rack = 1 "
                  "RETURNING {columns}"),
          {piece, ValueOf(booking)});
      if (!rows.ok()) return FailureOf(rows);
      if (rows.rows.empty()) {
        Failure missing = NotOnRack(piece);
        if (booking) missing.message += " (another job took it): solve the job again";
        return missing;
      }
      taken.push_back(PieceOfRow(rows.rows.front()));
      if (auto failed = Note(action, piece, booking, false, reason)) return failed;
    }
    return std::nullopt;
  }

  std::optional<Failure> BookedBefore(const std::string& key) {
    const SqlRows before = db_->Run("SELECT id FROM bookings WHERE key = $1", {key});
    if (!before.ok()) return FailureOf(before);
    if (before.rows.empty()) return std::nullopt;
    return Failure{RackStatus::Refused, "this result was booked before, as " +
                                            BookingIdText(NumberOf(before.rows.front().front()))};
  }

  std::optional<Failure> TakeBackAdded(RackSerial booking, std::vector<RackPiece>& added) {
    const SqlRows gone =
        db_->Run("SELECT id FROM pieces WHERE booking = $1 AND on_rack = 0 ORDER BY id", {booking});
    if (!gone.ok()) return FailureOf(gone);
    if (!gone.rows.empty())
      return Failure{RackStatus::Refused, PieceIdText(NumberOf(gone.rows.front().front())) +
                                              ", a remnant of " + BookingIdText(booking) +
                                              ", has left the rack since"};
    const SqlRows rows =
        db_->Run(Columns("UPDATE pieces SET on_rack = 0 WHERE booking = $1 AND on_rack = 1 "
                         "RETURNING {columns}"),
                 {booking});
    if (!rows.ok()) return FailureOf(rows);
    for (const SqlRow& row : rows.rows) added.push_back(PieceOfRow(row));
    std::sort(added.begin(), added.end(),
              [](const RackPiece& a, const RackPiece& b) { return a.serial < b.serial; });
    // A remnant that another change took while this one waited is missing from the update.
    const SqlRows count = db_->Run("SELECT COUNT(*) FROM pieces WHERE booking = $1", {booking});
    if (!count.ok()) return FailureOf(count);
    if (NumberOf(count.rows.front().front()) != static_cast<std::int64_t>(added.size()))
      return Failure{RackStatus::Refused,
                     "a remnant of " + BookingIdText(booking) + " has left the rack since"};
    for (const RackPiece& piece : added)
      if (auto failed = Note(RackAction::Undo, piece.serial, booking, false, "")) return failed;
    return std::nullopt;
  }

  std::optional<Failure> PutBackTaken(RackSerial booking, std::vector<RackPiece>& taken) {
    const SqlRows rows =
        db_->Run(Columns("UPDATE pieces SET on_rack = 1, taken_by = NULL WHERE taken_by = $1 "
                         "RETURNING {columns}"),
                 {booking});
    if (!rows.ok()) return FailureOf(rows);
    for (const SqlRow& row : rows.rows) taken.push_back(PieceOfRow(row));
    std::sort(taken.begin(), taken.end(),
              [](const RackPiece& a, const RackPiece& b) { return a.serial < b.serial; });
    for (const RackPiece& piece : taken)
      if (auto failed = Note(RackAction::Undo, piece.serial, booking, true, "")) return failed;
    // Undone, the result may be booked again.
    const SqlRows undone =
        db_->Run("UPDATE bookings SET undone = $2, key = NULL WHERE id = $1", {booking, UtcNow()});
    if (!undone.ok()) return FailureOf(undone);
    return std::nullopt;
  }

  std::unique_ptr<SqlConnection> db_;
  std::string where_;
  std::string read_only_;
};

}  // namespace

std::unique_ptr<Rack> SqlRackOf(std::unique_ptr<SqlConnection> db, std::string where,
                                std::string read_only_reason) {
  return std::make_unique<SqlRack>(std::move(db), std::move(where), std::move(read_only_reason));
}

}  // namespace tresvane
