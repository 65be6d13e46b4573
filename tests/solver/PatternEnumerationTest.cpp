#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ReferenceEnumeration.h"
#include "solver/PatternEnumeration.h"

namespace tresvane::patterns {
namespace {

using testing::ReferenceKeptVector;
using Quantities = std::array<std::int32_t, MaxCuttingLengths>;
using Lengths = std::array<float, MaxCuttingLengths>;

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

// How many vectors the enumeration visits.
std::int64_t VectorCount(const CountRanges& r) {
  std::int64_t count = 1;
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    count *= std::max<std::int64_t>(0, std::int64_t{r.upper[i]} - r.lower[i] + 1);
  }
  return count;
}

// Longest first, as the solver's rows are (a plain insertion sort of the first `rows`).
void SortLongestFirst(Lengths& cut, int rows) {
  for (int i = 1; i < rows; ++i) {
    for (int j = i; j > 0 && cut[j - 1] < cut[j]; --j) std::swap(cut[j - 1], cut[j]);
  }
}

int Uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// A piece length for a bar: random, equal to an earlier piece, a divisor or a multiple of one,
// the bar itself, or too long for it.
float RandomPiece(std::mt19937& rng, int bar, const std::vector<float>& earlier) {
  switch (Uniform(rng, 0, 7)) {
    case 0:
      if (!earlier.empty())
        return earlier[static_cast<std::size_t>(
            Uniform(rng, 0, static_cast<int>(earlier.size()) - 1))];
      [[fallthrough]];
    case 1:
      return static_cast<float>(std::max(1, bar / Uniform(rng, 1, 12)));
    case 2:
      return static_cast<float>(bar);
    case 3:
      return static_cast<float>(bar + Uniform(rng, 1, 300));
    case 4:
      if (!earlier.empty()) return earlier.back() * static_cast<float>(Uniform(rng, 2, 3));
      [[fallthrough]];
    default:
      return static_cast<float>(Uniform(rng, std::max(1, bar / 40), bar));
  }
}

Quantities RandomQuantities(std::mt19937& rng) {
  Quantities q{};
  for (auto& n : q) n = Uniform(rng, 0, 2) == 0 ? 0 : Uniform(rng, 1, 12);
  return q;
}

// A saw cut for a bar: a hundredth, a share of the bar, or wider than most pieces.
float RandomSawCut(std::mt19937& rng, int bar) {
  switch (Uniform(rng, 0, 3)) {
    case 0:
      return 1;
    case 1:
      return static_cast<float>(Uniform(rng, 1, std::max(1, bar / 3)));
    default:
      return static_cast<float>(Uniform(rng, 1, 50));
  }
}

// A small problem in whole hundredths, small enough to enumerate, with or without a saw cut.
CountRanges RandomWholeRanges(std::mt19937& rng, bool with_saw_cut = false) {
  for (;;) {
    const int bar = Uniform(rng, 1, 2500);
    const int rows = Uniform(rng, 0, MaxCuttingLengths);
    std::vector<float> pieces;
    Lengths cut{};
    for (int i = 0; i < rows; ++i) pieces.push_back(cut[i] = RandomPiece(rng, bar, pieces));
    if (Uniform(rng, 0, 1) == 0) SortLongestFirst(cut, rows);
    const float saw = with_saw_cut ? RandomSawCut(rng, bar) : 0.0f;
    CountRanges r = MakeCountRanges(static_cast<float>(bar), cut, RandomQuantities(rng), rows, saw);
    if (VectorCount(r) <= 20000) return r;
  }
}

// A small problem whose values are not whole hundredths: fractions, or bars beyond 2^24.
CountRanges RandomFractionalRanges(std::mt19937& rng) {
  for (;;) {
    const bool huge = Uniform(rng, 0, 3) == 0;
    const float bar = huge ? 16777216.0f + static_cast<float>(Uniform(rng, 0, 400000)) * 2
                           : static_cast<float>(Uniform(rng, 10, 20000)) / 10.0f;
    const int rows = Uniform(rng, 1, MaxCuttingLengths);
    Lengths cut{};
    for (int i = 0; i < rows; ++i) {
      const float share = static_cast<float>(Uniform(rng, 1, 1000)) / 1000.0f;
      cut[i] = Uniform(rng, 0, 4) == 0 && i > 0 ? cut[i - 1] : bar * share;
    }
    CountRanges r = MakeCountRanges(bar, cut, RandomQuantities(rng), rows);
    if (VectorCount(r) <= 20000) return r;
  }
}

TEST(PatternEnumerationTest, EverySearchKeepsTheEnumeratedVectorOfWholeHundredths) {
  std::mt19937 rng(20240611);
  for (int n = 0; n < 20000; ++n) {
    const CountRanges r = RandomWholeRanges(rng);
    SCOPED_TRACE(::testing::PrintToString(r));
    ASSERT_TRUE(IsWholeHundredths(r));
    const KeptVector expected = ReferenceKeptVector(r);
    ASSERT_EQ(SearchDepthFirst(r, kUnlimited), expected);
    ASSERT_EQ(SearchReachableSums(r), expected);
    ASSERT_EQ(SearchLiteral(r), expected);
    ASSERT_EQ(SearchBestVector(r), expected);
    // A search that runs out of visits gives up; it never answers wrongly.
    const auto cut_short = SearchDepthFirst(r, 3);
    if (cut_short) {
      ASSERT_EQ(*cut_short, expected);
    }
    if (const auto by_pairs = SearchPairs(r)) {
      ASSERT_EQ(*by_pairs, expected);
    }
  }
}

// The same with a saw cut, where the reachable sums give way to the fewest pieces of each sum.
TEST(PatternEnumerationTest, EverySearchKeepsTheEnumeratedVectorUnderASawCut) {
  std::mt19937 rng(20261218);
  int cut_decides = 0;  // problems whose kept vector differs from the one without the cut
  int residues_decide = 0;
  int pairs_decide = 0;
  for (int n = 0; n < 20000; ++n) {
    const CountRanges r = RandomWholeRanges(rng, true);
    SCOPED_TRACE(::testing::PrintToString(r));
    ASSERT_TRUE(IsWholeHundredths(r));
    const KeptVector expected = ReferenceKeptVector(r);
    ASSERT_EQ(SearchDepthFirst(r, kUnlimited), expected);
    ASSERT_EQ(SearchReachableSums(r), expected);
    ASSERT_EQ(SearchLiteral(r), expected);
    ASSERT_EQ(SearchBestVector(r), expected);
    const auto cut_short = SearchDepthFirst(r, 3);
    if (cut_short) {
      ASSERT_EQ(*cut_short, expected);
    }
    // The residues of a base row give up where they are not certain; they never answer wrongly.
    if (const auto by_residues = SearchResidues(r)) {
      ASSERT_EQ(*by_residues, expected);
      ++residues_decide;
    }
    if (const auto by_pairs = SearchPairs(r)) {
      ASSERT_EQ(*by_pairs, expected);
      ++pairs_decide;
    }
    CountRanges uncut = r;
    uncut.saw_cut = 0;
    if (ReferenceKeptVector(uncut) != expected) ++cut_decides;
  }
  EXPECT_GT(cut_decides, 1000);  // the cut really changed what was kept
  EXPECT_GT(residues_decide, 10000);
  EXPECT_GT(pairs_decide, 1000);
}

// What the searches remember belongs to the thread that searches: threads searching at once, and
// one that forgets its vectors meanwhile, all keep the enumerated vectors.
TEST(PatternEnumerationTest, ThreadsSearchWithStoresOfTheirOwn) {
  std::mt19937 rng(20261218);
  std::vector<CountRanges> problems;
  std::vector<KeptVector> expected;
  for (int n = 0; n < 2000; ++n) {
    problems.push_back(RandomWholeRanges(rng));
    expected.push_back(ReferenceKeptVector(problems.back()));
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < problems.size(); ++i) {
          const std::size_t at = (i * (t + 1)) % problems.size();
          if (SearchBestVector(problems[at]) != expected[at]) ++wrong[t];
        }
        if (t == 0) ForgetKeptVectors();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(PatternEnumerationTest, LiteralArithmeticKeepsTheEnumeratedVectorOfOtherValues) {
  std::mt19937 rng(7);
  int fractional = 0;
  for (int n = 0; n < 5000; ++n) {
    const CountRanges r = RandomFractionalRanges(rng);
    SCOPED_TRACE(::testing::PrintToString(r));
    const KeptVector expected = ReferenceKeptVector(r);
    ASSERT_EQ(SearchLiteral(r), expected);
    ASSERT_EQ(SearchBestVector(r), expected);
    if (!IsWholeHundredths(r)) ++fractional;
  }
  EXPECT_GT(fractional, 2500);  // the literal arithmetic really was the one under test
}

// The sets built for one bar are read again for the next bar with the same rows where they hold
// the same sums; a shorter bar, a changed quantity or a changed length must each be answered
// right, whether from the kept sets or from new ones.
TEST(PatternEnumerationTest, ReachableSumsKeptFromTheLastBarAnswerTheNextOne) {
  std::mt19937 rng(5);
  for (int n = 0; n < 5000; ++n) {
    const int bar = Uniform(rng, 200, 2500);
    const int rows = Uniform(rng, 1, MaxCuttingLengths);
    Lengths cut{};
    std::vector<float> pieces;
    for (int i = 0; i < rows; ++i) pieces.push_back(cut[i] = RandomPiece(rng, bar, pieces));
    SortLongestFirst(cut, rows);
    Quantities q = RandomQuantities(rng);
    const CountRanges first = MakeCountRanges(static_cast<float>(bar), cut, q, rows);
    if (VectorCount(first) > 20000) continue;
    SearchReachableSums(first);

    switch (Uniform(rng, 0, 3)) {
      case 0:
        q[static_cast<std::size_t>(Uniform(rng, 0, rows - 1))] = Uniform(rng, 0, 12);
        break;
      case 1:
        cut[static_cast<std::size_t>(Uniform(rng, 0, rows - 1))] += 1;
        break;
      default:
        break;  // the same rows
    }
    const CountRanges next =
        MakeCountRanges(static_cast<float>(Uniform(rng, 1, bar)), cut, q, rows);
    SCOPED_TRACE(::testing::PrintToString(first) + " then " + ::testing::PrintToString(next));
    ASSERT_EQ(SearchReachableSums(next), ReferenceKeptVector(next));
  }
}

// The same for the fewest pieces kept under a saw cut, where the next bar may also have another
// cut or none.
TEST(PatternEnumerationTest, FewestPieceSumsKeptFromTheLastBarAnswerTheNextOne) {
  std::mt19937 rng(6);
  for (int n = 0; n < 5000; ++n) {
    const int bar = Uniform(rng, 200, 2500);
    const int rows = Uniform(rng, 1, MaxCuttingLengths);
    Lengths cut{};
    std::vector<float> pieces;
    for (int i = 0; i < rows; ++i) pieces.push_back(cut[i] = RandomPiece(rng, bar, pieces));
    SortLongestFirst(cut, rows);
    Quantities q = RandomQuantities(rng);
    const float saw = RandomSawCut(rng, bar);
    const CountRanges first = MakeCountRanges(static_cast<float>(bar), cut, q, rows, saw);
    if (VectorCount(first) > 20000) continue;
    SearchReachableSums(first);

    float next_saw = saw;
    switch (Uniform(rng, 0, 4)) {
      case 0:
        q[static_cast<std::size_t>(Uniform(rng, 0, rows - 1))] = Uniform(rng, 0, 12);
        break;
      case 1:
        cut[static_cast<std::size_t>(Uniform(rng, 0, rows - 1))] += 1;
        break;
      case 2:
        next_saw = Uniform(rng, 0, 1) == 0 ? 0.0f : saw + 1;
        break;
      default:
        break;  // the same rows
    }
    const CountRanges next =
        MakeCountRanges(static_cast<float>(Uniform(rng, 1, bar)), cut, q, rows, next_saw);
    SCOPED_TRACE(::testing::PrintToString(first) + " then " + ::testing::PrintToString(next));
    ASSERT_EQ(SearchReachableSums(next), ReferenceKeptVector(next));
  }
}

// Problems too large to enumerate, where the two integer searches must agree with each other.
// Lengths are small multiples of one base, so many vectors tie for the least remainder.
TEST(PatternEnumerationTest, ReachableSumsAgreeWithTheDepthFirstSearchOnLongBars) {
  std::mt19937 rng(99);
  for (int n = 0; n < 300; ++n) {
    const int bar = Uniform(rng, 100000, 3000000);
    const int base = Uniform(rng, bar / 300, bar / 40);
    Lengths cut{};
    for (auto& l : cut) l = static_cast<float>(base * Uniform(rng, 1, 9) + Uniform(rng, 0, 1));
    SortLongestFirst(cut, MaxCuttingLengths);
    Quantities q{};
    for (auto& k : q) k = Uniform(rng, 0, 60);
    const CountRanges r = MakeCountRanges(static_cast<float>(bar), cut, q, MaxCuttingLengths);
    SCOPED_TRACE(::testing::PrintToString(r));
    ASSERT_EQ(SearchReachableSums(r), SearchDepthFirst(r, kUnlimited));
  }
}

// The same with saw cuts of up to a share of the base length.
TEST(PatternEnumerationTest, FewestPieceSumsAgreeWithTheDepthFirstSearchOnLongBars) {
  std::mt19937 rng(98);
  for (int n = 0; n < 100; ++n) {
    const int bar = Uniform(rng, 100000, 1000000);
    const int base = Uniform(rng, bar / 300, bar / 40);
    Lengths cut{};
    for (auto& l : cut) l = static_cast<float>(base * Uniform(rng, 1, 9) + Uniform(rng, 0, 1));
    SortLongestFirst(cut, MaxCuttingLengths);
    Quantities q{};
    for (auto& k : q) k = Uniform(rng, 0, 60);
    const auto saw = static_cast<float>(Uniform(rng, 1, base / 4));
    const CountRanges r = MakeCountRanges(static_cast<float>(bar), cut, q, MaxCuttingLengths, saw);
    SCOPED_TRACE(::testing::PrintToString(r));
    ASSERT_EQ(SearchReachableSums(r), SearchDepthFirst(r, kUnlimited));
  }
}

struct HardCase {
  std::string name;
  Lengths cut;
  Quantities quantity;
  KeptVector kept;
};

// Bars of 50000 with pieces whose enumeration would visit some 10^15 vectors.
TEST(PatternEnumerationTest, HardFamiliesGiveTheFirstVectorOfTheLeastRemainder) {
  const std::vector<HardCase> cases = {
      // Every sum is a multiple of 3, so nothing leaves less than 50000 mod 3 = 2.
      {"lengths 12, 9, 6, 3",
       {1200, 900, 600, 300},
       {99999, 99999, 99999, 99999},
       {true, 200, {4166, 0, 1, 0}}},
      // Ten pieces of 0.07 bring the 2 down to 1.3 and no further; no divisor shows that.
      {"lengths 12, 9, 6 and ten of 0.07",
       {1200, 900, 600, 7},
       {99999, 99999, 99999, 10},
       {true, 130, {4166, 0, 1, 10}}},
  };
  for (const HardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CountRanges r = MakeCountRanges(5000000, c.cut, c.quantity, MaxCuttingLengths);
    EXPECT_EQ(SearchBestVector(r), c.kept);
    EXPECT_EQ(SearchReachableSums(r), c.kept);
  }
}

TEST(PatternEnumerationTest, CountRangesFollowTheBarAndTheQuantities) {
  struct Case {
    std::string name;
    float bar;
    Lengths cut;
    Quantities quantity;
    int rows;
    CountRanges expected;
  };
  const std::vector<Case> cases = {
      {"pieces that fit, capped by quantity",
       1000,
       {300, 200},
       {2, 9},
       2,
       {1000, 2, {300, 200}, {1, 0}, {2, 5}}},
      {"first needed row starts at 1",
       1000,
       {600, 500},
       {0, 3},
       2,
       {1000, 2, {600, 500}, {0, 1}, {0, 2}}},
      {"needed row too long for the bar",
       400,
       {600, 300},
       {5, 5},
       2,
       {400, 2, {600, 300}, {1, 0}, {0, 1}}},
      {"a piece as long as the bar", 600, {600}, {3}, 1, {600, 1, {600}, {1}, {1}}},
      {"rows beyond the count hold none",
       1000,
       {300, 200},
       {3, 4},
       1,
       {1000, 1, {300}, {1, 0}, {3, 0}}},
      {"length not positive", 1000, {0, -5}, {3, 4}, 2, {1000, 2, {0, -5}, {1, 0}, {0, 0}}},
      {"empty bar", 0, {300}, {3}, 1, {0, 1, {300}, {1}, {0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeCountRanges(c.bar, c.cut, c.quantity, c.rows), c.expected);
  }
}

// c pieces and their c - 1 cuts fit: c * l + (c - 1) * saw <= bar, just under, at and over.
TEST(PatternEnumerationTest, CountRangesLeaveRoomForTheCutsBetweenPieces) {
  struct Case {
    std::string name;
    float bar;
    float saw;
    std::int32_t upper;
  };
  const std::vector<Case> cases = {
      {"two of 300 in 600 without a cut", 600, 0, 2},
      {"one of 300 in 600 with a cut", 600, 1, 1},
      {"three of 300 in 1000 with cuts of 50", 1000, 50, 3},
      {"three of 300 in 999 with cuts of 50", 999, 50, 2},
      {"three of 300 in 1000 with cuts of 51", 1000, 51, 2},
      {"one piece as long as the bar needs no cut", 300, 999, 1},
      {"a negative cut is none", 600, -5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CountRanges r = MakeCountRanges(c.bar, {300}, {9}, 1, c.saw);
    EXPECT_EQ(r.upper[0], c.upper);
    EXPECT_EQ(r.saw_cut, c.saw > 0 ? c.saw : 0);
  }
}

// The same ranges with another saw cut keep another vector: what is remembered is told apart.
TEST(PatternEnumerationTest, RememberedVectorsAreKeptApartBySawCut) {
  CountRanges r{600, 1, {300}, {1}, {2}};
  CountRanges cut = r;
  cut.saw_cut = 1;
  EXPECT_EQ(SearchBestVector(r), (KeptVector{true, 0, {2}}));
  EXPECT_EQ(SearchBestVector(cut), (KeptVector{true, 300, {1}}));
  EXPECT_EQ(SearchBestVector(r), (KeptVector{true, 0, {2}}));
}

TEST(PatternEnumerationTest, WholeHundredthsAreWholeNumbersBelowTwoToThe24) {
  struct Case {
    std::string name;
    float bar;
    Lengths cut;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"two-decimal values", 9999990, {235, 1}, true},
      {"a fraction in a piece", 1000, {235.5f, 100}, false},
      {"a fraction in the bar", 1000.5f, {235, 100}, false},
      {"bar at 2^24", 16777216.0f, {235, 100}, false},
      {"bar just below 2^24", 16777215.0f, {235, 100}, true},
      {"a fraction in a piece too long to count", 1000, {2000.5f, 100}, true},
  };
  const std::vector<std::pair<float, bool>> saw_cuts = {
      {0, true}, {1, true}, {99999, true}, {0.5f, false}, {16777216.0f, false}};
  for (const auto& [saw, whole] : saw_cuts) {
    SCOPED_TRACE(saw);
    EXPECT_EQ(IsWholeHundredths(MakeCountRanges(1000, {235, 100}, {5, 5}, 2, saw)), whole);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWholeHundredths(MakeCountRanges(c.bar, c.cut, {5, 5}, 2)), c.whole);
  }
}

TEST(PatternEnumerationTest, NothingIsKeptWhereNoVectorHoldsAPiece) {
  const std::vector<std::pair<std::string, CountRanges>> cases = {
      {"no quantity left", MakeCountRanges(1000, {300, 200}, {0, 0}, 2)},
      {"needed piece too long", MakeCountRanges(400, {600, 300}, {5, 5}, 2)},
      {"no cutting rows", MakeCountRanges(1000, {}, {}, 0)},
      {"negative quantity", MakeCountRanges(1000, {300, 200}, {3, -1}, 2)},
      {"infinite bar", MakeCountRanges(std::numeric_limits<float>::infinity(), {300}, {3}, 1)},
      {"infinite piece",
       MakeCountRanges(1000, {300, std::numeric_limits<float>::infinity()}, {3, 3}, 2)},
  };
  for (const auto& [name, r] : cases) {
    SCOPED_TRACE(name);
    const KeptVector none{false, r.length, {}};
    EXPECT_EQ(SearchBestVector(r), none);
    EXPECT_EQ(SearchLiteral(r), none);
    if (IsWholeHundredths(r)) {
      EXPECT_EQ(SearchReachableSums(r), none);
      EXPECT_EQ(SearchDepthFirst(r, kUnlimited), none);
    }
  }
}

}  // namespace
}  // namespace tresvane::patterns
