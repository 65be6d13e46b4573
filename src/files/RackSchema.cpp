/*
 * Brings a rack database to the schema version this program works with, or reports why it cannot
 * be opened. The version is first read and judged outside a transaction; only if tables must be
 * made or migrated does a change begin, in which the dialect's lock is taken if it has one, the
 * version is read and judged again, and the outstanding migrations run before COMMIT. A failure
 * travels back as a RackResult with its message, and one met after the change has begun ends in a
 * ROLLBACK.
 */
#include "files/RackSchema.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tresvane {
namespace {

// The statements of migration n, at index n - 1. "{key}" is the dialect's serial key.
const std::vector<std::vector<std::string>>& Migrations() {
  // The outer list has a single entry, migration 1. Its statements run in order, since a table
  // must exist before another REFERENCES it. The closing INSERT supplies the one row that Migrate
  // then updates.
  static const std::vector<std::vector<std::string>> migrations = {{
      "CREATE TABLE rack_schema (version INTEGER NOT NULL)",
      "CREATE TABLE bookings (id {key}, job TEXT NOT NULL, key TEXT UNIQUE, booked TEXT NOT NULL,"
      " undone TEXT)",
      "CREATE TABLE pieces (id {key}, material TEXT NOT NULL, length BIGINT NOT NULL,"
      " price BIGINT NOT NULL, location TEXT NOT NULL, added TEXT NOT NULL, origin TEXT NOT NULL,"
      " job TEXT NOT NULL, booking BIGINT REFERENCES bookings (id), on_rack INTEGER NOT NULL,"
      " taken_by BIGINT REFERENCES bookings (id))",
      "CREATE INDEX pieces_on_rack ON pieces (on_rack, material)",
      "CREATE INDEX pieces_booking ON pieces (booking)",
      "CREATE INDEX pieces_taken_by ON pieces (taken_by)",
      "CREATE TABLE journal (id {key}, at TEXT NOT NULL, action TEXT NOT NULL,"
      " piece BIGINT NOT NULL REFERENCES pieces (id), booking BIGINT REFERENCES bookings (id),"
      " on_rack INTEGER NOT NULL, reason TEXT NOT NULL)",
      "INSERT INTO rack_schema (version) VALUES (0)",
  }};
  return migrations;
}

// Each pass searches from the start again, so the key itself must not contain "{key}" or the loop
// would not end. With PostgreSQL's key, "id {key}, job" becomes "id BIGSERIAL PRIMARY KEY, job".
std::string InDialect(std::string statement, std::string_view key) {
  for (auto at = statement.find("{key}"); at != std::string::npos; at = statement.find("{key}"))
    statement.replace(at, 5, key);
  return statement;
}

RackResult<Nothing> Unavailable(std::string message) {
  return {RackStatus::Unavailable, std::move(message), {}};
}

// The version of the database's tables: 0 with no tables at all, -1 when it holds tables but no
// rack, or a failure.
RackResult<int> VersionOf(SqlConnection& db) {
  const SqlRows tables = db.Run(db.TablesStatement());
  if (!tables.ok()) return {RackStatus::Unavailable, tables.message, 0};
  if (tables.rows.empty()) return {RackStatus::Done, "", 0};
  const bool has_schema = std::any_of(tables.rows.begin(), tables.rows.end(), [](const SqlRow& r) {
    return !r.empty() && r.front() == "rack_schema";
  });
  if (!has_schema) return {RackStatus::Done, "", -1};
  const SqlRows version = db.Run("SELECT version FROM rack_schema");
  if (!version.ok()) return {RackStatus::Unavailable, version.message, 0};
  int number = -1;
  // Anything but one row holding a whole, non-negative number leaves or makes this negative and is
  // reported as a failure, so -1 with status Done keeps its single meaning: other tables, no rack.
  if (version.rows.size() == 1 && version.rows.front().front()) {
    const std::string& text = *version.rows.front().front();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) number = -1;
  }
  if (number < 0) return {RackStatus::Unavailable, "its schema version is unreadable", 0};
  return {RackStatus::Done, "", number};
}

// From version 0 the loop starts at n = 1 and runs the statements at index 0. Raising
// RackSchemaVersion therefore needs a matching entry in Migrations, or the index runs past its
// end. It stops at the first failed statement and leaves the undoing to the caller.
RackResult<Nothing> Migrate(SqlConnection& db, int from) {
  const auto& migrations = Migrations();
  for (int n = from + 1; n <= RackSchemaVersion; ++n) {
    for (const std::string& statement : migrations[static_cast<std::size_t>(n - 1)]) {
      const SqlRows done = db.Run(InDialect(statement, db.SerialKey()));
      if (!done.ok()) return Unavailable(done.message);
    }
    const SqlRows set = db.Run("UPDATE rack_schema SET version = $1", {std::int64_t{n}});
    if (!set.ok()) return Unavailable(set.message);
  }
  return {};
}

std::string NewerMessage(int version) {
  return "its schema is version " + std::to_string(version) + ", newer than this program's " +
         std::to_string(RackSchemaVersion) + ": use a newer Tresvane";
}

RackResult<Nothing> CheckVersion(int version) {
  if (version < 0) return Unavailable("it holds a database of other tables, not a rack");
  if (version > RackSchemaVersion) return Unavailable(NewerMessage(version));
  return {};
}

}  // namespace

RackResult<Nothing> PrepareRackSchema(SqlConnection& db, bool read_only) {
  const RackResult<int> seen = VersionOf(db);
  if (!seen.ok()) return Unavailable(seen.message);
  if (auto checked = CheckVersion(seen.value); !checked.ok()) return checked;
  if (seen.value == RackSchemaVersion) return {};
  // Tested before the change begins, so a read-only database that is already current has been
  // accepted above.
  if (read_only) return Unavailable("it is read-only and its tables need to be made or migrated");
  if (const SqlRows begun = db.BeginChange(); !begun.ok()) return Unavailable(begun.message);
  // Once more inside the change: another program may have made the tables meanwhile.
  RackResult<Nothing> done;
  if (!db.SchemaLockStatement().empty()) {
    if (const SqlRows locked = db.Run(db.SchemaLockStatement()); !locked.ok())
      done = Unavailable(locked.message);
  }
  // If another program finished the migration first, this reads the current version, Migrate has
  // no step to run and the COMMIT closes an empty change. After a failed lock the default result
  // is just a placeholder that the checks on done skip.
  RackResult<int> version = done.ok() ? VersionOf(db) : RackResult<int>{};
  if (done.ok() && !version.ok()) done = Unavailable(version.message);
  if (done.ok()) done = CheckVersion(version.value);
  if (done.ok()) done = Migrate(db, version.value);
  if (done.ok()) {
    if (const SqlRows committed = db.Run("COMMIT"); !committed.ok())
      done = Unavailable(committed.message);
  }
  // The result is ignored so that the caller gets the message of the first failure.
  if (!done.ok()) db.Run("ROLLBACK");
  return done;
}

}  // namespace tresvane
