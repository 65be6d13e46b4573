#include "optimum/LengthBound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/Tolerances.h"
#include "optimum/PatternPricing.h"

namespace tresvane::optimum {

namespace {

// Rows of near-equal value per length make this search long for little gain: it is one bound
// among several.
constexpr std::int64_t MaxVisits = 1'000'000;

struct Bar {
  std::int64_t usable = 0;    // the most a bar's pieces fill, saw cuts included
  std::int64_t value = 0;     // in steps
  std::int64_t on_hand = -1;  // bars there are; -1: as many as needed
};

// Beyond every value a cover can have: what the bars on hand cannot cover.
constexpr std::int64_t NoCover = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t CeilDiv(__int128 a, __int128 b) { return static_cast<std::int64_t>((a + b - 1) / b); }

// The least value of bars, in steps, whose usable lengths cover `need`: a depth-first search over
// the bars of each row, best value per length first, cut off by the linear bound of what is left.
// All in whole numbers, so the answer is exact when the search ends.
class Cover {
 public:
  Cover(std::vector<Bar> bars, Effort& effort) : bars_(std::move(bars)), effort_(effort) {
    std::sort(bars_.begin(), bars_.end(), [](const Bar& a, const Bar& b) {
      return static_cast<__int128>(a.value) * b.usable < static_cast<__int128>(b.value) * a.usable;
    });
  }

  // The linear bound, and the exact least value when the search ends within the effort.
  std::int64_t Least(std::int64_t need) {
    const std::int64_t linear = Linear(0, need);
    if (linear >= NoCover) return 0;  // a job the bars on hand cannot cut has no such bound
    best_ = NoCover;
    for (const Bar& bar : bars_) {
      if (bar.on_hand < 0) best_ = std::min(best_, CeilDiv(need, bar.usable) * bar.value);
    }
    if (!Descend(0, need, 0) || best_ >= NoCover) return linear;
    return best_;
  }

 private:
  // The least value of covering `need` with rows p on, bars taken in fractions: the rows best
  // value per length first, each as far as its bars on hand go.
  std::int64_t Linear(std::size_t p, std::int64_t need) const {
    __int128 value = 0;
    for (; p < bars_.size() && need > 0; ++p) {
      const Bar& bar = bars_[p];
      if (bar.on_hand >= 0 && static_cast<__int128>(bar.on_hand) * bar.usable < need) {
        value += static_cast<__int128>(bar.on_hand) * bar.value;
        need -= bar.on_hand * bar.usable;
        continue;
      }
      value += CeilDiv(static_cast<__int128>(need) * bar.value, bar.usable);
      need = 0;
    }
    if (need > 0) return NoCover;
    return static_cast<std::int64_t>(std::min<__int128>(value, NoCover));
  }

  std::int64_t Most(const Bar& bar, std::int64_t need) const {
    const std::int64_t most = CeilDiv(need, bar.usable);
    return bar.on_hand >= 0 ? std::min(most, bar.on_hand) : most;
  }

  bool Descend(std::size_t p, std::int64_t need, std::int64_t value) {
    if (need <= 0) {
      best_ = std::min(best_, value);
      return true;
    }
    if (p == bars_.size()) return true;
    if (value + Linear(p, need) >= best_) return true;
    if (++visits_ > MaxVisits || !effort_.Visit()) return false;
    const Bar& bar = bars_[p];
    const std::int64_t most = Most(bar, need);
    // The last row covers what is left, or the bars on hand cannot.
    if (p + 1 == bars_.size())
      return Descend(p + 1, need - most * bar.usable, value + most * bar.value);
    for (std::int64_t n = most; n >= 0; --n) {
      if (value + n * bar.value + Linear(p + 1, need - n * bar.usable) >= best_) {
        // Fewer bars of this row leave more to rows worth less per length.
        if (n * bar.usable < need) break;
        continue;
      }
      if (!Descend(p + 1, need - n * bar.usable, value + n * bar.value)) return false;
    }
    return true;
  }

  std::vector<Bar> bars_;
  Effort& effort_;
  std::int64_t best_ = 0;
  std::int64_t visits_ = 0;
};

}  // namespace

std::int64_t LengthBoundSteps(const IntegerJob& job, Effort& effort) {
  std::vector<double> width(job.cuts.size());
  std::int64_t pieces = 0;
  for (std::size_t i = 0; i < job.cuts.size(); ++i) {
    width[i] = static_cast<double>(Width(job, static_cast<int>(i)));
    pieces += Width(job, static_cast<int>(i)) * job.cuts[i].quantity;
  }
  std::vector<Bar> bars;
  const std::vector<PricedPattern> every = PriceEveryStock(job, width, effort);
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    // Widths are whole numbers far below 2^53: the knapsack's bound is exact but for rounding.
    const PricedPattern& fullest = every[s];
    const auto usable = static_cast<std::int64_t>(std::floor(fullest.bound + WholeLength));
    if (usable > 0) bars.push_back({usable, job.stock[s].value / job.step, job.stock[s].on_hand});
  }
  if (bars.empty() || pieces <= 0) return 0;
  return Cover(std::move(bars), effort).Least(pieces);
}

}  // namespace tresvane::optimum
