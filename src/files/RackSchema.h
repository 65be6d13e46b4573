#pragma once

// The rack's tables, the same in SQLite and PostgreSQL:
//
//   rack_schema (version)                       one row: the version of the tables below
//   bookings (id, job, key, booked, undone)     key: what the booked result was, unique while
//                                               the booking stands (NULL once undone)
//   pieces (id, material, length, price,        length and price in hundredths; on_rack 1 while
//           location, added, origin, job,       the piece is there, 0 once it left (a row is
//           booking, on_rack, taken_by)         never deleted, so an id is never given again);
//                                               booking: the one that left it; taken_by: the one
//                                               that took it
//   journal (id, at, action, piece, booking,    one row per change of a piece
//            on_rack, reason)
//
// Migration n brings version n - 1 to version n; a database of a version above RackSchemaVersion
// is refused.

#include <string>

#include "files/SqlConnection.h"
#include "model/Rack.h"

namespace tresvane {

inline constexpr int RackSchemaVersion = 1;

// Makes the tables of a new database or migrates an older one, in one change; refuses a database
// of a newer version, or one that holds other tables and no rack. A read-only database is only
// checked: one that needs its tables made or migrated cannot be opened.
RackResult<Nothing> PrepareRackSchema(SqlConnection& db, bool read_only);

}  // namespace tresvane
