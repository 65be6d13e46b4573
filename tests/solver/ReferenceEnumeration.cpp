/*
 * This is a deliberately simple pattern search against which the real one can be checked. For each
 * standard length it tries every vector of piece counts within bounds, keeps the one with the
 * smallest remainder, and stores the pattern, its waste and, under Method A, its cost rate in
 * State. ReferenceChooseNextPattern clears the slots, runs that search for each of them, sorts the
 * rankings and fills State.Selection. The rankings are indexed by slot until they are sorted, so
 * every search must finish before the first sort. Stream operators at the end print ranges and
 * kept vectors.
 */
#include "ReferenceEnumeration.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "model/Conversions.h"

namespace tresvane::testing {

namespace {

// The product by 100 in double, written at seven significant digits and read back.
float Normalised(float x) {
  std::array<char, 32> text{};
  // Seven digits remove the noise of the float: 0.1f times 100 is about 10.0000001 in double, is
  // written as "10" and reads back as exactly 10. to_chars adds no terminating zero, so the text
  // ends at end.ptr.
  const auto end = std::to_chars(text.data(), text.data() + text.size(),
                                 static_cast<double>(x) * 100.0, std::chars_format::general, 7);
  return static_cast<float>(
      ReadNumber(std::string_view(text.data(), static_cast<std::size_t>(end.ptr - text.data()))));
}

// The search has four count loops, so the row count is held within 0 to 4.
int Rows() { return State.CuttingCount < 0 ? 0 : State.CuttingCount > 4 ? 4 : State.CuttingCount; }

// The four nested loops over the given bounds. Rows from `rows` on hold no piece and subtract
// nothing. With a saw cut a vector of n pieces fits when its remainder covers the n - 1 cuts
// between them.
patterns::KeptVector Enumerate(float length, const std::array<float, 4>& l,
                               const std::array<std::int32_t, 4>& lower,
                               const std::array<std::int32_t, 4>& upper, int rows, float saw) {
  patterns::KeptVector kept;
  // The best remainder starts at the whole bar and must be beaten strictly, so a vector without
  // pieces is never kept. Among equal remainders the first one visited wins, which is the one with
  // the higher count in the earliest row where they differ.
  float best = length;
  kept.remainder = length;
  std::array<std::int32_t, 4> c{};
  for (c[0] = upper[0]; c[0] >= lower[0]; --c[0]) {
    for (c[1] = upper[1]; c[1] >= lower[1]; --c[1]) {
      for (c[2] = upper[2]; c[2] >= lower[2]; --c[2]) {
        for (c[3] = upper[3]; c[3] >= lower[3]; --c[3]) {
          double r = length;
          std::int64_t pieces = 0;
          for (int i = 0; i < rows; ++i) {
            r = r - static_cast<double>(c[i]) * l[i];
            pieces += c[i];
          }
          const float remainder = static_cast<float>(r);
          // In hundredths, a bar of 100000 with three pieces of 33000 leaves 1000, which just
          // covers two cuts of 500. The remainder that is kept stays 1000, because the cuts are
          // only tested and not deducted. With a saw cut the test uses the double value, without
          // one the value rounded to float.
          const bool fits = saw > 0 ? pieces > 0 && r - static_cast<double>(pieces - 1) * saw >= 0
                                    : remainder >= 0;
          if (fits && remainder < best) {
            best = remainder;
            kept.found = true;
            kept.remainder = remainder;
            kept.counts = c;
          }
        }
      }
    }
  }
  return kept;
}

template <typename Entry, typename Value>
void BubbleSort(RowTable<Entry, MaxStandardLengths>& ranking, Value value) {
  for (int pass = MaxStandardLengths - 1; pass >= 1; --pass) {
    for (int j = 1; j <= pass; ++j) {
      // Only a strictly greater value is swapped, so equal entries keep their slot order and the
      // lower slot wins a tie.
      if (value(ranking(j)) > value(ranking(j + 1))) std::swap(ranking(j), ranking(j + 1));
    }
  }
}

}  // namespace

patterns::KeptVector ReferenceKeptVector(const patterns::CountRanges& ranges) {
  return Enumerate(ranges.length, ranges.cut, ranges.lower, ranges.upper, ranges.rows,
                   ranges.saw_cut);
}

// Length, price and the cutting lengths are turned into hundredths in place and divided back at
// the end. The caller's variables therefore change during the call and come back rounded to seven
// digits.
void ReferenceFindBestPattern(float& length, float& price,
                              RowTable<CuttingLength, MaxCuttingLengths>& cutting,
                              std::uint8_t row) {
  const int rows = Rows();
  const float saw = Normalised(State.SawCut);
  length = Normalised(length);
  price = Normalised(price);
  for (int i = 1; i <= rows; ++i) cutting(i).Length = Normalised(cutting(i).Length);
  State.PatternRow = row;

  std::array<float, 4> l{};
  std::array<std::int32_t, 4> lower{};
  std::array<std::int32_t, 4> upper{};
  for (int i = 0; i < 4; ++i) {
    const std::int32_t q = cutting(i + 1).Quantity;
    if (i < rows) l[i] = cutting(i + 1).Length;
    upper[i] = 0;
    if (i < rows && l[i] > 0) {
      // The largest c with c * l + (c - 1) * saw <= length.
      const double fit = std::floor((static_cast<double>(length) + saw) / (l[i] + saw));
      // A length of 100000, pieces of 33000 and a saw cut of 500 give 100500 / 33500 = 3. The
      // comparison with the quantity is made in double, so a huge quotient from a tiny piece is
      // never cast to an integer.
      upper[i] = fit < q ? static_cast<std::int32_t>(fit) : q;
    } else if (q < 0) {
      // A negative upper bound lies below the lower bound, so the loops visit nothing and no
      // pattern is found.
      upper[i] = q;
    }
  }
  // The first row with pieces left must appear in the pattern. If its piece is longer than the
  // bar, its range is 1 down to 0 and the slot gets no pattern, even when later rows would fit.
  for (int i = 0; i < 4; ++i) {
    if (cutting(i + 1).Quantity > 0) {
      lower[i] = 1;
      break;
    }
  }
  const patterns::KeptVector kept = Enumerate(length, l, lower, upper, rows, saw);

  BestPattern& pattern = State.BestPatterns(row);
  for (int i = 0; i < 4; ++i) pattern.Pieces(i + 1) = kept.counts[i];
  // The pattern can be repeated until the first row runs out: quantities 7 and 5 with counts 2 and
  // 1 give the smaller of 3 and 5, so 3 bars.
  std::int32_t b = 99998;
  for (int i = 0; i < rows; ++i) {
    if (kept.counts[i] > 0 && cutting(i + 1).Quantity / kept.counts[i] < b) {
      b = cutting(i + 1).Quantity / kept.counts[i];
    }
  }
  pattern.Bars = b;
  State.WasteRanking(row) = {kept.remainder / 100, static_cast<float>(row)};
  if (length == 0 || !kept.found) {
    pattern.Bars = 0;
    State.WasteRanking(row) = {99998, static_cast<float>(row)};
  }
  if (State.UseMethodA) {
    const float used = length - kept.remainder;
    // When nothing was kept, the remainder is still the whole length, so the used length is 0 and
    // the slot lands here as well. A slot without a price also gets no bars, though its waste
    // entry stays.
    if (used <= 0 || price <= 0) {
      pattern.Bars = 0;
      State.CostRanking(row) = {99999, static_cast<float>(row)};
    } else {
      pattern.Bars = b;
      State.CostRanking(row) = {price / (length - kept.remainder), static_cast<float>(row)};
    }
  }
  length = length / 100;
  price = price / 100;
  for (int i = 1; i <= rows; ++i) cutting(i).Length = cutting(i).Length / 100;
}

void ReferenceChooseNextPattern() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.BestPatterns(k).Bars = 0;
    State.WasteRanking(k) = {0, static_cast<float>(k)};
    for (int i = 1; i <= Rows(); ++i) State.BestPatterns(k).Pieces(i) = 0;
  }
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    ReferenceFindBestPattern(State.WorkStandards(k).Length, State.WorkStandards(k).Price,
                             State.CuttingLengths, static_cast<std::uint8_t>(k));
  }
  BubbleSort(State.WasteRanking, [](const WasteEntry& e) { return e.Waste; });
  if (State.UseMethodA) {
    BubbleSort(State.CostRanking, [](const CostEntry& e) { return e.CostRate; });
    State.Selection.Row = State.CostRanking(1).Row;
    // After sorting, a position no longer equals a slot number, so the waste of the cheapest slot
    // has to be looked up by its Row.
    for (int r = 1; r <= MaxStandardLengths; ++r) {
      if (State.WasteRanking(r).Row == State.Selection.Row) {
        State.Selection.Waste = State.WasteRanking(r).Waste;
        break;
      }
    }
  } else {
    State.Selection.Row = State.WasteRanking(1).Row;
    State.Selection.Waste = State.WasteRanking(1).Waste;
  }
  State.Selection.Bars = State.BestPatterns(static_cast<int>(State.Selection.Row)).Bars;
  // Rounding comes last, so the ranking compares the unrounded wastes.
  State.Selection.Waste = static_cast<float>(RoundTo2ByFormat(State.Selection.Waste));
}

}  // namespace tresvane::testing

namespace tresvane::patterns {

std::ostream& operator<<(std::ostream& out, const CountRanges& r) {
  // Nine significant digits tell any two floats apart, so values that differ only in the last bit
  // don't print alike.
  out.precision(9);
  out << "{bar " << r.length << ", rows " << r.rows << ",";
  for (int i = 0; i < 4; ++i) {
    out << " [" << r.cut[i] << ": " << r.lower[i] << ".." << r.upper[i] << "]";
  }
  if (r.saw_cut != 0) out << ", saw cut " << r.saw_cut;
  return out << "}";
}

std::ostream& operator<<(std::ostream& out, const KeptVector& k) {
  out.precision(9);
  out << "{" << (k.found ? "found" : "none") << ", remainder " << k.remainder << ", counts";
  for (int c : k.counts) out << " " << c;
  return out << "}";
}

}  // namespace tresvane::patterns
