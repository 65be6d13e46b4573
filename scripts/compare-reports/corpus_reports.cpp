// Runs the whole-Find fuzz target's inputs one by one, outside libFuzzer, and keeps the report
// that each one leaves: argv[1] is the folder for the reports, the other arguments the inputs.
// Built against two builds of the libraries, it lets compare-reports.sh tell their reports apart.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_find_solution.cpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[1]);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const fs::path report = tresvane::fuzz::WorkFolder() / "last.sol";
    std::error_code error;
    fs::copy_file(report, out / fs::path(argv[i]).filename(), error);
  }
  return 0;
}
