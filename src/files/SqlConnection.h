#pragma once

// What the rack's statements need of a database: run one statement with bound values and read
// its rows as text, and open a transaction. SQLite and PostgreSQL each implement it once
// (files/SqliteConnection.h, files/PostgresConnection.h); the rack's logic is written once over
// it (files/SqlRack.h), with the same statements for both. A statement names its values $1, $2,
// ...; values are always bound, never pasted into the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tresvane {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// How a statement failed, so far as the rack tells the cases apart.
enum class SqlFault : std::uint8_t {
  None,
  Busy,      // another connection held the database longer than the busy timeout
  Conflict,  // a unique key was taken
  ReadOnly,  // the file or the database is read-only
  Full,      // the disk is full
  Io,        // the system failed to read or write the file
  Corrupt,   // the file is no database or is damaged
  Other,
};

using SqlRow = std::vector<std::optional<std::string>>;

struct SqlRows {
  SqlFault fault = SqlFault::None;
  std::string message;  // the database's own words, in one line
  std::vector<SqlRow> rows;
  bool ok() const { return fault == SqlFault::None; }
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlRows Run(std::string_view sql, const std::vector<SqlValue>& values = {}) = 0;
  // Starts a transaction that changes the database. SQLite takes the write lock at once
  // (BEGIN IMMEDIATE), so that what a change checks cannot be changed before it commits;
  // PostgreSQL locks the rows each statement updates.
  virtual SqlRows BeginChange() = 0;
  // The column type of a table's key, numbered by the database and never given twice.
  virtual std::string_view SerialKey() const = 0;
  // The names of the tables of the database (of its current schema).
  virtual std::string_view TablesStatement() const = 0;
  // A statement that, inside a change, waits for any other connection making or migrating the
  // schema; empty where BeginChange already keeps every other writer out.
  virtual std::string_view SchemaLockStatement() const = 0;
};

}  // namespace tresvane
