// Whole clicks of Find Solution from typed field texts to "last.sol": a plain solve pass with its
// report, and the Advanced search over every order of six standard lengths.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessPorts.h"
#include "model/State.h"
#include "solver/FindCommand.h"
#include "solver/PatternEnumeration.h"

namespace tresvane {
namespace {

struct Entry {
  const char* length;
  const char* second;  // the price of a standard length, the quantity of a cutting length
};

struct Problem {
  std::vector<Entry> standards;
  std::vector<Entry> cuts;
};

const Problem kTypical = {{{"6000", "60"},
                           {"5500", "56"},
                           {"5000", "52"},
                           {"4500", "47"},
                           {"4000", "43"},
                           {"3000", "34"}},
                          {{"1234.5", "30"}, {"987", "40"}, {"456", "25"}, {"123", "60"}}};
const Problem kDivisor = {{{"50000", "500"},
                           {"45000", "455"},
                           {"40000", "410"},
                           {"35000", "360"},
                           {"30000", "310"},
                           {"25000", "260"}},
                          {{"12", "99999"}, {"9", "99999"}, {"6", "99999"}, {"3", "99999"}}};
const Problem kCoprime = {
    {{"99999.9", "999"},
     {"99000", "990"},
     {"97500.5", "980"},
     {"90000", "905"},
     {"80000.25", "810"},
     {"75000", "760"}},
    {{"97.31", "99999"}, {"89.77", "99999"}, {"83.09", "99999"}, {"71.23", "99999"}}};
const Problem kBoundedPiece = {
    {{"99999.9", "999"},
     {"93456.78", "935"},
     {"87654.32", "877"},
     {"76543.21", "766"},
     {"65432.1", "655"},
     {"54321.09", "544"}},
    {{"63", "99999"}, {"56", "99999"}, {"42", "99999"}, {"13.61", "343"}}};

// A fresh working directory for the report files of one benchmark.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string name = (std::filesystem::temp_directory_path() / "tresvane-bench-XXXXXX").string();
    path_ = mkdtemp(name.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path previous_, path_;
};

void Click(benchmark::State& bench, const Problem& problem, bool method_b, bool advanced) {
  ScratchFolder folder;
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  ConnectPorts(window, platform);
  for (auto _ : bench) {
    // Each click times a first solve of the problem, without the vectors an earlier one kept.
    bench.PauseTiming();
    patterns::ForgetKeptVectors();
    bench.ResumeTiming();
    State = ProblemState{};
    for (std::size_t k = 0; k < problem.standards.size(); ++k) {
      window.SetText(txtSL(static_cast<int>(k) + 1), problem.standards[k].length);
      window.SetText(txtSP(static_cast<int>(k) + 1), problem.standards[k].second);
    }
    for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
      window.SetText(txtL(static_cast<int>(i) + 1), problem.cuts[i].length);
      window.SetText(txtN(static_cast<int>(i) + 1), problem.cuts[i].second);
    }
    window.SetChecked(method_b ? Option2 : Option1, true);
    window.SetChecked(Check1, advanced);
    FindSolution();
    benchmark::DoNotOptimize(State.TotalsA.Cost);
  }
  bench.SetLabel(window.Text(txtLong));
}

void BM_PlainPass_Typical(benchmark::State& b) { Click(b, kTypical, false, false); }
void BM_PlainPass_Divisor(benchmark::State& b) { Click(b, kDivisor, false, false); }
void BM_PlainPass_BoundedPiece(benchmark::State& b) { Click(b, kBoundedPiece, false, false); }
void BM_AdvancedFind_Typical_A(benchmark::State& b) { Click(b, kTypical, false, true); }
void BM_AdvancedFind_Typical_B(benchmark::State& b) { Click(b, kTypical, true, true); }
void BM_AdvancedFind_Divisor(benchmark::State& b) { Click(b, kDivisor, false, true); }
void BM_AdvancedFind_Coprime(benchmark::State& b) { Click(b, kCoprime, false, true); }
void BM_AdvancedFind_BoundedPiece(benchmark::State& b) { Click(b, kBoundedPiece, false, true); }

BENCHMARK(BM_PlainPass_Typical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass_Divisor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass_BoundedPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedFind_Typical_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedFind_Typical_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedFind_Divisor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedFind_Coprime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancedFind_BoundedPiece)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tresvane

BENCHMARK_MAIN();
