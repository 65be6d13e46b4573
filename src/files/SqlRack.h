#pragma once

// The rack (model/Rack.h) over any SQL connection: the same statements and the same checks on
// SQLite and on PostgreSQL. Every change runs in one transaction of BeginChange and checks what
// it takes inside it, by updates that match only a piece still on the rack, so that of two
// changes racing for one piece one is done and the other refused.

#include <memory>
#include <string>

#include "files/SqlConnection.h"
#include "model/Rack.h"

namespace tresvane {

// The rack of a connection whose schema PrepareRackSchema has checked. `where` names the rack in
// messages (the file, or the database without its password). A read-only rack refuses every
// change at once with `read_only_reason`.
std::unique_ptr<Rack> SqlRackOf(std::unique_ptr<SqlConnection> db, std::string where,
                                std::string read_only_reason = "");

}  // namespace tresvane
