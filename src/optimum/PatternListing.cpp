#include "optimum/PatternListing.h"

#include <algorithm>

#include "optimum/PatternPricing.h"

namespace tresvane::optimum {

namespace {

// Keeps the counts as a pattern of `stock` when they hold a piece and no further piece fits in
// the `room` they leave; false when keeping it would pass `limit`. Copies only what it keeps: it
// runs at every leaf of the listing.
bool KeepIfMaximal(const IntegerJob& job, int stock, const std::vector<std::int64_t>& counts,
                   std::int64_t room, std::size_t limit, std::vector<Pattern>& out) {
  bool any = false;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] > 0) any = true;
    if (counts[i] < job.cuts[i].quantity && Width(job, static_cast<int>(i)) <= room) {
      return true;
    }
  }
  if (!any) return true;
  if (out.size() >= limit) return false;
  out.push_back(PatternOfCounts(stock, counts));
  return true;
}

class Lister {
 public:
  Lister(const IntegerJob& job, std::size_t limit, Effort& effort)
      : job_(job), limit_(limit), effort_(effort), counts_(job.cuts.size(), 0) {}

  // False when the listing was given up.
  bool List(int stock, std::vector<Pattern>& out) {
    stock_ = stock;
    out_ = &out;
    return Descend(0, Capacity(job_, stock));
  }

 private:
  // Counts of cut i and beyond, with `room` left in sum c·(l + k) terms.
  bool Descend(std::size_t i, std::int64_t room) {
    const std::size_t m = job_.cuts.size();
    const std::int64_t width = Width(job_, static_cast<int>(i));
    const std::int64_t most = std::min(job_.cuts[i].quantity, room / width);
    if (i + 1 == m) {
      // The last count of a maximal pattern is as large as it can be.
      counts_[i] = most;
      return Leaf(room - most * width);
    }
    for (std::int64_t c = most; c >= 0; --c) {
      counts_[i] = c;
      if (!Descend(i + 1, room - c * width)) return false;
    }
    counts_[i] = 0;
    return true;
  }

  bool Leaf(std::int64_t room) {
    if (!effort_.Visit()) return false;
    // Too many leaves that are not maximal: listing would take longer than generating.
    if (++leaves_ > 64 * (limit_ + 64)) return false;
    return KeepIfMaximal(job_, stock_, counts_, room, limit_, *out_);
  }

  const IntegerJob& job_;
  std::size_t limit_;
  Effort& effort_;
  std::vector<std::int64_t> counts_;
  int stock_ = 0;
  std::vector<Pattern>* out_ = nullptr;
  std::size_t leaves_ = 0;
};

}  // namespace

std::optional<std::vector<Pattern>> ListMaximalPatterns(const IntegerJob& job, std::size_t limit,
                                                        Effort& effort) {
  std::vector<Pattern> patterns;
  if (job.cuts.empty()) return patterns;
  Lister lister(job, limit, effort);
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    if (!lister.List(static_cast<int>(s), patterns)) return std::nullopt;
  }
  return patterns;
}

namespace {

class NearLister {
 public:
  NearLister(const IntegerJob& job, const std::vector<double>& worth, std::size_t limit,
             Effort& effort)
      : job_(job), worth_(worth), limit_(limit), effort_(effort), counts_(job.cuts.size()) {}

  bool List(int stock, double threshold, std::vector<Pattern>& out) {
    stock_ = stock;
    threshold_ = threshold;
    out_ = &out;
    return Descend(0, Capacity(job_, stock), 0);
  }

 private:
  // What the cuts from i on can add in `room` at most: the continuous knapsack.
  double Bound(std::size_t i, std::int64_t room) const {
    return ContinuousBound(job_, worth_, ByWorthPerWidth(job_, worth_, i), room);
  }

  bool Descend(std::size_t i, std::int64_t room, double value) {
    if (!effort_.Visit()) return false;
    if (value + Bound(i, room) < threshold_) return true;
    const std::int64_t width = Width(job_, static_cast<int>(i));
    const std::int64_t most = std::min(job_.cuts[i].quantity, room / width);
    if (i + 1 == job_.cuts.size()) {
      counts_[i] = most;
      return Leaf(room - most * width, value + static_cast<double>(most) * worth_[i]);
    }
    for (std::int64_t c = most; c >= 0; --c) {
      counts_[i] = c;
      if (!Descend(i + 1, room - c * width, value + static_cast<double>(c) * worth_[i])) {
        return false;
      }
    }
    counts_[i] = 0;
    return true;
  }

  bool Leaf(std::int64_t room, double value) {
    if (value < threshold_) return true;
    return KeepIfMaximal(job_, stock_, counts_, room, limit_, *out_);
  }

  const IntegerJob& job_;
  const std::vector<double>& worth_;
  std::size_t limit_;
  Effort& effort_;
  std::vector<std::int64_t> counts_;
  int stock_ = 0;
  double threshold_ = 0;
  std::vector<Pattern>* out_ = nullptr;
};

}  // namespace

std::optional<std::vector<Pattern>> ListPatternsNearPrices(const IntegerJob& job,
                                                           const std::vector<double>& worth,
                                                           const std::vector<double>& scarcity,
                                                           double slack, std::size_t limit,
                                                           Effort& effort) {
  std::vector<Pattern> patterns;
  if (job.cuts.empty()) return patterns;
  NearLister lister(job, worth, limit, effort);
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    const double cost = static_cast<double>(job.stock[s].value / job.step) +
                        (s < scarcity.size() ? scarcity[s] : 0.0);
    if (!lister.List(static_cast<int>(s), cost - slack, patterns)) return std::nullopt;
  }
  return patterns;
}

}  // namespace tresvane::optimum
