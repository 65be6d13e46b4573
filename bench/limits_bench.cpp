// Whole clicks of Find Solution on entries at the limits of validation: the largest quantities of
// the smallest pieces, six standard lengths at the largest length for 720 orders, six equal
// standard lengths, and figures that fill the report's fields.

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

const std::vector<Entry> kTinyPieces = {
    {"0.01", "99999"}, {"0.02", "99999"}, {"0.03", "99999"}, {"0.05", "99999"}};

const Problem kTinyInThreeBars = {{{"99999.9", "99999.9"}, {"6000", "15"}, {"12.34", "1"}},
                                  kTinyPieces};
const Problem kTinyInSixLongestBars = {{{"99999.9", "99999.9"},
                                        {"99999.89", "99999.8"},
                                        {"99999.88", "99999.7"},
                                        {"99999.87", "99999.6"},
                                        {"99999.86", "99999.5"},
                                        {"99999.85", "99999.4"}},
                                       kTinyPieces};
const Problem kTinyInSixEqualBars = {{{"99999.9", "20"},
                                      {"99999.9", "19"},
                                      {"99999.9", "21"},
                                      {"99999.9", "20"},
                                      {"99999.9", "18"},
                                      {"99999.9", "22"}},
                                     kTinyPieces};
const Problem kWideFigures = {{{"12345.67", "99999.9"}, {"99999.9", "0.01"}},
                              {{"12345.67", "99999"}, {"1234.56", "99999"}, {"0.01", "3"}}};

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
    State.WasteSummaryOn = true;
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

void BM_TinyPieces_Plain_A(benchmark::State& b) { Click(b, kTinyInThreeBars, false, false); }
void BM_TinyPieces_Plain_B(benchmark::State& b) { Click(b, kTinyInThreeBars, true, false); }
void BM_TinyPieces_Advanced_A(benchmark::State& b) { Click(b, kTinyInThreeBars, false, true); }
void BM_TinyPieces_Advanced_B(benchmark::State& b) { Click(b, kTinyInThreeBars, true, true); }
void BM_TinyPiecesSixLongest_Advanced_A(benchmark::State& b) {
  Click(b, kTinyInSixLongestBars, false, true);
}
void BM_TinyPiecesSixLongest_Advanced_B(benchmark::State& b) {
  Click(b, kTinyInSixLongestBars, true, true);
}
void BM_TinyPiecesSixEqual_Advanced_A(benchmark::State& b) {
  Click(b, kTinyInSixEqualBars, false, true);
}
void BM_TinyPiecesSixEqual_Advanced_B(benchmark::State& b) {
  Click(b, kTinyInSixEqualBars, true, true);
}
void BM_WideFigures_Advanced_A(benchmark::State& b) { Click(b, kWideFigures, false, true); }
void BM_WideFigures_Advanced_B(benchmark::State& b) { Click(b, kWideFigures, true, true); }

BENCHMARK(BM_TinyPieces_Plain_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Plain_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixLongest_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixLongest_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixEqual_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixEqual_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideFigures_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideFigures_Advanced_B)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane

BENCHMARK_MAIN();
