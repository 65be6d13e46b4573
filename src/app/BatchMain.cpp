/*
 * Hands the arguments to RunBatch and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Batch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tresvane::RunBatch(args, std::cout, std::cerr);
}
