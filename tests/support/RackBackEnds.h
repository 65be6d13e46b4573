#pragma once

// The two back ends of the rack, for a test that runs the same cases over both: a fixture takes
// the back end as its parameter and a new, empty rack's location from NewRackLocation.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PostgresServer.h"

namespace tresvane::testing {

enum class BackEnd { Sqlite, Postgres };

// A file in the folder, or a new database on the test program's own server. Fails the test when
// the server cannot run or make the database.
inline void NewRackLocation(BackEnd back_end, const std::filesystem::path& folder,
                            std::string& location) {
  if (back_end == BackEnd::Sqlite) {
    location = (folder / "rack.sqlite").string();
    return;
  }
  PostgresServer& server = PostgresServer::Shared();
  ASSERT_TRUE(server.running()) << server.why();
  location = server.NewDatabase();
  ASSERT_FALSE(location.empty()) << "no database could be made on the test's server";
}

// The name of a case of a suite instantiated over both: "Sqlite" or "Postgres".
inline std::string BackEndName(const ::testing::TestParamInfo<BackEnd>& info) {
  return info.param == BackEnd::Sqlite ? "Sqlite" : "Postgres";
}

#define TRESVANE_OVER_BOTH_BACK_ENDS(suite)                                           \
  INSTANTIATE_TEST_SUITE_P(BothBackEnds, suite,                                       \
                           ::testing::Values(::tresvane::testing::BackEnd::Sqlite,    \
                                             ::tresvane::testing::BackEnd::Postgres), \
                           ::tresvane::testing::BackEndName)

}  // namespace tresvane::testing
