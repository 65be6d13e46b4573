#include "optimum/FirstPlan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "optimum/EqualRows.h"

namespace tresvane {

namespace {

using Wide = __int128;

// Nodes of the search for one bar's pattern: its first leaf is the plain longest-first fill, the
// rest look for a fuller bar. Work, not time, so the same job gives the same plan.
constexpr int kFillNodes = 160;
// A second construction that searches each pattern longer, where the first left budget: it fills
// the bars of one length better, the first often chooses better among many lengths.
constexpr int kLongFillNodes = 1000;
// Work of one first plan: nodes of pattern search and rows weighed for a bar; past it a pattern is
// the plain fill.
constexpr std::int64_t kPlanNodes = 400'000;

std::int64_t CeilDiv(Wide a, Wide b) { return static_cast<std::int64_t>((a + b - 1) / b); }

// What one bar of a stock row can hold and what it costs under the job's method, in hundredths.
// A piece takes its length and one saw cut; the bar gives one saw cut more than its usable length,
// as its last piece needs none.
struct Bar {
  std::int64_t capacity = 0;  // usable length + saw cut
  std::int64_t length = 0;
  std::int64_t value = 0;  // price under Method A (0 when missing), length under B
  std::int64_t available = 0;
};

// One pattern as (position in the longest-first order, count) pairs.
using Pattern = std::vector<std::pair<int, std::int64_t>>;

// How the next bar is chosen: by the method's value, by length (least offcut; for stock that is
// short), or the longest bar first (stock that is short: long pieces into long bars).
enum class Choice : std::uint8_t { MethodValue, LengthValue, LongestFirst };

// The pieces still to cut, longest first, and one construction over them.
class Packing {
 public:
  Packing(const Job& job, const std::vector<Bar>& bars, std::int64_t& spent,
          int fill_nodes = kFillNodes)
      : job_(job), bars_(bars), fill_nodes_(fill_nodes), spent_(spent) {
    const std::int64_t saw = std::max<std::int64_t>(0, job.saw_cut.hundredths());
    for (std::size_t i = 0; i < job.parts.size(); ++i) {
      if (job.parts[i].length.hundredths() > 0 && job.parts[i].quantity > 0) {
        rows_.push_back(static_cast<int>(i));
      }
    }
    std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
      return job.parts[static_cast<std::size_t>(a)].length.hundredths() >
             job.parts[static_cast<std::size_t>(b)].length.hundredths();
    });
    for (const int i : rows_) {
      const PartRow& part = job.parts[static_cast<std::size_t>(i)];
      length_.push_back(part.length.hundredths());
      size_.push_back(part.length.hundredths() + saw);
      left_.push_back(part.quantity);
    }
    next_.resize(rows_.size() + 1);
    std::iota(next_.begin(), next_.end(), 0);
  }

  std::vector<JobStep> Build(Choice choice) {
    std::vector<std::int64_t> available;
    for (const Bar& bar : bars_) available.push_back(bar.available);
    // Rows of one capacity share their pattern; it stays while the pieces it holds remain.
    std::map<std::int64_t, std::size_t> groups;
    std::vector<std::size_t> group_of;
    for (const Bar& bar : bars_)
      group_of.push_back(groups.try_emplace(bar.capacity, groups.size()).first->second);
    std::vector<Pattern> patterns(groups.size());
    const std::vector<std::size_t> order = MostPromisingFirst(choice);
    std::vector<JobStep> steps;
    while (true) {
      int best = -1;
      std::int64_t best_pieces = 0;
      for (const std::size_t k : order) {
        if (available[k] <= 0 || bars_[k].capacity <= 0) continue;
        if (best >= 0 && CannotBeat(choice, k, Index(best), best_pieces)) break;
        ++spent_;
        Pattern& pattern = patterns[group_of[k]];
        if (!StillCuttable(pattern)) {
          pattern = Fill(bars_[k].capacity, choice == Choice::MethodValue);
        }
        if (pattern.empty()) continue;
        const std::int64_t pieces = PiecesLength(pattern);
        if (best < 0 || Better(choice, k, pieces, Index(best), best_pieces)) {
          best = static_cast<int>(k);
          best_pieces = pieces;
        }
      }
      if (best < 0) break;
      const std::size_t k = Index(best);
      steps.push_back(Cut(patterns[group_of[k]], best, available[k]));
      available[k] -= steps.back().bars;
    }
    return steps;
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

  // The first position at or after `from` whose pieces remain and fit `room`.
  int FirstFit(int from, std::int64_t room) {
    const auto fits = std::partition_point(size_.begin() + from, size_.end(),
                                           [room](std::int64_t size) { return size > room; });
    int p = static_cast<int>(fits - size_.begin());
    while (next_[Index(p)] != p) {  // past the rows cut in full, halving the path as it goes
      next_[Index(p)] = next_[Index(next_[Index(p)])];
      p = next_[Index(p)];
    }
    return p;
  }

  bool StillCuttable(const Pattern& pattern) const {
    if (pattern.empty()) return false;
    for (const auto& [p, c] : pattern) {
      if (left_[Index(p)] < c) return false;
    }
    return true;
  }

  std::int64_t PiecesLength(const Pattern& pattern) const {
    std::int64_t sum = 0;
    for (const auto& [p, c] : pattern) sum += c * length_[Index(p)];
    return sum;
  }

  std::int64_t ValueFor(Choice choice, std::size_t k) const {
    return choice == Choice::MethodValue ? bars_[k].value : bars_[k].length;
  }

  // Lower value per length of pieces wins; then the fuller bar, then the earlier row. The longest
  // bar first wins before all that where it is the choice.
  bool Better(Choice choice, std::size_t a, std::int64_t a_pieces, std::size_t b,
              std::int64_t b_pieces) const {
    if (choice == Choice::LongestFirst && bars_[a].capacity != bars_[b].capacity) {
      return bars_[a].capacity > bars_[b].capacity;
    }
    const Wide lhs = static_cast<Wide>(ValueFor(choice, a)) * b_pieces;
    const Wide rhs = static_cast<Wide>(ValueFor(choice, b)) * a_pieces;
    if (lhs != rhs) return lhs < rhs;
    if (a_pieces != b_pieces) return a_pieces > b_pieces;
    return a < b;
  }

  // Row k cannot beat the best so far: even a bar of it filled to the end would cost more per
  // length (the pieces of a bar never exceed its capacity).
  bool CannotBeat(Choice choice, std::size_t k, std::size_t best, std::int64_t best_pieces) const {
    if (choice == Choice::LongestFirst) return bars_[k].capacity < bars_[best].capacity;
    return static_cast<Wide>(ValueFor(choice, k)) * best_pieces >
           static_cast<Wide>(ValueFor(choice, best)) * bars_[k].capacity;
  }

  // The rows in the order CannotBeat can stop at: least value per capacity first (or longest).
  std::vector<std::size_t> MostPromisingFirst(Choice choice) const {
    std::vector<std::size_t> order(bars_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (choice == Choice::LongestFirst) return bars_[a].capacity > bars_[b].capacity;
      return static_cast<Wide>(ValueFor(choice, a)) * bars_[b].capacity <
             static_cast<Wide>(ValueFor(choice, b)) * bars_[a].capacity;
    });
    return order;
  }

  // The fullest pattern the bounded search finds for a bar of this capacity. With `longest` it
  // holds the longest piece left that fits, so that long pieces are not left for the last bars;
  // without, it only fills the bar (stock that is short: the most length).
  Pattern Fill(std::int64_t capacity, bool longest) {
    Pattern best, current;
    std::int64_t best_room = capacity;
    int nodes = 0;
    const int first = FirstFit(0, capacity);
    if (first == static_cast<int>(rows_.size())) return best;
    if (!longest) {
      Search(0, capacity, current, best, best_room, nodes);
      return best;
    }
    const std::int64_t most = std::min(left_[Index(first)], capacity / size_[Index(first)]);
    for (std::int64_t c = most;
         c >= 1 && best_room > 0 && (c == most || (nodes < fill_nodes_ && spent_ < kPlanNodes));
         --c) {
      current.assign(1, {first, c});
      Search(first + 1, capacity - c * size_[Index(first)], current, best, best_room, nodes);
    }
    return best;
  }

  void Search(int from, std::int64_t room, Pattern& current, Pattern& best, std::int64_t& best_room,
              int& nodes) {
    ++nodes;
    ++spent_;
    const int p = FirstFit(from, room);
    if (p == static_cast<int>(rows_.size())) {
      if (room < best_room) {
        best_room = room;
        best = current;
      }
      return;
    }
    const std::int64_t most = std::min(left_[Index(p)], room / size_[Index(p)]);
    // The first count always: the plain fill reaches its end however many rows it passes.
    for (std::int64_t c = most;
         c >= 0 && best_room > 0 && (c == most || (nodes < fill_nodes_ && spent_ < kPlanNodes));
         --c) {
      if (c > 0) current.emplace_back(p, c);
      Search(p + 1, room - c * size_[Index(p)], current, best, best_room, nodes);
      if (c > 0) current.pop_back();
    }
  }

  // As many bars of row k with this pattern as its pieces and the bars on hand allow.
  JobStep Cut(const Pattern& pattern, int k, std::int64_t available) {
    std::int64_t bars = available;
    for (const auto& [p, c] : pattern) bars = std::min(bars, left_[Index(p)] / c);
    JobStep step{k, bars, std::vector<std::int32_t>(job_.parts.size())};
    for (const auto& [p, c] : pattern) {
      step.pieces[Index(rows_[Index(p)])] += static_cast<std::int32_t>(c);
      left_[Index(p)] -= c * bars;
      if (left_[Index(p)] == 0) next_[Index(p)] = p + 1;
    }
    return step;
  }

  const Job& job_;
  const std::vector<Bar>& bars_;
  std::vector<int> rows_;  // part rows, longest first
  std::vector<std::int64_t> length_, size_, left_;
  int fill_nodes_;         // nodes of one pattern's search
  std::int64_t& spent_;    // work so far, over every construction
  std::vector<int> next_;  // the next position whose pieces remain (itself when they do)
};

std::vector<Bar> BarsOf(const Job& job) {
  const std::int64_t saw = std::max<std::int64_t>(0, job.saw_cut.hundredths());
  const std::int64_t trims = job.trim.start.hundredths() + job.trim.end.hundredths();
  std::vector<Bar> bars;
  for (const StockRow& row : job.stock) {
    Bar bar;
    bar.length = row.length.hundredths();
    bar.capacity = std::max<std::int64_t>(0, bar.length - trims + saw);
    bar.value = job.method == Method::A
                    ? std::max<std::int64_t>(0, row.price.value_or(Money(0)).hundredths())
                    : bar.length;
    // As many as needed: a bar cuts at least one piece, and no job has this many pieces.
    bar.available = row.on_hand ? std::max<std::int64_t>(0, *row.on_hand)
                                : std::numeric_limits<std::int64_t>::max() / 4;
    bars.push_back(bar);
  }
  return bars;
}

// Per part row, in hundredths: its length, and the room a piece takes (its length and a saw cut).
struct Pieces {
  std::vector<std::int64_t> length, size;
};

Pieces PiecesOf(const Job& job) {
  const std::int64_t saw = std::max<std::int64_t>(0, job.saw_cut.hundredths());
  Pieces pieces;
  for (const PartRow& part : job.parts) {
    pieces.length.push_back(part.length.hundredths());
    pieces.size.push_back(part.length.hundredths() + saw);
  }
  return pieces;
}

std::int64_t StepNeed(const Pieces& pieces, const JobStep& step) {
  std::int64_t need = 0;
  for (std::size_t i = 0; i < step.pieces.size(); ++i) need += step.pieces[i] * pieces.size[i];
  return need;
}

// Moves bars onto the row of least value that holds their pattern and has bars left, last steps
// (the emptiest bars) first.
void MoveToCheaperBars(const Pieces& pieces, const std::vector<Bar>& bars,
                       std::vector<JobStep>& steps) {
  std::vector<std::int64_t> available;
  for (const Bar& bar : bars) available.push_back(bar.available);
  for (const JobStep& step : steps) available[static_cast<std::size_t>(step.stock)] -= step.bars;
  std::vector<JobStep> moved;
  for (std::size_t s = steps.size(); s-- > 0;) {
    JobStep& step = steps[s];
    const std::int64_t need = StepNeed(pieces, step);
    while (step.bars > 0) {
      int to = -1;
      for (std::size_t k = 0; k < bars.size(); ++k) {
        const Bar& bar = bars[k];
        const Bar& now = bars[static_cast<std::size_t>(to < 0 ? step.stock : to)];
        if (available[k] > 0 && bar.capacity >= need &&
            (bar.value < now.value ||
             (to >= 0 && bar.value == now.value && bar.length < now.length))) {
          to = static_cast<int>(k);
        }
      }
      if (to < 0) break;
      const std::int64_t count =
          std::min<std::int64_t>(step.bars, available[static_cast<std::size_t>(to)]);
      available[static_cast<std::size_t>(to)] -= count;
      available[static_cast<std::size_t>(step.stock)] += count;
      step.bars -= count;
      moved.push_back({to, count, step.pieces});
    }
  }
  steps.erase(std::remove_if(steps.begin(), steps.end(),
                             [](const JobStep& step) { return step.bars == 0; }),
              steps.end());
  steps.insert(steps.end(), moved.begin(), moved.end());
}

// Two bars whose pieces together fit one bar of less value than both become that bar: the last
// bars of a construction often hold a piece or two each. Looks at the last steps only.
void MergePairsOfBars(const Pieces& pieces, const std::vector<Bar>& bars,
                      std::vector<JobStep>& steps) {
  constexpr std::size_t kTail = 24;
  std::vector<std::int64_t> available;
  for (const Bar& bar : bars) available.push_back(bar.available);
  for (const JobStep& step : steps) available[static_cast<std::size_t>(step.stock)] -= step.bars;
  const auto value = [&](const JobStep& step) {
    return bars[static_cast<std::size_t>(step.stock)].value;
  };
  for (std::size_t round = 0; round < kTail; ++round) {
    const std::size_t from = steps.size() > kTail ? steps.size() - kTail : 0;
    std::vector<std::int64_t> need;
    for (std::size_t s = from; s < steps.size(); ++s) need.push_back(StepNeed(pieces, steps[s]));
    int to = -1;
    std::size_t first = 0, second = 0;
    for (std::size_t i = from; i < steps.size() && to < 0; ++i) {
      for (std::size_t j = i; j < steps.size() && to < 0; ++j) {
        if (steps[i].bars < (i == j ? 2 : 1)) continue;
        const std::int64_t both = need[i - from] + need[j - from];
        std::int64_t least = value(steps[i]) + value(steps[j]);
        for (std::size_t k = 0; k < bars.size(); ++k) {
          const std::int64_t freed = (static_cast<int>(k) == steps[i].stock ? 1 : 0) +
                                     (static_cast<int>(k) == steps[j].stock ? 1 : 0);
          if (available[k] + freed > 0 && bars[k].capacity >= both && bars[k].value < least) {
            least = bars[k].value;
            to = static_cast<int>(k);
            first = i;
            second = j;
          }
        }
      }
    }
    if (to < 0) break;
    JobStep merged{to, 1, steps[first].pieces};
    for (std::size_t p = 0; p < merged.pieces.size(); ++p)
      merged.pieces[p] += steps[second].pieces[p];
    for (const std::size_t s : {first, second}) {
      --steps[s].bars;
      ++available[static_cast<std::size_t>(steps[s].stock)];
    }
    --available[static_cast<std::size_t>(to)];
    steps.push_back(std::move(merged));
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const JobStep& step) { return step.bars == 0; }),
                steps.end());
  }
}

// One step per stock row and pattern, in the order they first appear.
std::vector<JobStep> MergeAlike(std::vector<JobStep> steps) {
  // Keyed by the row and the counts it cuts: a step of many part rows holds few of them.
  std::map<std::vector<std::int32_t>, std::size_t> seen;
  std::vector<JobStep> merged;
  for (JobStep& step : steps) {
    std::vector<std::int32_t> key{step.stock};
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      if (step.pieces[i] != 0)
        key.insert(key.end(), {static_cast<std::int32_t>(i), step.pieces[i]});
    }
    const auto [it, fresh] = seen.try_emplace(std::move(key), merged.size());
    if (fresh) {
      merged.push_back(std::move(step));
    } else {
      merged[it->second].bars += step.bars;
    }
  }
  return merged;
}

std::int64_t ValueOf(const std::vector<Bar>& bars, const std::vector<JobStep>& steps) {
  std::int64_t value = 0;
  for (const JobStep& step : steps)
    value += bars[static_cast<std::size_t>(step.stock)].value * step.bars;
  return value;
}

std::int64_t CutLength(const Pieces& pieces, const std::vector<JobStep>& steps) {
  std::int64_t length = 0;
  for (const JobStep& step : steps) {
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      length += std::int64_t{step.pieces[i]} * step.bars * pieces.length[i];
    }
  }
  return length;
}

// The least value of stock that gives room to pieces and saw cuts of this size, cheapest per
// length first as far as the bars on hand allow, rounded up to a multiple of the values' common
// divisor (every plan's value is one).
std::int64_t ContinuousBound(const Pieces& pieces, const std::vector<Bar>& bars,
                             const std::vector<std::int64_t>& cut) {
  std::int64_t need = 0;
  for (std::size_t i = 0; i < cut.size(); ++i) need += cut[i] * pieces.size[i];
  std::vector<std::size_t> order;
  std::int64_t divisor = 0;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    if (bars[k].capacity <= 0 || bars[k].available <= 0) continue;
    order.push_back(k);
    divisor = std::gcd(divisor, bars[k].value);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return static_cast<Wide>(bars[a].value) * bars[b].capacity <
           static_cast<Wide>(bars[b].value) * bars[a].capacity;
  });
  Wide whole = 0;
  std::int64_t part = 0;
  for (const std::size_t k : order) {
    if (need <= 0) break;
    const Wide room = static_cast<Wide>(bars[k].capacity) * bars[k].available;
    if (room >= need) {
      part = CeilDiv(static_cast<Wide>(need) * bars[k].value, bars[k].capacity);
      need = 0;
    } else {
      whole += static_cast<Wide>(bars[k].value) * bars[k].available;
      need -= static_cast<std::int64_t>(room);
    }
  }
  const std::int64_t bound = static_cast<std::int64_t>(whole) + part;
  return divisor > 0 ? CeilDiv(bound, divisor) * divisor : bound;
}

// No two pieces longer than half the longest bar share a bar: each needs one of its own, at least
// the cheapest that holds it.
std::int64_t OwnBarsBound(const Pieces& pieces, const std::vector<Bar>& bars,
                          const std::vector<std::int64_t>& cut) {
  std::int64_t longest = 0;
  for (const Bar& bar : bars) {
    if (bar.available > 0) longest = std::max(longest, bar.capacity);
  }
  Wide bound = 0;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] == 0 || 2 * pieces.size[i] <= longest) continue;
    std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
    for (const Bar& bar : bars) {
      if (bar.available > 0 && bar.capacity >= pieces.size[i]) {
        cheapest = std::min(cheapest, bar.value);
      }
    }
    if (cheapest < std::numeric_limits<std::int64_t>::max()) {
      bound += static_cast<Wide>(cheapest) * cut[i];
    }
  }
  return static_cast<std::int64_t>(bound);
}

std::vector<JobStep> Improved(const Pieces& pieces, const std::vector<Bar>& bars,
                              std::vector<JobStep> steps) {
  MoveToCheaperBars(pieces, bars, steps);
  MergePairsOfBars(pieces, bars, steps);
  return steps;
}

JobPlan FirstPlanOfRows(const Job& job) {
  const std::vector<Bar> bars = BarsOf(job);
  const Pieces pieces = PiecesOf(job);
  std::int64_t spent = 0;
  std::vector<JobStep> steps =
      Improved(pieces, bars, Packing(job, bars, spent).Build(Choice::MethodValue));
  std::int64_t total = 0;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    total += std::max<std::int32_t>(0, job.parts[i].quantity) *
             std::max<std::int64_t>(0, pieces.length[i]);
  }
  // Whichever construction cuts the most length, then spends the least.
  const auto keep_better = [&](std::vector<JobStep> other) {
    const std::int64_t cut = CutLength(pieces, other), now = CutLength(pieces, steps);
    if (cut > now || (cut == now && ValueOf(bars, other) < ValueOf(bars, steps))) {
      steps = std::move(other);
    }
  };
  if (spent < kPlanNodes / 2) {
    keep_better(Improved(pieces, bars,
                         Packing(job, bars, spent, kLongFillNodes).Build(Choice::MethodValue)));
  }
  if (CutLength(pieces, steps) < total) {
    for (const Choice choice : {Choice::LengthValue, Choice::LongestFirst}) {
      keep_better(Improved(pieces, bars, Packing(job, bars, spent).Build(choice)));
    }
  }
  steps = MergeAlike(std::move(steps));
  const std::int64_t value = ValueOf(bars, steps);
  const bool short_of_stock = CutLength(pieces, steps) < total;
  std::vector<std::int64_t> cut(job.parts.size(), 0);
  for (const JobStep& step : steps) {
    for (std::size_t i = 0; i < cut.size(); ++i) cut[i] += std::int64_t{step.pieces[i]} * step.bars;
  }
  const std::int64_t bound =
      std::max(ContinuousBound(pieces, bars, cut), OwnBarsBound(pieces, bars, cut));

  JobPlan plan = PlanOfSteps(job, std::move(steps));
  plan.lower_bound = InUnits(bound);
  const bool proven = !short_of_stock && value <= bound;
  plan.status =
      short_of_stock ? JobStatus::StockShort : (proven ? JobStatus::Proven : JobStatus::BestFound);
  plan.stopped_by = proven ? StopReason::Proven : StopReason::WorkLimit;
  return plan;
}

}  // namespace

JobPlan FirstPlan(const Job& job) {
  const optimum::EqualRows rows = optimum::MergeEqualRows(job);
  if (!rows.Merged()) return FirstPlanOfRows(job);
  return optimum::PlanOfOwnRows(job, rows, FirstPlanOfRows(rows.job));
}

}  // namespace tresvane
