#include "report/CutOrder.h"

#include <algorithm>
#include <list>
#include <optional>

namespace tresvane {

namespace {

// Chains tried from every group as their head up to this many groups: each costs a pass over the
// groups left for each group.
constexpr std::size_t MaxChainStarts = 60;

Length PartLength(const Job& job, std::size_t part) { return job.parts[part].length; }

// The distinct lengths one bar of the step cuts, longest first.
std::vector<Length> LengthsOf(const Job& job, const JobStep& step) {
  std::vector<Length> lengths;
  for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
    if (step.pieces[i] > 0) lengths.push_back(PartLength(job, i));
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

// The pieces of one bar with its lengths in the given order, part rows of a length in row order.
OrderedStep Bar(const Job& job, const JobPlan& plan, std::size_t s,
                const std::vector<Length>& lengths) {
  OrderedStep bar{s, {}};
  const JobStep& step = plan.steps[s];
  for (const Length length : lengths) {
    for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
      if (PartLength(job, i) != length) continue;
      for (std::int32_t n = 0; n < step.pieces[i]; ++n) bar.pieces.push_back(i);
    }
  }
  return bar;
}

// Moves `length` to the front or to the back of the order, the rest keeping theirs.
void MoveTo(std::vector<Length>& lengths, Length length, bool front) {
  const auto at = std::find(lengths.begin(), lengths.end(), length);
  if (at == lengths.end()) return;
  lengths.erase(at);
  lengths.insert(front ? lengths.begin() : lengths.end(), length);
}

std::vector<std::size_t> StepsThatCut(const Job& job, const JobPlan& plan) {
  std::vector<std::size_t> steps;
  for (std::size_t s = 0; s < plan.steps.size(); ++s) {
    if (plan.steps[s].bars > 0 && !LengthsOf(job, plan.steps[s]).empty()) steps.push_back(s);
  }
  return steps;
}

// The shortest length the group can end with that the other group has: any of its lengths but
// the one it starts with, unless that is its only one.
std::optional<Length> Link(const std::vector<Length>& lengths, std::optional<Length> first,
                           const std::vector<Length>& next) {
  for (auto at = lengths.rbegin(); at != lengths.rend(); ++at) {
    if (first && *at == *first && lengths.size() > 1) continue;
    if (std::find(next.begin(), next.end(), *at) != next.end()) return *at;
  }
  return std::nullopt;
}

}  // namespace

std::vector<OrderedStep> PlanOrder(const Job& job, const JobPlan& plan) {
  std::vector<OrderedStep> order;
  for (const std::size_t s : StepsThatCut(job, plan)) {
    order.push_back(Bar(job, plan, s, LengthsOf(job, plan.steps[s])));
  }
  return order;
}

namespace {

// The distinct lengths of each step, longest first, worked out once for every chain.
using StepLengths = std::vector<std::vector<Length>>;

// The chain that starts with the given group and follows the plan's order where nothing links.
std::vector<OrderedStep> ChainFrom(const Job& job, const JobPlan& plan, const StepLengths& of,
                                   const std::vector<std::size_t>& steps, std::size_t start) {
  std::list<std::size_t> left(steps.begin(), steps.end());
  left.remove(start);
  left.push_front(start);
  std::vector<OrderedStep> order;
  std::optional<Length> first;  // where the stop stands as the next group begins
  while (!left.empty()) {
    const std::size_t s = left.front();
    left.pop_front();
    std::vector<Length> lengths = of[s];
    if (first) MoveTo(lengths, *first, true);
    std::optional<Length> last;
    for (auto next = left.begin(); next != left.end() && !last; ++next) {
      last = Link(lengths, first, of[*next]);
      if (last) {
        // The group that keeps the setting comes next; the others keep their order.
        const std::size_t chosen = *next;
        left.erase(next);
        left.push_front(chosen);
        break;
      }
    }
    if (last && lengths.size() > 1) MoveTo(lengths, *last, false);
    order.push_back(Bar(job, plan, s, lengths));
    first = last;
  }
  return order;
}

}  // namespace

std::vector<OrderedStep> WorkingOrder(const Job& job, const JobPlan& plan) {
  const std::vector<std::size_t> steps = StepsThatCut(job, plan);
  StepLengths of(plan.steps.size());
  for (const std::size_t s : steps) of[s] = LengthsOf(job, plan.steps[s]);
  // The plan's own order where no chain does better, so the working order never takes more.
  std::vector<OrderedStep> best = PlanOrder(job, plan);
  std::int64_t fewest = StopSettings(job, best);
  // Each group in turn at the head of the chain, as far as that stays quick; the earlier head
  // wins a tie.
  const std::size_t starts = steps.size() <= MaxChainStarts ? steps.size() : 1;
  for (std::size_t i = 0; i < starts; ++i) {
    std::vector<OrderedStep> order = ChainFrom(job, plan, of, steps, steps[i]);
    const std::int64_t settings = StopSettings(job, order);
    if (settings < fewest || (i == 0 && settings == fewest)) {
      fewest = settings;
      best = std::move(order);
    }
  }
  return best;
}

std::int64_t StopSettings(const Job& job, const std::vector<OrderedStep>& order) {
  std::int64_t settings = 0;
  std::optional<Length> stop;
  for (const OrderedStep& bar : order) {
    std::vector<Length> set;  // this group's settings, each once, in the order they are made
    for (const std::size_t part : bar.pieces) {
      const Length length = PartLength(job, part);
      if (std::find(set.begin(), set.end(), length) == set.end()) set.push_back(length);
    }
    for (const Length length : set) {
      if (!stop || *stop != length) ++settings;
      stop = length;
    }
  }
  return settings;
}

std::vector<std::vector<std::size_t>> PartRowsInCutOrder(const Job& job, const JobPlan& plan) {
  std::vector<std::vector<std::size_t>> rows(plan.steps.size());
  for (const OrderedStep& bar : WorkingOrder(job, plan)) {
    std::vector<std::size_t>& order = rows[bar.step];
    for (const std::size_t i : bar.pieces) {
      if (order.empty() || order.back() != i) order.push_back(i);
    }
  }
  // A step the cut list leaves out (it cuts nothing) shows what it has, longest first.
  for (std::size_t s = 0; s < rows.size(); ++s) {
    if (!rows[s].empty()) continue;
    const JobStep& step = plan.steps[s];
    for (std::size_t i = 0; i < step.pieces.size() && i < job.parts.size(); ++i) {
      if (step.pieces[i] > 0) rows[s].push_back(i);
    }
    std::stable_sort(rows[s].begin(), rows[s].end(), [&](std::size_t a, std::size_t b) {
      return job.parts[a].length > job.parts[b].length;
    });
  }
  return rows;
}

}  // namespace tresvane
