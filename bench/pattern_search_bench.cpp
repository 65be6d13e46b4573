// The pattern search of one bar and whole greedy solves, on a typical problem and on families
// whose plain enumeration would visit some 10^15 count vectors; each once more with a saw cut of
// 0.3, whose fallback keeps the fewest pieces of every sum instead of a bit.

#include <benchmark/benchmark.h>

#include <vector>

#include "model/State.h"
#include "solver/PatternEnumeration.h"
#include "solver/PatternSearch.h"

namespace tresvane {
namespace {

struct Standard {
  float length = 0;
  float price = 0;
};

struct Cut {
  float length = 0;
  std::int32_t quantity = 0;
};

// The state as the preparation of a solve leaves it; rows are given longest first.
void Prepare(const std::vector<Standard>& standards, const std::vector<Cut>& cuts) {
  State = ProblemState{};
  bool all_priced = !standards.empty();
  for (std::size_t k = 0; k < standards.size(); ++k) {
    StandardLength& row = State.StandardLengths(static_cast<int>(k) + 1);
    row.Length = standards[k].length;
    row.Price = standards[k].price;
    State.WorkStandards(static_cast<int>(k) + 1) = {row.Length, row.Price};
    all_priced = all_priced && row.Price > 0;
  }
  State.StandardCount = static_cast<std::int16_t>(standards.size());
  State.AllPriced = all_priced;
  State.UseMethodA = all_priced;
  State.UseMethodB = !all_priced;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    CuttingLength& row = State.CuttingLengths(static_cast<int>(i) + 1);
    row.Length = row.SortedLength = cuts[i].length;
    row.Quantity = row.SortedQuantity = cuts[i].quantity;
    State.TotalPieces += cuts[i].quantity;
  }
  State.CuttingCount = static_cast<std::int16_t>(cuts.size());
  State.RemainingPieces = State.TotalPieces;
}

const std::vector<Cut> kTypicalCuts = {{1234.5f, 30}, {987, 40}, {456, 25}, {123, 60}};
// Every sum is a multiple of 3: nothing leaves less than 2, and the enumeration cannot stop.
const std::vector<Cut> kDivisorCuts = {{12, 99999}, {9, 99999}, {6, 99999}, {3, 99999}};
// Odd, pairwise coprime lengths in the longest bar: no divisor helps.
const std::vector<Cut> kCoprimeCuts = {
    {97.31f, 99999}, {89.77f, 99999}, {83.09f, 99999}, {71.23f, 99999}};
// A short piece in a small quantity hides the least remainder from every divisor, and the large
// quantities leave nothing for the fill bound to cut away.
const std::vector<Cut> kWeakPruningCuts = {{12, 99999}, {9, 99999}, {6, 99999}, {0.07f, 10}};
// The same kind of bounded short piece in long bars of six lengths, step after step: the slowest
// whole solves of a random search over such problems.
const std::vector<Cut> kBoundedPieceCuts = {{63, 99999}, {56, 99999}, {42, 99999}, {13.61f, 343}};
// Under a saw cut: two equal and one nearly equal short piece in the longest bar. The search
// takes the two equal rows as one; without that the fill bound could not tell their pieces apart.
const std::vector<Cut> kNearEqualCuts = {
    {0.5f, 99999}, {0.5f, 99999}, {0.49f, 99999}, {0.12f, 99999}};
constexpr float kNearEqualSawCut = 0.09f;
// Under a saw cut: four lengths a hundredth apart in the longest bar. Each longer piece yields
// hardly more of its room than the next, so the fill bound cuts little away and the search ends
// in the fewest pieces of every sum over the whole bar: the slowest bars that a random search
// over pieces, quantities and cuts found.
const std::vector<Cut> kConsecutiveCuts = {
    {14.8f, 99999}, {14.79f, 99999}, {14.78f, 99999}, {14.77f, 99999}};
constexpr float kConsecutiveSawCut = 8.9f;

constexpr float kSawCut = 0.3f;

void FindBestPatternOnce(benchmark::State& bench, float bar, const std::vector<Cut>& cuts,
                         float saw_cut = 0) {
  Prepare({{bar, 0}}, cuts);
  State.SawCut = saw_cut;
  for (auto _ : bench) {
    // A new quantity in every call, so that no call reads the sums its predecessor kept.
    State.CuttingLengths(MaxCuttingLengths).Quantity ^= 1;
    patterns::ForgetKeptVectors();
    FindBestPattern(State.WorkStandards(1).Length, State.WorkStandards(1).Price,
                    State.CuttingLengths, 1);
    benchmark::DoNotOptimize(State.BestPatterns(1).Bars);
  }
}

void BM_FindBestPattern_Typical(benchmark::State& bench) {
  FindBestPatternOnce(bench, 6000, kTypicalCuts);
}
void BM_FindBestPattern_DivisorFamily(benchmark::State& bench) {
  FindBestPatternOnce(bench, 50000, kDivisorCuts);
}
void BM_FindBestPattern_CoprimeFamily(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kCoprimeCuts);
}
void BM_FindBestPattern_WeakPruningFamily(benchmark::State& bench) {
  FindBestPatternOnce(bench, 50000, kWeakPruningCuts);
}
void BM_FindBestPattern_Typical_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 6000, kTypicalCuts, kSawCut);
}
void BM_FindBestPattern_DivisorFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 50000, kDivisorCuts, kSawCut);
}
void BM_FindBestPattern_CoprimeFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kCoprimeCuts, kSawCut);
}
void BM_FindBestPattern_WeakPruningFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 50000, kWeakPruningCuts, kSawCut);
}
void BM_FindBestPattern_BoundedPieceFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kBoundedPieceCuts, kSawCut);
}
void BM_FindBestPattern_NearEqualFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kNearEqualCuts, kNearEqualSawCut);
}
void BM_FindBestPattern_ConsecutiveFamily(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kConsecutiveCuts);
}
void BM_FindBestPattern_ConsecutiveFamily_SawCut(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kConsecutiveCuts, kConsecutiveSawCut);
}
void BM_FindBestPattern_NearEqualFamily(benchmark::State& bench) {
  FindBestPatternOnce(bench, 99999.9f, kNearEqualCuts);
}

void WholeSolve(benchmark::State& bench, const std::vector<Standard>& standards,
                const std::vector<Cut>& cuts, float saw_cut = 0) {
  std::int64_t steps = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    patterns::ForgetKeptVectors();
    bench.ResumeTiming();
    Prepare(standards, cuts);
    State.SawCut = saw_cut;
    while (State.RemainingPieces > 0) {
      ChooseNextPattern();
      if (!SelectionHasPattern()) break;
      ApplySelection();
      ++steps;
    }
    benchmark::DoNotOptimize(State.TotalsA.Cost);
  }
  bench.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

const std::vector<Standard> kTypicalStandards = {{6000, 60}, {5500, 56}, {5000, 52},
                                                 {4500, 47}, {4000, 43}, {3000, 34}};
const std::vector<Standard> kDivisorStandards = {{50000, 500}, {45000, 455}, {40000, 410},
                                                 {35000, 360}, {30000, 310}, {25000, 260}};
const std::vector<Standard> kCoprimeStandards = {{99999.9f, 999}, {99000, 990},     {97500.5f, 980},
                                                 {90000, 905},    {80000.25f, 810}, {75000, 760}};
const std::vector<Standard> kWeakPruningStandards = {{50000, 500}, {49999.99f, 499}, {45000, 455},
                                                     {40000, 410}, {35000, 360},     {30000, 310}};
const std::vector<Standard> kBoundedPieceStandards = {{99999.9f, 999},  {93456.78f, 935},
                                                      {87654.32f, 877}, {76543.21f, 766},
                                                      {65432.1f, 655},  {54321.09f, 544}};

void BM_WholeSolve_Typical(benchmark::State& bench) {
  WholeSolve(bench, kTypicalStandards, kTypicalCuts);
}
void BM_WholeSolve_DivisorFamily(benchmark::State& bench) {
  WholeSolve(bench, kDivisorStandards, kDivisorCuts);
}
void BM_WholeSolve_CoprimeFamily(benchmark::State& bench) {
  WholeSolve(bench, kCoprimeStandards, kCoprimeCuts);
}
void BM_WholeSolve_WeakPruningFamily(benchmark::State& bench) {
  WholeSolve(bench, kWeakPruningStandards, kWeakPruningCuts);
}
void BM_WholeSolve_BoundedPieceFamily(benchmark::State& bench) {
  WholeSolve(bench, kBoundedPieceStandards, kBoundedPieceCuts);
}

void BM_WholeSolve_Typical_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kTypicalStandards, kTypicalCuts, kSawCut);
}
void BM_WholeSolve_DivisorFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kDivisorStandards, kDivisorCuts, kSawCut);
}
void BM_WholeSolve_CoprimeFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kCoprimeStandards, kCoprimeCuts, kSawCut);
}
void BM_WholeSolve_WeakPruningFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kWeakPruningStandards, kWeakPruningCuts, kSawCut);
}
void BM_WholeSolve_BoundedPieceFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kBoundedPieceStandards, kBoundedPieceCuts, kSawCut);
}
void BM_WholeSolve_NearEqualFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kBoundedPieceStandards, kNearEqualCuts, kNearEqualSawCut);
}
void BM_WholeSolve_ConsecutiveFamily(benchmark::State& bench) {
  WholeSolve(bench, kBoundedPieceStandards, kConsecutiveCuts);
}
void BM_WholeSolve_ConsecutiveFamily_SawCut(benchmark::State& bench) {
  WholeSolve(bench, kBoundedPieceStandards, kConsecutiveCuts, kConsecutiveSawCut);
}

BENCHMARK(BM_FindBestPattern_Typical);
BENCHMARK(BM_FindBestPattern_DivisorFamily);
BENCHMARK(BM_FindBestPattern_CoprimeFamily)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBestPattern_WeakPruningFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_Typical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeSolve_DivisorFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_CoprimeFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_WeakPruningFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_BoundedPieceFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_Typical_SawCut);
BENCHMARK(BM_FindBestPattern_DivisorFamily_SawCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBestPattern_CoprimeFamily_SawCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBestPattern_WeakPruningFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_BoundedPieceFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_Typical_SawCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeSolve_DivisorFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_CoprimeFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_WeakPruningFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_BoundedPieceFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_NearEqualFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_NearEqualFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_NearEqualFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_ConsecutiveFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBestPattern_ConsecutiveFamily_SawCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_ConsecutiveFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSolve_ConsecutiveFamily_SawCut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane

BENCHMARK_MAIN();
