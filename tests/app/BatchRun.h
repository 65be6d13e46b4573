#pragma once

// One run of the command-line solver as a test makes it: its exit status and what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/Batch.h"

namespace tresvane::testing {

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

inline BatchRun Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace tresvane::testing
