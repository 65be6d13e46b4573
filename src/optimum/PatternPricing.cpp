#include "optimum/PatternPricing.h"

#include <algorithm>
#include <numeric>

namespace tresvane::optimum {

namespace {

class Pricer {
 public:
  Pricer(const IntegerJob& job, int stock, const std::vector<double>& worth, Effort& effort)
      : job_(job), worth_(worth), effort_(effort) {
    order_ = ByWorthPerWidth(job, worth);
    counts_.assign(job.cuts.size(), 0);
    best_.pattern = {stock, counts_};
    capacity_ = Capacity(job, stock);
  }

  PricedPattern Run() {
    best_.bound = Bound(0, capacity_);
    best_.exact = Descend(0, capacity_, 0);
    if (best_.exact) best_.bound = best_.value;
    best_.bound = std::max(best_.bound, best_.value);
    return best_;
  }

 private:
  // The continuous knapsack over the pieces from position p on: a bound on what they add.
  double Bound(std::size_t p, std::int64_t room) const {
    return ContinuousBound(job_, worth_, std::span(order_).subspan(p), room);
  }

  // False when the budget or a safety stop cut the search short.
  bool Descend(std::size_t p, std::int64_t room, double value) {
    if (p == order_.size()) {
      if (value > best_.value) {
        best_.value = value;
        best_.pattern.counts = counts_;
      }
      return true;
    }
    if (!effort_.Visit()) return false;
    const std::size_t i = order_[p];
    const std::int64_t width = Width(job_, static_cast<int>(i));
    const std::int64_t most = std::min(job_.cuts[i].quantity, room / width);
    for (std::int64_t c = most; c >= 0; --c) {
      const std::int64_t left = room - c * width;
      const double here = value + static_cast<double>(c) * worth_[i];
      // Relative margin: a pattern only a rounding error better is not worth the visits.
      if (here + Bound(p + 1, left) <= best_.value * (1 + 1e-12)) {
        // Fewer of this piece leave room only for pieces worth less per length: no better.
        break;
      }
      counts_[i] = c;
      if (!Descend(p + 1, left, here)) {
        counts_[i] = 0;
        return false;
      }
    }
    counts_[i] = 0;
    return true;
  }

  const IntegerJob& job_;
  const std::vector<double>& worth_;
  Effort& effort_;
  std::vector<std::size_t> order_;
  std::vector<std::int64_t> counts_;
  std::int64_t capacity_ = 0;
  PricedPattern best_;
};

}  // namespace

std::vector<std::size_t> ByWorthPerWidth(const IntegerJob& job, const std::vector<double>& worth,
                                         std::size_t from) {
  std::vector<std::size_t> order;
  for (std::size_t i = from; i < job.cuts.size(); ++i) {
    if (worth[i] > 0) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return worth[a] / static_cast<double>(Width(job, static_cast<int>(a))) >
           worth[b] / static_cast<double>(Width(job, static_cast<int>(b)));
  });
  return order;
}

double ContinuousBound(const IntegerJob& job, const std::vector<double>& worth,
                       std::span<const std::size_t> order, std::int64_t room) {
  double bound = 0;
  for (std::size_t p = 0; p < order.size() && room > 0; ++p) {
    const std::size_t i = order[p];
    const std::int64_t width = Width(job, static_cast<int>(i));
    const std::int64_t whole = std::min(job.cuts[i].quantity, room / width);
    bound += static_cast<double>(whole) * worth[i];
    room -= whole * width;
    if (whole < job.cuts[i].quantity) {
      bound += worth[i] * static_cast<double>(room) / static_cast<double>(width);
      break;
    }
  }
  return bound;
}

PricedPattern PriceStock(const IntegerJob& job, int stock, const std::vector<double>& worth,
                         Effort& effort) {
  return Pricer(job, stock, worth, effort).Run();
}

}  // namespace tresvane::optimum
