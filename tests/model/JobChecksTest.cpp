// The problems of a job, each naming its row.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/JobChecks.h"
#include "model/JobLimits.h"

namespace tresvane {
namespace {

// A job that can be solved: two priced stock rows, one of them offcuts on hand, three parts.
Job GoodJob() {
  Job job;
  job.name = "Order 114";
  job.saw_cut = 3.2;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {{6000, Money(30.89), std::nullopt, "6 m bar"}, {2400, Money(0), 6, "Offcuts"}};
  job.parts = {{1089, 14, "Mullion"}, {5980, 2, "Sill W1"}, {0.01, 1, ""}};
  return job;
}

// Each case changes a fresh GoodJob and lists every problem expected, in order. An empty list
// means that the changed job must still pass.
struct CheckCase {
  const char* name;
  std::function<void(Job&)> change;
  std::vector<std::string> problems;
};

TEST(JobChecksTest, NameTheRowAndTheAllowedRange) {
  const std::vector<CheckCase> cases = {
      {"a good job", [](Job&) {}, {}},
      // The longest usable bar is 6000 less the trims: 5980 fits, 5980.01 does not.
      {"a part just longer than every usable bar",
       [](Job& j) { j.parts[1].length = 5980.01; },
       {"part row 2 (Sill W1): 5980.01 is longer than every usable bar (longest 5980 after "
        "trims)"}},
      {"a part longer than the bar once the trims grow",
       [](Job& j) { j.trim.end = 10.01; },
       {"part row 2 (Sill W1): 5980 is longer than every usable bar (longest 5979.99 after "
        "trims)"}},
      // Bars on hand too few or even none are no problem: the solve cuts what it can.
      {"no bars on hand", [](Job& j) { j.stock[1].on_hand = 0; }, {}},
      {"a price missing under Method A",
       [](Job& j) { j.stock[0].price.reset(); },
       {"stock row 1 (6 m bar): Method A needs a price"}},
      {"no price is needed under Method B",
       [](Job& j) {
         j.method = Method::B;
         j.stock[0].price.reset();
       },
       {}},
      {"lengths at and beyond their limits",
       [](Job& j) {
         j.stock[0].length = 99999.99;
         j.stock[1].length = 100000;
         j.parts[2].length = 0;
       },
       {"stock row 2 (Offcuts): length 100000 is out of range (0.01 to 99999.99, two decimals)",
        "part row 3: length 0 is out of range (0.01 to 99999.99, two decimals)"}},
      // A third decimal is refused where the job is read (model/Units.h): a job cannot hold one.
      {"prices at and beyond their limits",
       [](Job& j) {
         j.stock[0].price = Money(99999.99);
         j.stock[1].price = Money(100000);
       },
       {"stock row 2 (Offcuts): price 100000 is out of range (0 to 99999.99, two decimals)"}},
      {"quantities and bars on hand at and beyond their limits",
       [](Job& j) {
         j.parts[0].quantity = 999999;
         j.parts[1].quantity = 0;
         j.parts[2].quantity = 1000000;
         j.stock[1].on_hand = -1;
       },
       {"stock row 2 (Offcuts): on hand -1 is out of range (0 to 999999)",
        "part row 2 (Sill W1): quantity 0 is out of range (1 to 999999)",
        "part row 3: quantity 1000000 is out of range (1 to 999999)"}},
      {"settings out of range",
       [](Job& j) {
         j.saw_cut = 1000;
         j.trim.start = -0.01;
         j.min_offcut = -5;
       },
       {"saw cut: 1000 is out of range (0 to 999.99, two decimals)",
        "trim start: -0.01 is out of range (0 to 99999.99, two decimals)",
        "min_offcut: -5 is out of range (0 to 99999.99, two decimals)"}},
      {"the largest saw cut", [](Job& j) { j.saw_cut = 999.99; }, {}},
      {"time limits at their ends", [](Job& j) { j.time_limit = 0.01; }, {}},
      {"the longest time limit", [](Job& j) { j.time_limit = 3600; }, {}},
      {"no time at all",
       [](Job& j) { j.time_limit = 0; },
       {"time limit: 0 is out of range (0.01 to 3600, two decimals)"}},
      {"a time limit over an hour",
       [](Job& j) { j.time_limit = 3600.01; },
       {"time limit: 3600.01 is out of range (0.01 to 3600, two decimals)"}},
      {"a bar the trims take whole",
       [](Job& j) { j.stock[1].length = 20; },
       {"stock row 2 (Offcuts): nothing is left of 20 after trims of 10 and 10"}},
      {"names that are not text",
       [](Job& j) {
         j.name = "Order \xC3";
         j.parts[0].name = "Mullion \xED\xA0\x80";  // a surrogate
       },
       {"job: the name is not UTF-8 text", "part row 1: the name is not UTF-8 text"}},
      {"no rows",
       [](Job& j) {
         j.stock.clear();
         j.parts.clear();
       },
       {"the job has no stock rows", "the job has no part rows"}},
  };
  for (const CheckCase& row : cases) {
    SCOPED_TRACE(row.name);
    Job job = GoodJob();
    row.change(job);
    EXPECT_EQ(JobProblems(job), row.problems);
  }
}

// Rows up to the limits are checked one by one; one more is refused in one line naming the limit,
// however bad the rows are (a million of them would give a million lines).
TEST(JobChecksTest, RowsBeyondTheLimitsAreRefusedNamingTheLimit) {
  const auto with_rows = [](std::size_t stock, std::size_t parts) {
    Job job = GoodJob();
    job.stock.resize(stock, {0, Money(1), std::nullopt, ""});  // length 0: a problem of each row
    job.parts.resize(parts, {1000, 1, ""});
    return job;
  };
  const std::string too_many_stock = "the job has " + std::to_string(MostStockRows + 1) +
                                     " stock rows; at most " + std::to_string(MostStockRows) +
                                     " can be solved";
  const std::string too_many_parts = "the job has " + std::to_string(MostPartRows + 1) +
                                     " part rows; at most " + std::to_string(MostPartRows) +
                                     " can be solved";
  EXPECT_EQ(JobProblems(with_rows(MostStockRows + 1, 3)), std::vector<std::string>{too_many_stock});
  EXPECT_EQ(JobProblems(with_rows(2, MostPartRows + 1)), std::vector<std::string>{too_many_parts});
  EXPECT_EQ(JobProblems(with_rows(MostStockRows + 1, MostPartRows + 1)),
            (std::vector<std::string>{too_many_stock, too_many_parts}));
  EXPECT_EQ(JobProblems(with_rows(2, MostPartRows)), std::vector<std::string>{});
  // At the limit each bad row is still told.
  EXPECT_EQ(JobProblems(with_rows(MostStockRows, 3)).size(), MostStockRows - 2);
}

}  // namespace
}  // namespace tresvane
