#include "optimum/EqualRows.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace tresvane::optimum {

namespace {

// The merged rows of one kind: for each, its own rows and the running total of what they hold
// (pieces asked, bars on hand), so that a place in that total names its own row.
struct OwnRows {
  std::vector<std::size_t> rows;
  std::vector<std::int64_t> ends;  // ends[r]: what rows[0..r] hold together
  bool limited = true;             // stock without a limit: every bar goes to its first row

  // The own row at place `at` of the total; the last one past the end.
  std::size_t At(std::int64_t at) const {
    if (!limited || rows.size() == 1) return 0;
    const auto r = std::upper_bound(ends.begin(), ends.end(), at) - ends.begin();
    return std::min(static_cast<std::size_t>(r), rows.size() - 1);
  }
};

std::vector<OwnRows> PartRows(const Job& job, const EqualRows& rows) {
  std::vector<OwnRows> own(rows.parts_of.size());
  for (std::size_t p = 0; p < own.size(); ++p) {
    std::int64_t total = 0;
    for (const std::size_t i : rows.parts_of[p]) {
      total += job.parts[i].quantity;
      own[p].rows.push_back(i);
      own[p].ends.push_back(total);
    }
  }
  return own;
}

std::vector<OwnRows> StockRows(const Job& job, const EqualRows& rows) {
  std::vector<OwnRows> own(rows.stock_of.size());
  for (std::size_t s = 0; s < own.size(); ++s) {
    std::int64_t total = 0;
    for (const std::size_t k : rows.stock_of[s]) {
      own[s].limited = job.stock[k].on_hand.has_value();
      total += job.stock[k].on_hand.value_or(0);
      own[s].rows.push_back(k);
      own[s].ends.push_back(total);
    }
  }
  return own;
}

// Where the own row changes within `count` places from `from`, each place `width` long: the bars
// (0 to bars) at which a new run of alike bars starts.
void AddBreaks(const OwnRows& own, std::int64_t from, std::int64_t width, std::int64_t bars,
               std::vector<std::int64_t>& breaks) {
  if (!own.limited || own.rows.size() == 1) return;
  const std::int64_t to = from + width * bars;
  for (auto end = std::upper_bound(own.ends.begin(), own.ends.end(), from);
       end != own.ends.end() && *end < to; ++end) {
    const std::int64_t place = *end - from;
    breaks.push_back(place / width);
    // A bar whose pieces fall on both sides is a run of its own.
    if (place % width != 0) breaks.push_back(place / width + 1);
  }
}

// Steps alike (one stock row, the same pieces) as one, in the order they first appear.
std::vector<JobStep> MergeAlike(std::vector<JobStep> steps) {
  // Keyed by the row and the counts it cuts: a step of many part rows holds few of them.
  std::map<std::vector<std::int64_t>, std::size_t> seen;
  std::vector<JobStep> merged;
  for (JobStep& step : steps) {
    std::vector<std::int64_t> key{step.stock};
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      if (step.pieces[i] != 0)
        key.insert(key.end(), {static_cast<std::int64_t>(i), step.pieces[i]});
    }
    const auto [at, fresh] = seen.try_emplace(std::move(key), merged.size());
    if (fresh) {
      merged.push_back(std::move(step));
    } else {
      merged[at->second].bars += step.bars;
    }
  }
  return merged;
}

JobPlan WithResultOf(JobPlan plan, const JobPlan& result) {
  plan.status = result.status;
  plan.lower_bound = result.lower_bound;
  plan.stopped_by = result.stopped_by;
  return plan;
}

}  // namespace

bool EqualRows::Merged() const {
  return part_of.size() != parts_of.size() || stock_of_row.size() != stock_of.size();
}

EqualRows MergeEqualRows(const Job& job) {
  EqualRows rows;
  rows.job = job;
  rows.job.parts.clear();
  rows.job.stock.clear();
  // The row still open for more of each (length, name); a sum beyond 32 bits opens another.
  std::map<std::pair<std::int64_t, std::string>, std::size_t> parts;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartRow& part = job.parts[i];
    const auto [at, fresh] =
        parts.try_emplace({part.length.hundredths(), part.name}, rows.job.parts.size());
    bool joined = false;
    if (!fresh) {
      std::int32_t& quantity = rows.job.parts[at->second].quantity;
      joined = std::int64_t{quantity} + part.quantity <= std::numeric_limits<std::int32_t>::max();
      if (joined) quantity += part.quantity;
    }
    if (!joined) {
      at->second = rows.job.parts.size();
      rows.job.parts.push_back(part);
      rows.parts_of.emplace_back();
    }
    rows.parts_of[at->second].push_back(i);
    rows.part_of.push_back(at->second);
  }
  std::map<std::tuple<std::int64_t, std::string, std::int64_t, bool>, std::size_t> stock;
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    const StockRow& row = job.stock[k];
    const std::int64_t price = row.price ? row.price->hundredths() : -1;
    const auto [at, fresh] = stock.try_emplace(
        {row.length.hundredths(), row.name, price, row.on_hand.has_value()}, rows.job.stock.size());
    bool joined = false;
    if (!fresh) {
      std::optional<std::int32_t>& on_hand = rows.job.stock[at->second].on_hand;
      joined = !on_hand ||
               std::int64_t{*on_hand} + *row.on_hand <= std::numeric_limits<std::int32_t>::max();
      if (joined && on_hand) *on_hand += *row.on_hand;
    }
    if (!joined) {
      at->second = rows.job.stock.size();
      rows.job.stock.push_back(row);
      rows.stock_of.emplace_back();
    }
    rows.stock_of[at->second].push_back(k);
    rows.stock_of_row.push_back(at->second);
  }
  return rows;
}

JobPlan PlanOfOwnRows(const Job& job, const EqualRows& rows, const JobPlan& plan) {
  const std::vector<OwnRows> parts = PartRows(job, rows), stock = StockRows(job, rows);
  std::vector<std::int64_t> pieces_given(parts.size(), 0), bars_given(stock.size(), 0);
  std::vector<JobStep> steps;
  for (const JobStep& step : plan.steps) {
    const auto s = static_cast<std::size_t>(step.stock);
    std::vector<std::int64_t> breaks{0, step.bars};
    AddBreaks(stock[s], bars_given[s], 1, step.bars, breaks);
    for (std::size_t p = 0; p < step.pieces.size(); ++p) {
      if (step.pieces[p] > 0)
        AddBreaks(parts[p], pieces_given[p], step.pieces[p], step.bars, breaks);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    for (std::size_t b = 0; b + 1 < breaks.size(); ++b) {
      const std::int64_t first = breaks[b];
      JobStep own;
      own.stock = static_cast<int>(stock[s].rows[stock[s].At(bars_given[s] + first)]);
      own.bars = breaks[b + 1] - first;
      own.pieces.assign(job.parts.size(), 0);
      for (std::size_t p = 0; p < step.pieces.size(); ++p) {
        // The pieces of the run's first bar, place by place; every bar of the run holds the same.
        std::int64_t at = pieces_given[p] + first * step.pieces[p];
        for (std::int32_t n = step.pieces[p]; n > 0;) {
          const std::size_t r = parts[p].At(at);
          const std::int64_t room =
              r + 1 < parts[p].rows.size() ? parts[p].ends[r] - at : std::int64_t{n};
          const auto taken = static_cast<std::int32_t>(std::min<std::int64_t>(n, room));
          own.pieces[parts[p].rows[r]] += taken;
          at += taken;
          n -= taken;
        }
      }
      steps.push_back(std::move(own));
    }
    bars_given[s] += step.bars;
    for (std::size_t p = 0; p < step.pieces.size(); ++p) {
      pieces_given[p] += step.pieces[p] * step.bars;
    }
  }
  return WithResultOf(PlanOfSteps(job, MergeAlike(std::move(steps))), plan);
}

JobPlan PlanOfMergedRows(const EqualRows& rows, const JobPlan& plan) {
  std::vector<JobStep> steps;
  for (const JobStep& step : plan.steps) {
    JobStep merged;
    merged.stock = static_cast<int>(rows.stock_of_row.at(static_cast<std::size_t>(step.stock)));
    merged.bars = step.bars;
    merged.pieces.assign(rows.job.parts.size(), 0);
    for (std::size_t i = 0; i < step.pieces.size() && i < rows.part_of.size(); ++i) {
      merged.pieces[rows.part_of[i]] += step.pieces[i];
    }
    steps.push_back(std::move(merged));
  }
  return WithResultOf(PlanOfSteps(rows.job, MergeAlike(std::move(steps))), plan);
}

}  // namespace tresvane::optimum
