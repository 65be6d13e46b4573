#pragma once

// Where the rack is kept and how it is opened: an SQLite file by default, or a PostgreSQL
// database that several workstations share.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "model/Rack.h"

namespace tresvane {

// $XDG_DATA_HOME/tresvane/rack.sqlite, else ~/.local/share/tresvane/rack.sqlite (from $HOME);
// empty when neither variable is set.
std::filesystem::path DefaultRackFile();

// The rack chosen: the location given (--rack), else $TRESVANE_RACK, else the default file.
std::string ChosenRackLocation(const std::optional<std::string>& given);

// True for a location that names a PostgreSQL database: "postgresql://…" or "postgres://…".
bool IsDatabaseLocation(const std::string& location);

struct RackOpening {
  std::unique_ptr<Rack> rack;
  std::string message;  // why it cannot be opened, naming the rack; the status is Unavailable
};

// Opens the rack of the location, making its tables when it has none. A file that is no SQLite
// database, is damaged, holds other tables or a rack of a newer schema is refused and left as it
// is; a missing folder of the default file is made. A file without write permission is opened
// for reading alone and refuses every change.
RackOpening OpenRack(const std::string& location);

// The location as messages name it: a database's URI without its password.
std::string RackLocationText(const std::string& location);

}  // namespace tresvane
