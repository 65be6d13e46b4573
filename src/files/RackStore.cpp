#include "files/RackStore.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "files/PostgresConnection.h"
#include "files/RackSchema.h"
#include "files/SqlRack.h"
#include "files/SqliteConnection.h"

namespace tresvane {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

RackOpening Refusal(const std::string& where, const std::string& why) {
  return {nullptr, where + " cannot be opened: " + why};
}

RackOpening OpenFile(const std::filesystem::path& file) {
  const std::string where = "the rack " + file.string();
  if (file == DefaultRackFile() && !file.parent_path().empty()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return Refusal(where, "its folder cannot be made: " + error.message());
  }
  std::error_code error;
  const bool existed = std::filesystem::exists(file, error);
  if (!existed && !file.parent_path().empty() &&
      !std::filesystem::is_directory(file.parent_path(), error))
    return Refusal(where, "its folder " + file.parent_path().string() + " does not exist");
  // What stood there before is never spoilt: said, so that the user need not fear for it.
  const std::string kept = existed ? "; it was left as it is" : "";
  SqliteConnection::Opening opened = SqliteConnection::Open(file);
  if (!opened.connection) return Refusal(where, opened.message + kept);
  const bool read_only = opened.connection->read_only();
  if (const auto schema = PrepareRackSchema(*opened.connection, read_only); !schema.ok())
    return Refusal(where, schema.message + kept);
  // Only now, with the file known to be a rack, may its header change to WAL.
  if (const SqlRows wal = opened.connection->UseWriteAheadLog(); !wal.ok())
    return Refusal(where, wal.message);
  return {SqlRackOf(std::move(opened.connection), where, read_only ? "the file is read-only" : ""),
          ""};
}

RackOpening OpenDatabase(const std::string& uri) {
  const std::string where = "the rack " + RackLocationText(uri);
  PostgresConnection::Opening opened = PostgresConnection::Open(uri);
  if (!opened.connection) return Refusal(where, opened.message);
  if (const auto schema = PrepareRackSchema(*opened.connection, false); !schema.ok())
    return Refusal(where, schema.message);
  return {SqlRackOf(std::move(opened.connection), where), ""};
}

}  // namespace

std::filesystem::path DefaultRackFile() {
  const std::string data = Variable("XDG_DATA_HOME");
  if (!data.empty()) return std::filesystem::path(data) / "tresvane" / "rack.sqlite";
  const std::string home = Variable("HOME");
  if (!home.empty())
    return std::filesystem::path(home) / ".local" / "share" / "tresvane" / "rack.sqlite";
  return {};
}

std::string ChosenRackLocation(const std::optional<std::string>& given) {
  if (given) return *given;
  if (std::string chosen = Variable("TRESVANE_RACK"); !chosen.empty()) return chosen;
  return DefaultRackFile().string();
}

bool IsDatabaseLocation(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

RackOpening OpenRack(const std::string& location) {
  if (location.empty())
    return Refusal("the rack", "no file is given and neither XDG_DATA_HOME nor HOME is set");
  if (IsDatabaseLocation(location)) return OpenDatabase(location);
  return OpenFile(location);
}

std::string RackLocationText(const std::string& location) {
  if (!IsDatabaseLocation(location)) return location;
  // postgresql://user:password@host/...: the password is left out.
  const auto scheme_end = location.find("://") + 3;
  const auto at = location.find('@', scheme_end);
  const auto colon = location.find(':', scheme_end);
  if (at == std::string::npos || colon == std::string::npos || colon > at) return location;
  return location.substr(0, colon) + location.substr(at);
}

}  // namespace tresvane
