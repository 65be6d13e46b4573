#pragma once

// A connection to an SQLite database file (files/SqlConnection.h), in WAL mode with a busy
// timeout, so that several programs share one rack file.

#include <filesystem>
#include <memory>
#include <string>

#include "files/SqlConnection.h"

struct sqlite3;

namespace tresvane {

// How long a statement waits for another program's write to end before it gives up.
inline constexpr int SqliteBusyMilliseconds = 15000;

class SqliteConnection final : public SqlConnection {
 public:
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  struct Opening {
    std::unique_ptr<SqliteConnection> connection;
    std::string message;  // why not, naming the file
  };
  // Opens the file, making an empty database when none stands under the name. The file is first
  // checked without a write: what is no SQLite database, or fails its check, is refused and left
  // as it is. A file that has no write permission bits is opened read-only, also for the
  // superuser. WAL is set only on a file opened for writing.
  static Opening Open(const std::filesystem::path& file);

  SqlRows Run(std::string_view sql, const std::vector<SqlValue>& values = {}) override;
  SqlRows BeginChange() override;
  std::string_view SerialKey() const override;
  std::string_view TablesStatement() const override;
  std::string_view SchemaLockStatement() const override;

  bool read_only() const { return read_only_; }
  // Sets WAL; on a read-only file it stays as it is.
  SqlRows UseWriteAheadLog();

 private:
  SqliteConnection(sqlite3* db, bool read_only) : db_(db), read_only_(read_only) {}
  sqlite3* db_;
  bool read_only_;
};

}  // namespace tresvane
