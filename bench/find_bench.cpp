// Whole clicks of Find Solution from typed field texts to "last.sol": a plain solve pass with its
// report, and the Advanced search over every order of six standard lengths.

#include <benchmark/benchmark.h>

#include "FindClick.h"

namespace tresvane::bench {
namespace {

// Small quantities: 155 pieces with a total length of 95,295, which is at least 16 of the 6000
// bars.
const Problem kTypical = {{{"6000", "60"},
                           {"5500", "56"},
                           {"5000", "52"},
                           {"4500", "47"},
                           {"4000", "43"},
                           {"3000", "34"}},
                          {{"1234.5", "30"}, {"987", "40"}, {"456", "25"}, {"123", "60"}}};
// Every cut is a multiple of 3, so the filled length of a bar is too: 45000 can be filled exactly,
// while 50000 can be filled to 49998 at best. The short pieces allow thousands to a bar.
const Problem kDivisor = {{{"50000", "500"},
                           {"45000", "455"},
                           {"40000", "410"},
                           {"35000", "360"},
                           {"30000", "310"},
                           {"25000", "260"}},
                          {{"12", "99999"}, {"9", "99999"}, {"6", "99999"}, {"3", "99999"}}};
// In hundredths the cuts are 9731, 8977, 8309 and 7123, which have no common divisor above 1, so
// combinations rarely share a sum. The longest bar still holds up to 1403 of the shortest piece.
const Problem kCoprime = {
    {{"99999.9", "999"},
     {"99000", "990"},
     {"97500.5", "980"},
     {"90000", "905"},
     {"80000.25", "810"},
     {"75000", "760"}},
    {{"97.31", "99999"}, {"89.77", "99999"}, {"83.09", "99999"}, {"71.23", "99999"}}};
// Three cuts share the divisor 7 and are wanted in huge numbers. The fourth breaks that pattern
// but is limited by its quantity: all 343 pieces measure 4668.23 together and would fit in a
// single bar.
const Problem kBoundedPiece = {
    {{"99999.9", "999"},
     {"93456.78", "935"},
     {"87654.32", "877"},
     {"76543.21", "766"},
     {"65432.1", "655"},
     {"54321.09", "544"}},
    {{"63", "99999"}, {"56", "99999"}, {"42", "99999"}, {"13.61", "343"}}};

// The two flags are method B and the Advanced search, in that order.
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
// Fixed at one iteration, because the library would otherwise choose the repeat count itself from
// the measured time.
BENCHMARK(BM_AdvancedFind_BoundedPiece)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tresvane::bench

// Supplies main; the BENCHMARK lines above have already registered their functions during static
// initialisation.
BENCHMARK_MAIN();
