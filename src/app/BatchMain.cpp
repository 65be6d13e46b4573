/*
 * Hands the arguments after the program's name to RunBatch behind the barrier, whose result
 * becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Batch.h"
#include "app/BatchFailure.h"

int main(int argc, char** argv) {
  return tresvane::RunBehindBarrier(
      "the run",
      [&] {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tresvane::RunBatch(args, std::cout, std::cerr);
      },
      std::cerr);
}
