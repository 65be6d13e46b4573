// The command-line solver's barriers: whatever escapes the job's search or the whole run is told
// in one line naming its cause and ends with its own exit status, with nothing written.

#include <gtest/gtest.h>

#include <CoinError.hpp>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchFailure.h"
#include "app/BatchJob.h"

namespace tresvane {
namespace {

using testing::TempWorkDir;
using testing::WriteFile;

struct Escape {
  const char* name;
  std::function<void()> raise;
  std::string cause;
};

const std::vector<Escape>& Escapes() {
  static const std::vector<Escape> escapes = {
      {"memory running out", [] { throw std::bad_alloc(); }, "out of memory"},
      {"the linear solver's own error",
       [] { throw CoinError("matrix is not consistent", "initialSolve", "ClpSimplex"); },
       "the linear solver failed: matrix is not consistent (ClpSimplex::initialSolve)"},
      {"another exception", [] { throw std::runtime_error("pattern table broken"); },
       "pattern table broken"},
      {"what is no exception at all", [] { throw 7; }, "an unknown error"},
  };
  return escapes;
}

TEST(BatchFailureTest, TheRunsBarrierNamesTheCauseInOneLine) {
  for (const Escape& escape : Escapes()) {
    SCOPED_TRACE(escape.name);
    std::ostringstream err;
    const int status = RunBehindBarrier(
        "the run",
        [&] {
          escape.raise();
          return BatchReportWritten;
        },
        err);
    EXPECT_EQ(status, BatchFailed);
    EXPECT_EQ(err.str(), "tresvane-batch: the run failed: " + escape.cause + "\n");
  }
  std::ostringstream err;
  EXPECT_EQ(RunBehindBarrier(
                "the run", [] { return BatchStockShort; }, err),
            BatchStockShort);
  EXPECT_EQ(err.str(), "");
}

// A search that fails leaves no output half made: neither the job with a result nor the cut list.
TEST(BatchFailureTest, AFailedSolveWritesNothing) {
  TempWorkDir dir;
  WriteFile("job.json", R"({"format": "tresvane-job", "version": 1, "method": "B",
    "stock": [{"length": 6000}], "parts": [{"length": 1500, "quantity": 8}]})");
  BatchOptions options;
  options.file = "job.json";
  options.json = "out.json";
  options.cut_list = "out.csv";
  for (const Escape& escape : Escapes()) {
    SCOPED_TRACE(escape.name);
    std::ostringstream out, err;
    const int status = RunJobBatch(options, out, err, [&](const Job&, const BatchTime&) -> JobPlan {
      escape.raise();
      return {};
    });
    EXPECT_EQ(status, BatchFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tresvane-batch: the solve of job.json failed: " + escape.cause + "\n");
    EXPECT_FALSE(std::filesystem::exists("out.json"));
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
  }
  // The same job with the search it runs is solved and written.
  std::ostringstream out, err;
  EXPECT_EQ(RunJobBatch(options, out, err), BatchReportWritten) << err.str();
  EXPECT_TRUE(std::filesystem::exists("out.json"));
}

}  // namespace
}  // namespace tresvane
