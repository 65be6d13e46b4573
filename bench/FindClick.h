#pragma once

// One click of Find Solution from typed field texts, timed as a first solve: what the benchmarks
// of whole clicks share.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "headless/HeadlessPorts.h"
#include "model/State.h"
#include "solver/FindCommand.h"
#include "solver/PatternEnumeration.h"

namespace tresvane::bench {

struct Entry {
  const char* length;
  const char* second;  // the price of a standard length, the quantity of a cutting length
};

struct Problem {
  std::vector<Entry> standards;
  std::vector<Entry> cuts;
};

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

inline void TypeProblem(HeadlessWindow& window, const Problem& problem) {
  for (std::size_t k = 0; k < problem.standards.size(); ++k) {
    window.SetText(txtSL(static_cast<int>(k) + 1), problem.standards[k].length);
    window.SetText(txtSP(static_cast<int>(k) + 1), problem.standards[k].second);
  }
  for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
    window.SetText(txtL(static_cast<int>(i) + 1), problem.cuts[i].length);
    window.SetText(txtN(static_cast<int>(i) + 1), problem.cuts[i].second);
  }
}

inline void Click(benchmark::State& bench, const Problem& problem, bool method_b, bool advanced,
                  bool waste_summary = false, float saw_cut = 0) {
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
    State.WasteSummaryOn = waste_summary;
    State.SawCut = saw_cut;
    TypeProblem(window, problem);
    window.SetChecked(method_b ? Option2 : Option1, true);
    window.SetChecked(Check1, advanced);
    FindSolution();
    benchmark::DoNotOptimize(State.TotalsA.Cost);
  }
  bench.SetLabel(window.Text(txtLong));
}

}  // namespace tresvane::bench
