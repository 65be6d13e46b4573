#include "solver/FewestPieceSums.h"

#include <algorithm>
#include <numeric>

namespace tresvane::patterns {

namespace {

// Every sum is a multiple of the common divisor of the lengths, so only those are kept.
std::int64_t StepOf(const WholeRanges& r) {
  std::int64_t step = 0;
  for (int k = 0; k < r.rows; ++k) {
    if (r.upper[k] > 0) step = std::gcd(step, r.cut[k]);
  }
  return step == 0 ? 1 : step;
}

}  // namespace

std::int64_t FewestPieceSums::BytesFor(const WholeRanges& r) {
  return r.rows * (r.length / StepOf(r) + 1) * static_cast<std::int64_t>(sizeof(std::uint32_t));
}

void FewestPieceSums::Build(const WholeRanges& r) {
  for_ = r;
  step_ = StepOf(r);
  top_ = r.length / step_;
  // A long bar may take some 40 MB a row; a later, shorter one gives back what it does not use.
  const auto size = static_cast<std::size_t>(top_ + 1);
  for (std::vector<std::uint32_t>& fewest : rows_) {
    if (fewest.capacity() > 2 * size) std::vector<std::uint32_t>().swap(fewest);
  }
  std::int64_t high = 0;  // no sum of the rows added so far is higher, in steps
  for (int k = r.rows - 1; k >= 0; --k) {
    std::vector<std::uint32_t>& fewest = rows_[static_cast<std::size_t>(k)];
    if (k + 1 < r.rows) {
      fewest = rows_[static_cast<std::size_t>(k + 1)];
    } else {
      fewest.assign(size, kUnreached);
      fewest[0] = 0;  // the empty rest of the vector
    }
    AddRow(fewest.data(), high, r.cut[k] / step_, r.lower[k], r.upper[k]);
    high = std::min(high, top_);
  }
  built_ = true;
}

KeptVector FewestPieceSums::Search(const WholeRanges& r) const {
  std::int64_t largest = std::min(r.length / step_, top_);
  while (largest > 0 && !Fits(largest, Fewest(0, largest), r)) --largest;
  if (largest <= 0) return KeptVector{false, static_cast<float>(r.length), {}};
  // The most pieces that the sum may have and still fit.
  std::int64_t pieces = r.saw > 0 ? (r.length - largest * step_) / r.saw + 1 : r.length;
  std::array<std::int64_t, MaxCuttingLengths> counts{};
  std::int64_t rest = largest * step_;
  for (int k = 0; k < r.rows; ++k) {
    for (std::int64_t c = std::min(MostThatFit(r, k, rest), pieces); c >= r.lower[k]; --c) {
      const std::int64_t left = rest - c * r.cut[k];
      const bool completes = k + 1 < r.rows
                                 ? left % step_ == 0 && Fewest(k + 1, left / step_) <= pieces - c
                                 : left == 0;
      if (completes) {
        counts[k] = c;
        rest = left;
        pieces -= c;
        break;
      }
    }
  }
  return Kept(r.length - largest * step_, counts);
}

bool FewestPieceSums::Fits(std::int64_t steps, std::uint32_t pieces, const WholeRanges& r) const {
  return pieces >= 1 && pieces < kUnreached &&
         steps * step_ + (static_cast<std::int64_t>(pieces) - 1) * r.saw <= r.length;
}

// Adds counts lower..upper of one row: counts 0..upper - lower as sums of the parts 1, 2, 4, ...
// and what is left over (every count in the range is the sum of some of the parts, and no other
// count is), then the lower bound as a shift of its own.
void FewestPieceSums::AddRow(std::uint32_t* fewest, std::int64_t& high, std::int64_t cut,
                             std::int64_t lower, std::int64_t upper) const {
  std::int64_t extra = upper - lower;
  for (std::int64_t part = 1; extra > 0; part *= 2) {
    const std::int64_t take = std::min(part, extra);
    high += take * cut;
    Shift<true>(fewest, take * cut, static_cast<std::uint32_t>(take), high);
    extra -= take;
  }
  if (lower > 0) {
    high += lower * cut;
    Shift<false>(fewest, lower * cut, static_cast<std::uint32_t>(lower), high);
  }
}

// fewest[s] = min(fewest[s], fewest[s - shift] + pieces) (keep) or fewest[s - shift] + pieces,
// for sums up to `high`. From the top down in blocks no longer than the shift: a block reads only
// counts below it, which this shift has not changed yet.
template <bool keep>
void FewestPieceSums::Shift(std::uint32_t* fewest, std::int64_t shift, std::uint32_t pieces,
                            std::int64_t high) const {
  const std::int64_t top = std::min(high, top_);
  for (std::int64_t end = top + 1; end > shift;) {
    const std::int64_t begin = std::max(shift, end - shift);
    std::uint32_t* out = fewest + begin;
    const std::uint32_t* in = fewest + (begin - shift);
    for (std::int64_t i = 0; i < end - begin; ++i) {
      const std::uint32_t moved = in[i] + pieces;
      out[i] = keep ? std::min(out[i], moved) : moved;
    }
    end = begin;
  }
  if constexpr (!keep) std::fill(fewest, fewest + std::min(shift, top + 1), kUnreached);
}

FewestPieceSums& LastFewestPieceSums() {
  thread_local FewestPieceSums sums;
  return sums;
}

}  // namespace tresvane::patterns
