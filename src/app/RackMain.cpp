#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/RackRun.h"

// The program's barrier: what escapes a command is told in one line, and the rack, whose change
// was not committed, stays as it was.
int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tresvane::RunRack(args, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "tresvane-rack: the command failed: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "tresvane-rack: the command failed: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "tresvane-rack: the command failed: an unknown error\n";
  }
  return tresvane::RackUnavailable;
}
