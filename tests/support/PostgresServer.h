#pragma once

// A throwaway PostgreSQL server for the tests of a rack that lives in a database: made by initdb
// in a temporary folder, listening on a Unix socket in that folder alone (no TCP port), and
// stopped and removed when the test program ends. PostgreSQL refuses to run as root, so under
// root the server runs as the unprivileged user "postgres" (or "nobody").

#include <string>

namespace tresvane::testing {

class PostgresServer {
 public:
  // The one server of the test program, started on first use. When it cannot start (no server
  // programs under /usr/lib/postgresql/*/bin, or initdb failing), `why` says so and each test
  // that needs it fails with that message.
  static PostgresServer& Shared();

  bool running() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // Makes a new, empty database and gives its URI ("postgresql:///name?host=/tmp/...").
  std::string NewDatabase();

  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

 private:
  PostgresServer();
  std::string why_;
  std::string folder_;
  std::string bin_;
  int databases_ = 0;
  int owner_pid_ = 0;  // a forked child of a test leaves the server to its parent
};

}  // namespace tresvane::testing
