// Whole clicks of Find Solution on entries at the limits of validation: the largest quantities of
// the smallest pieces, six standard lengths at the largest length for 720 orders, six equal
// standard lengths, figures that fill the report's fields, the most pieces of four lengths a
// hundredth apart under a saw cut, in one bar and in six bars a tenth apart, and the slowest
// problems a random search over the entry limits found, with a saw cut and without.

#include <benchmark/benchmark.h>

#include "FindClick.h"

namespace tresvane::bench {
namespace {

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

const std::vector<Entry> kNearPieces = {
    {"14.8", "99999"}, {"14.79", "99999"}, {"14.78", "99999"}, {"14.77", "99999"}};
const Problem kNearInOneBar = {{{"99999.9", "100"}}, kNearPieces};
const Problem kNearInSixBars = {{{"99999.9", "100"},
                                 {"99999.8", "89"},
                                 {"99999.7", "78"},
                                 {"99999.6", "67"},
                                 {"99999.5", "56"},
                                 {"99999.4", "45"}},
                                kNearPieces};
constexpr float kSawCut = 8.9f;

// Every row's quantity caps it but the last's, and the last two rows have millions of count
// pairs: the slowest found under a saw cut (0.3).
const Problem kCappedNearPieces = {
    {{"76907.2", "760.25"},
     {"48130.36", "627.89"},
     {"49486.97", "420.47"},
     {"76906.9", "145.44"},
     {"38957", "149.75"},
     {"49740.33", "459.11"}},
    {{"25.64", "1969"}, {"25.63", "1283"}, {"25.58", "18401"}, {"25.61", "1296"}}};
// Near lengths whose two shortest rows run out first, under a saw cut of 49.52.
const Problem kNearPiecesShortRunOut = {
    {{"99999.9", "648.06"},
     {"99999.8", "415.47"},
     {"99999.7", "260.8"},
     {"66061.11", "372.52"},
     {"88401.81", "460.3"},
     {"99999.4", "644.19"}},
    {{"33.33", "99999"}, {"33.32", "99999"}, {"33.29", "9366"}, {"33.24", "144"}}};
// Lengths 0.37 apart with the last quantity capped, without a saw cut.
const Problem kSpreadPieces = {
    {{"99999.9", "221.15"},
     {"56716.59", "64.06"},
     {"99999.7", "236.16"},
     {"99999.6", "831.94"},
     {"74478.91", "283.88"},
     {"68709.84", "974.15"}},
    {{"33.33", "99999"}, {"32.96", "99999"}, {"32.59", "99999"}, {"32.22", "1967"}}};
// Many pieces of four lengths a hundredth apart, one row capped, on bars of six lengths: the
// slowest of random problems under a saw cut (0.3) once the search by pairs took the few
// questions directly; most of its time lists the pairs of the last two rows.
const Problem kListedPairs = {
    {{"99999.9", "64890"},
     {"99999.8", "37946.7"},
     {"26661.3", "53784"},
     {"59967", "57258.66"},
     {"59966.9", "17661"},
     {"79452", "58401.26"}},
    {{"11.55", "99999"}, {"11.54", "38798"}, {"11.51", "96288"}, {"11.52", "1679"}}};

void BM_TinyPieces_Plain_A(benchmark::State& b) { Click(b, kTinyInThreeBars, false, false, true); }
void BM_TinyPieces_Plain_B(benchmark::State& b) { Click(b, kTinyInThreeBars, true, false, true); }
void BM_TinyPieces_Advanced_A(benchmark::State& b) {
  Click(b, kTinyInThreeBars, false, true, true);
}
void BM_TinyPieces_Advanced_B(benchmark::State& b) { Click(b, kTinyInThreeBars, true, true, true); }
void BM_TinyPiecesSixLongest_Advanced_A(benchmark::State& b) {
  Click(b, kTinyInSixLongestBars, false, true, true);
}
void BM_TinyPiecesSixLongest_Advanced_B(benchmark::State& b) {
  Click(b, kTinyInSixLongestBars, true, true, true);
}
void BM_TinyPiecesSixEqual_Advanced_A(benchmark::State& b) {
  Click(b, kTinyInSixEqualBars, false, true, true);
}
void BM_TinyPiecesSixEqual_Advanced_B(benchmark::State& b) {
  Click(b, kTinyInSixEqualBars, true, true, true);
}
void BM_NearPiecesSawCut_Plain_B(benchmark::State& b) {
  Click(b, kNearInOneBar, true, false, true, kSawCut);
}
void BM_NearPiecesSawCutSixBars_Advanced_A(benchmark::State& b) {
  Click(b, kNearInSixBars, false, true, true, kSawCut);
}
void BM_NearPiecesSawCutSixBars_Advanced_B(benchmark::State& b) {
  Click(b, kNearInSixBars, true, true, true, kSawCut);
}
void BM_CappedNearPiecesSawCut_Advanced_A(benchmark::State& b) {
  Click(b, kCappedNearPieces, false, true, true, 0.3f);
}
void BM_NearPiecesShortRunOutSawCut_Advanced_A(benchmark::State& b) {
  Click(b, kNearPiecesShortRunOut, false, true, true, 49.52f);
}
void BM_ListedPairsSawCut_Plain_B(benchmark::State& b) {
  Click(b, kListedPairs, true, false, true, 0.3f);
}
void BM_SpreadPieces_Advanced_B(benchmark::State& b) { Click(b, kSpreadPieces, true, true, true); }
void BM_WideFigures_Advanced_A(benchmark::State& b) { Click(b, kWideFigures, false, true, true); }
void BM_WideFigures_Advanced_B(benchmark::State& b) { Click(b, kWideFigures, true, true, true); }

BENCHMARK(BM_TinyPieces_Plain_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Plain_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPieces_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixLongest_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixLongest_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixEqual_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyPiecesSixEqual_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearPiecesSawCut_Plain_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearPiecesSawCutSixBars_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearPiecesSawCutSixBars_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CappedNearPiecesSawCut_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearPiecesShortRunOutSawCut_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedPairsSawCut_Plain_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadPieces_Advanced_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideFigures_Advanced_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideFigures_Advanced_B)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane::bench

BENCHMARK_MAIN();
