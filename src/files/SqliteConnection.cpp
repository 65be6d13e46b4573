#include "files/SqliteConnection.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "model/FileAccess.h"

namespace tresvane {
namespace {

struct StatementEnd {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementEnd>;

SqlFault FaultOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqlFault::Busy;
    case SQLITE_CONSTRAINT:
      return SqlFault::Conflict;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return SqlFault::ReadOnly;
    case SQLITE_FULL:
      return SqlFault::Full;
    case SQLITE_IOERR:
      return SqlFault::Io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SqlFault::Corrupt;
    default:
      return SqlFault::Other;
  }
}

SqlRows Failure(sqlite3* db, int code) {
  SqlRows rows;
  rows.fault = FaultOf(code);
  // A call that failed in the system is told by its error where SQLite kept it: SQLite gives
  // SQLITE_FULL only where it saw ENOSPC itself.
  if (db != nullptr && (rows.fault == SqlFault::Io || rows.fault == SqlFault::Other)) {
    switch (sqlite3_system_errno(db)) {
      case ENOSPC:
      case EDQUOT:
      case EFBIG:
        rows.fault = SqlFault::Full;
        break;
      case EROFS:
      case EACCES:
        rows.fault = SqlFault::ReadOnly;
        break;
      default:
        break;
    }
  }
  rows.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return rows;
}

int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value))
    return sqlite3_bind_int64(statement, index, *number);
  if (const auto* text = std::get_if<std::string>(&value))
    return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                             SQLITE_TRANSIENT);
  return sqlite3_bind_null(statement, index);
}

SqlRow RowOf(sqlite3_stmt* statement) {
  SqlRow row;
  const int columns = sqlite3_column_count(statement);
  for (int c = 0; c < columns; ++c) {
    if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
      row.emplace_back();
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row.emplace_back(
          std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
    }
  }
  return row;
}

// The first bytes of every SQLite database file.
constexpr char SqliteHeader[] = "SQLite format 3";

// Empty when the file may be opened: none stands there, it is empty, or it starts as an SQLite
// database does; else why not. Reads the first bytes only, through the one file primitive.
std::string WhyNoDatabase(const std::filesystem::path& file, bool& read_only) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return "";
  std::string head;
  if (const FileOutcome read = ReadFileBytes(file, head, sizeof SqliteHeader); !read)
    return read.reason.empty() ? "it cannot be read" : read.reason;
  using std::filesystem::perms;
  read_only = (status.permissions() &
               (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
  if (head.empty()) return "";
  if (head.size() < sizeof SqliteHeader ||
      std::memcmp(head.data(), SqliteHeader, sizeof SqliteHeader) != 0)
    return "it is no SQLite database";
  return "";
}

}  // namespace

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

SqliteConnection::Opening SqliteConnection::Open(const std::filesystem::path& file) {
  Opening opening;
  bool read_only = false;
  if (std::string why = WhyNoDatabase(file, read_only); !why.empty()) {
    opening.message = why;
    return opening;
  }
  sqlite3* db = nullptr;
  const int flags =
      (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
      SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    opening.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return opening;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, SqliteBusyMilliseconds);
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db, read_only));
  // Read every page once before anything is written, so that a damaged file is refused whole.
  const SqlRows check = connection->Run("PRAGMA quick_check");
  if (!check.ok()) {
    opening.message = check.message;
    return opening;
  }
  if (check.rows.empty() || check.rows.front().empty() || check.rows.front().front() != "ok") {
    opening.message = "it is damaged";
    return opening;
  }
  opening.connection = std::move(connection);
  return opening;
}

SqlRows SqliteConnection::Run(std::string_view sql, const std::vector<SqlValue>& values) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) return Failure(db_, code);
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::string name = "$" + std::to_string(k + 1);
    const int index = sqlite3_bind_parameter_index(raw, name.c_str());
    if (index == 0) continue;
    if (code = Bind(raw, index, values[k]); code != SQLITE_OK) return Failure(db_, code);
  }
  SqlRows rows;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) rows.rows.push_back(RowOf(raw));
  if (code != SQLITE_DONE) return Failure(db_, code);
  return rows;
}

SqlRows SqliteConnection::BeginChange() { return Run("BEGIN IMMEDIATE"); }

std::string_view SqliteConnection::SerialKey() const {
  // AUTOINCREMENT: a number is never given again, even after its row was deleted.
  return "INTEGER PRIMARY KEY AUTOINCREMENT";
}

std::string_view SqliteConnection::TablesStatement() const {
  return "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
}

std::string_view SqliteConnection::SchemaLockStatement() const { return ""; }

SqlRows SqliteConnection::UseWriteAheadLog() {
  if (read_only_) return {};
  return Run("PRAGMA journal_mode = WAL");
}

}  // namespace tresvane
