#pragma once

// A connection to a PostgreSQL database (files/SqlConnection.h) through libpq, for a rack that
// several workstations and saws share.

#include <memory>
#include <string>

#include "files/SqlConnection.h"

struct pg_conn;

namespace tresvane {

class PostgresConnection final : public SqlConnection {
 public:
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  struct Opening {
    std::unique_ptr<PostgresConnection> connection;
    std::string message;  // why not, in the server's or libpq's words
  };
  // Connects by a URI such as "postgresql://saw1@rackhost/rack" or
  // "postgresql:///rack?host=/run/postgresql".
  static Opening Open(const std::string& uri);

  SqlRows Run(std::string_view sql, const std::vector<SqlValue>& values = {}) override;
  SqlRows BeginChange() override;
  std::string_view SerialKey() const override;
  std::string_view TablesStatement() const override;
  std::string_view SchemaLockStatement() const override;

 private:
  explicit PostgresConnection(pg_conn* connection) : connection_(connection) {}
  pg_conn* connection_;
};

}  // namespace tresvane
