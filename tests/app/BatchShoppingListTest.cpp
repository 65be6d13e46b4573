// What to buy, as the command-line solver writes it beside a job's plan, and what it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;

// Ten rails of a metre and a half: eight from two bars to buy, two from one of the offcuts on the
// rack, whose price the plan counts and the list does not: it is there already.
constexpr const char* RailJob = R"({"format": "tresvane-job", "version": 1, "method": "A",
  "stock": [{"length": 6000, "price": 38.4, "name": "6 m bar"},
            {"length": 3200, "price": 1.5, "on_hand": 2, "name": "Offcuts, rack"},
            {"length": 6500, "price": 99}],
  "parts": [{"length": 1500, "quantity": 10, "name": "Rail"}]})";

TEST(BatchShoppingListTest, WhatToBuyOfAJob) {
  TempWorkDir dir;
  testing::WriteFile("rails.json", RailJob);
  std::ostringstream out, err;
  ASSERT_EQ(RunBatch({"rails.json", "--shopping-list", "buy.csv"}, out, err), BatchReportWritten)
      << err.str();
  EXPECT_NE(out.str().find("Status: proven best\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Cost: 78.3\n"), std::string::npos) << out.str();
  EXPECT_EQ(ReadFile("buy.csv"),
            "stock,length,bars used,from bars on hand,bars to buy,price,cost\r\n"
            "6 m bar,6000,2,0,2,38.40,76.80\r\n"
            "\"Offcuts, rack\",3200,1,1,0,1.50,0.00\r\n"
            "total,,3,1,2,,76.80\r\n");
}

TEST(BatchShoppingListTest, RefusesWhatItCannotWrite) {
  TempWorkDir dir;
  testing::WriteFile("rails.json", RailJob);
  testing::WriteFile("problem.pro", "6,20\r\n , \r\n4.3,11\r\n");
  std::filesystem::create_directory("taken.csv");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line
  } cases[] = {
      {"a problem file",
       {"problem.pro", "--shopping-list", "buy.csv"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --shopping-list applies to job files only"},
      {"no file name",
       {"rails.json", "--shopping-list"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --shopping-list needs a file name"},
      {"given twice",
       {"rails.json", "--shopping-list", "a.csv", "--shopping-list=b.csv"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --shopping-list is given twice"},
      {"a folder",
       {"rails.json", "--shopping-list", "taken.csv"},
       BatchReportNotWritten,
       "tresvane-batch: Cannot write taken.csv: it is a folder !."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(c.args, out, err), c.status);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.err);
  }
  EXPECT_FALSE(std::filesystem::exists("buy.csv"));
  EXPECT_FALSE(std::filesystem::exists("last.sol"));
}

}  // namespace
}  // namespace tresvane
