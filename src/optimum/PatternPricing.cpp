#include "optimum/PatternPricing.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

#include "model/Tolerances.h"

namespace tresvane::optimum {

namespace {

class Pricer {
 public:
  Pricer(const IntegerJob& job, int stock, const std::vector<double>& worth, Effort& effort,
         double enough, std::int64_t most_visits = std::numeric_limits<std::int64_t>::max(),
         double keep_above = std::numeric_limits<double>::infinity())
      : job_(job),
        worth_(worth),
        effort_(effort),
        enough_(enough),
        keep_above_(keep_above),
        most_visits_(most_visits) {
    order_ = ByWorthPerWidth(job, worth);
    // The narrowest piece from each position on: where it does not fit, nothing further does.
    narrowest_.assign(order_.size() + 1, std::numeric_limits<std::int64_t>::max());
    for (std::size_t p = order_.size(); p-- > 0;) {
      narrowest_[p] = std::min(narrowest_[p + 1], Width(job, static_cast<int>(order_[p])));
    }
    best_.pattern = {stock, {}};
    capacity_ = Capacity(job, stock);
  }

  PricedPattern Run() {
    best_.bound = Bound(0, capacity_);
    best_.exact = Descend(0, capacity_, 0) && !satisfied_;
    if (best_.exact) best_.bound = best_.value;
    best_.bound = std::max(best_.bound, best_.value);
    for (const auto& [value, pattern] : kept_) {
      if (pattern != best_.pattern) best_.more.push_back(pattern);
    }
    return best_;
  }

 private:
  // The continuous knapsack over the pieces from position p on: a bound on what they add.
  double Bound(std::size_t p, std::int64_t room) const {
    return ContinuousBound(job_, worth_, std::span(order_).subspan(p), room);
  }

  // The leaf's counts among the most valuable ones kept, by value and then counts so that the
  // choice does not hang on the order of equal values.
  void Keep(double value) {
    kept_.emplace(-value, PatternOf(best_.pattern.stock, path_));
    if (kept_.size() > MaxMorePatterns + 1) kept_.erase(std::prev(kept_.end()));
  }

  // False when the budget or a safety stop cut the search short.
  bool Descend(std::size_t p, std::int64_t room, double value) {
    if (p == order_.size() || room < narrowest_[p]) {
      if (value > keep_above_) Keep(value);
      if (value > best_.value) {
        best_.value = value;
        best_.pattern = PatternOf(best_.pattern.stock, path_);
        // Worth enough to improve the relaxation: the best is sought only when none is.
        if (value > enough_) satisfied_ = true;
      }
      return !satisfied_;
    }
    if (++visits_ > most_visits_ || !effort_.Visit()) return false;
    const std::size_t i = order_[p];
    const std::int64_t width = Width(job_, static_cast<int>(i));
    const std::int64_t most = std::min(job_.cuts[i].quantity, room / width);
    for (std::int64_t c = most; c >= 0; --c) {
      const std::int64_t left = room - c * width;
      const double here = value + static_cast<double>(c) * worth_[i];
      // Relative margin: a pattern only a rounding error better is not worth the visits.
      if (here + Bound(p + 1, left) <= best_.value * (1 + PricingTieRelative)) {
        // Fewer of this piece leave room only for pieces worth less per length: no better.
        break;
      }
      if (c > 0) path_.push_back({static_cast<int>(i), c});
      const bool went_on = Descend(p + 1, left, here);
      if (c > 0) path_.pop_back();
      if (!went_on) return false;
      if (Leaf(p + 1, left) && !Wanted(here - worth_[i])) c = LastLeaf(p, room, width) + 1;
    }
    return true;
  }

  bool Leaf(std::size_t p, std::int64_t room) const {
    return p == order_.size() || room < narrowest_[p];
  }
  // Whether a leaf of this value would change what the search keeps.
  bool Wanted(double value) const {
    if (value > best_.value) return true;
    if (value <= keep_above_) return false;
    return kept_.size() <= MaxMorePatterns || value >= -std::prev(kept_.end())->first;
  }
  // The leaves below a leaf (fewer of piece p, and room for nothing after it) are worth less
  // each and so, once one is not wanted, none is: the count to go on from is the largest that
  // leaves room for a piece after p. Without this jump a short piece beside long ones would cost
  // a loop step per piece of its quantity, none of them counted as a visit of the budget.
  std::int64_t LastLeaf(std::size_t p, std::int64_t room, std::int64_t width) const {
    if (p + 1 == order_.size() || room < narrowest_[p + 1]) return -1;
    return (room - narrowest_[p + 1]) / width;
  }

  const IntegerJob& job_;
  const std::vector<double>& worth_;
  Effort& effort_;
  double enough_;
  double keep_above_;
  std::int64_t most_visits_;
  std::set<std::pair<double, Pattern>> kept_;
  std::int64_t visits_ = 0;
  bool satisfied_ = false;
  std::vector<std::size_t> order_;
  std::vector<std::int64_t> narrowest_;
  std::vector<PieceCount> path_;  // the counts above 0 of the search's current branch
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
                         Effort& effort, double enough) {
  return Pricer(job, stock, worth, effort, enough).Run();
}

namespace {

// A first, short search per stock row for a pattern worth enough; the full one only where none
// of them finds one, which near the end of the generation is most rounds.
constexpr std::int64_t QuickVisits = 4096;

// The most cells a table may have: beyond it the search over counts is used.
constexpr std::int64_t MaxTableCells = 40'000'000;
// A cell of the table is far cheaper than a node of the search.
constexpr std::int64_t CellsPerVisit = 32;

// Some pieces of one cut taken together: a power of two of them, or the rest.
struct Chunk {
  std::size_t cut = 0;
  std::int64_t count = 0;
  std::int64_t weight = 0;  // in units of the common divisor
  double value = 0;
};

class Table {
 public:
  Table(const IntegerJob& job, const std::vector<double>& worth) : job_(job) {
    std::int64_t divisor = 0, longest = 0;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      longest = std::max(longest, Capacity(job, static_cast<int>(s)));
    }
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      if (worth[i] > 0) divisor = std::gcd(divisor, Width(job, static_cast<int>(i)));
    }
    divisor_ = divisor > 0 ? divisor : 1;
    size_ = longest / divisor_;
    for (std::size_t i = 0; i < job.cuts.size(); ++i) {
      if (!(worth[i] > 0)) continue;
      const std::int64_t width = Width(job, static_cast<int>(i)) / divisor_;
      std::int64_t left = std::min(job.cuts[i].quantity, size_ / width);
      for (std::int64_t n = 1; left > 0; n *= 2) {
        const std::int64_t count = std::min(n, left);
        chunks_.push_back({i, count, count * width, static_cast<double>(count) * worth[i]});
        left -= count;
      }
    }
  }

  std::int64_t Cells() const {
    return (size_ + 1) * std::max<std::int64_t>(1, static_cast<std::int64_t>(chunks_.size()));
  }

  // best(c): the most worth within c units; taken(k, c): chunk k is in that best. False when a
  // safety stop came first.
  bool Fill(Effort& effort) {
    best_.assign(static_cast<std::size_t>(size_ + 1), 0);
    words_ = static_cast<std::size_t>(size_ / 64 + 1);
    taken_.assign(words_ * chunks_.size(), 0);
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
      if (effort.Passed()) return false;
      const Chunk& chunk = chunks_[k];
      std::uint64_t* bits = taken_.data() + k * words_;
      for (std::int64_t c = size_; c >= chunk.weight; --c) {
        const double with = best_[static_cast<std::size_t>(c - chunk.weight)] + chunk.value;
        double& here = best_[static_cast<std::size_t>(c)];
        // Relative margin: a pattern only a rounding error better is not worth another.
        if (with > here * (1 + PricingTieRelative) && with > here) {
          here = with;
          bits[c / 64] |= std::uint64_t{1} << (c % 64);
        }
      }
    }
    return true;
  }

  PricedPattern Read(int stock) const {
    PricedPattern priced;
    std::int64_t c = Capacity(job_, stock) / divisor_;
    priced.value = best_[static_cast<std::size_t>(c)];
    std::vector<PieceCount> pieces;
    for (std::size_t k = chunks_.size(); k-- > 0;) {
      const std::uint64_t* bits = taken_.data() + k * words_;
      if ((bits[c / 64] >> (c % 64)) & 1) {
        pieces.push_back({static_cast<int>(chunks_[k].cut), chunks_[k].count});
        c -= chunks_[k].weight;
      }
    }
    priced.pattern = PatternOf(stock, std::move(pieces));
    priced.bound = priced.value;
    priced.exact = true;
    return priced;
  }

 private:
  const IntegerJob& job_;
  std::int64_t divisor_ = 1, size_ = 0;
  std::vector<Chunk> chunks_;
  std::vector<double> best_;
  std::size_t words_ = 0;
  std::vector<std::uint64_t> taken_;
};

}  // namespace

std::vector<PricedPattern> PriceEveryStock(const IntegerJob& job, const std::vector<double>& worth,
                                           Effort& effort, const std::vector<double>& enough,
                                           bool several) {
  std::vector<PricedPattern> priced;
  if (!enough.empty()) {
    // Most searches end within the short one; where one does not, what it found is enough
    // when it improves the relaxation.
    bool improved = false, exact = true;
    for (std::size_t s = 0; s < job.stock.size(); ++s) {
      const double keep_above = several ? enough[s] : std::numeric_limits<double>::infinity();
      priced.push_back(Pricer(job, static_cast<int>(s), worth, effort,
                              std::numeric_limits<double>::infinity(), QuickVisits, keep_above)
                           .Run());
      improved = improved || priced.back().value > enough[s];
      exact = exact && priced.back().exact;
    }
    if (improved || exact) return priced;
    priced.clear();
  }
  Table table(job, worth);
  if (table.Cells() <= MaxTableCells) {
    if (effort.Spend(table.Cells() / CellsPerVisit + 1) && table.Fill(effort)) {
      for (std::size_t s = 0; s < job.stock.size(); ++s) {
        priced.push_back(table.Read(static_cast<int>(s)));
      }
      return priced;
    }
  }
  for (std::size_t s = 0; s < job.stock.size(); ++s) {
    const double stop = s < enough.size() ? enough[s] : std::numeric_limits<double>::infinity();
    priced.push_back(PriceStock(job, static_cast<int>(s), worth, effort, stop));
  }
  return priced;
}

}  // namespace tresvane::optimum
