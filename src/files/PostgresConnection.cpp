#include "files/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>
#include <utility>

namespace tresvane {
namespace {

struct ResultEnd {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultEnd>;

// The first line of a message of libpq or of the server.
std::string FirstLine(const char* text) {
  std::string line = text != nullptr ? text : "";
  if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
  return line;
}

// By the class of the SQLSTATE: 23505 a unique key, 40001 and 40P01 a conflict of transactions
// that a later try may pass, 25006 a read-only transaction, 53100 a full disk.
SqlFault FaultOf(const char* state) {
  const std::string code = state != nullptr ? state : "";
  if (code == "23505") return SqlFault::Conflict;
  if (code == "40001" || code == "40P01" || code == "55P03") return SqlFault::Busy;
  if (code == "25006") return SqlFault::ReadOnly;
  if (code == "53100") return SqlFault::Full;
  return SqlFault::Other;
}

void IgnoreNotice(void*, const char*) {}

}  // namespace

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

PostgresConnection::Opening PostgresConnection::Open(const std::string& uri) {
  Opening opening;
  pg_conn* connection = PQconnectdb(uri.c_str());
  if (connection == nullptr) {
    opening.message = "libpq could not start a connection";
    return opening;
  }
  if (PQstatus(connection) != CONNECTION_OK) {
    opening.message = FirstLine(PQerrorMessage(connection));
    PQfinish(connection);
    return opening;
  }
  // The notices of CREATE and of a transaction's end are no concern of the user.
  PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
  opening.connection.reset(new PostgresConnection(connection));
  return opening;
}

SqlRows PostgresConnection::Run(std::string_view sql, const std::vector<SqlValue>& values) {
  std::vector<std::string> texts(values.size());
  std::vector<const char*> pointers(values.size(), nullptr);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (const auto* number = std::get_if<std::int64_t>(&values[k])) {
      texts[k] = std::to_string(*number);
      pointers[k] = texts[k].c_str();
    } else if (const auto* text = std::get_if<std::string>(&values[k])) {
      pointers[k] = text->c_str();
    }
  }
  const std::string statement(sql);
  Result result(PQexecParams(connection_, statement.c_str(), static_cast<int>(values.size()),
                             nullptr, pointers.data(), nullptr, nullptr, 0));
  SqlRows rows;
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    rows.fault =
        result ? FaultOf(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) : SqlFault::Other;
    rows.message =
        FirstLine(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_));
    if (rows.message.empty()) rows.message = FirstLine(PQerrorMessage(connection_));
    return rows;
  }
  const int count = PQntuples(result.get());
  const int columns = PQnfields(result.get());
  for (int r = 0; r < count; ++r) {
    SqlRow row;
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        row.emplace_back();
      } else {
        row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                     static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
    }
    rows.rows.push_back(std::move(row));
  }
  return rows;
}

SqlRows PostgresConnection::BeginChange() {
  SqlRows begun = Run("BEGIN");
  if (!begun.ok()) return begun;
  // A statement that waits for another workstation's lock gives up as SQLite's busy timeout does.
  return Run("SET LOCAL lock_timeout = '15s'");
}

std::string_view PostgresConnection::SerialKey() const { return "BIGSERIAL PRIMARY KEY"; }

std::string_view PostgresConnection::TablesStatement() const {
  return "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()";
}

std::string_view PostgresConnection::SchemaLockStatement() const {
  // A lock of the transaction, by a number of the rack's own: two programs opening a new
  // database at once make its tables once.
  return "SELECT pg_advisory_xact_lock(7363572)";
}

}  // namespace tresvane
