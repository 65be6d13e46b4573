#include "solver/ResidueSearch.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace tresvane::patterns {

namespace {

// Residues kept at most, so a table stays within a few megabytes: a base piece that takes more
// of the room fits fewer than 64 times into the longest bar, and counting its pieces down costs
// little.
constexpr std::int64_t kMaxModulus = std::int64_t{1} << 18;
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMaxKeptResidues = std::int64_t{1} << 19;

// For one residue of the room the other pieces take: the counts of the rows after the base with
// the least K, the least room among those, then the most pieces of each row in row order.
// counts[0] < 0 when no counts reach the residue.
using Counts = std::array<std::int32_t, MaxCuttingLengths - 1>;

// What a table is built from: the base piece, the saw cut and the rows after the base, each
// range cut to what a least K can hold.
struct TableKey {
  int base = -1;
  int rows = 0;
  std::int64_t saw = 0;
  std::array<std::int64_t, MaxCuttingLengths> cut{};
  std::array<std::int64_t, MaxCuttingLengths> lower{};
  std::array<std::int64_t, MaxCuttingLengths> upper{};
  friend bool operator==(const TableKey&, const TableKey&) = default;
};

// More than this many pieces of a row after the base come back to the same residue with a
// larger K, so no least K holds them.
std::int64_t CycleOf(std::int64_t taken, std::int64_t modulus) {
  return modulus / std::gcd(taken, modulus);
}

TableKey KeyOf(const WholeRanges& r, int base) {
  TableKey key;
  key.base = base;
  key.rows = r.rows;
  key.saw = r.saw;
  key.cut[base] = r.cut[base];
  const std::int64_t modulus = r.cut[base] + r.saw;
  for (int j = base + 1; j < r.rows; ++j) {
    if (r.upper[j] <= 0) continue;
    key.cut[j] = r.cut[j];
    key.lower[j] = r.lower[j];
    key.upper[j] = std::min(r.upper[j], r.lower[j] + CycleOf(r.cut[j] + r.saw, modulus) - 1);
  }
  return key;
}

class ResidueTable {
 public:
  bool Serves(const TableKey& key) const { return key_ == key; }

  void Build(const TableKey& key) {
    key_ = key;
    modulus_ = key.cut[key.base] + key.saw;
    least_.assign(static_cast<std::size_t>(modulus_), Counts{-1});
    least_[0] = Counts{};
    for (int j = key.base + 1; j < key.rows; ++j) {
      if (key.upper[j] > 0) AddRow(j);
    }
    by_k_.clear();
    of_rooms_.clear();
    for (std::int64_t residue = 0; residue < modulus_; ++residue) {
      const Counts& counts = least_[static_cast<std::size_t>(residue)];
      if (counts[0] >= 0) by_k_.push_back({KOf(counts), residue});
    }
    std::sort(by_k_.begin(), by_k_.end());
  }

  // For each room modulo the modulus, the residue whose vector of the least K leaves that room
  // the least remainder of all the table's vectors (the first in enumeration order among equals),
  // whether or not it fits. With K = alpha * modulus + beta and the room q * modulus + t, a vector
  // leaves saw * (pieces before the base - 1 + q) plus
  //   saw * alpha + beta + t                      when t + beta < modulus,
  //   saw * alpha + beta + t + saw - modulus      otherwise (one more base piece),
  // so the least of saw * alpha + beta over the betas below modulus - t and over those from it
  // on answer each t, and a pass over the betas from each end gives them all.
  const std::vector<std::int32_t>& ResiduesOfRooms() const {
    if (!of_rooms_.empty()) return of_rooms_;
    const auto m = static_cast<std::size_t>(modulus_);
    std::vector<Served> by_beta(m);
    for (const auto& [k, residue] : by_k_) {
      const Counts& counts = least_[static_cast<std::size_t>(residue)];
      by_beta[static_cast<std::size_t>(k % modulus_)] = {
          key_.saw * (k / modulus_) + k % modulus_,
          static_cast<std::int32_t>(k / modulus_ - (k + RoomOf(counts)) / modulus_),
          static_cast<std::int32_t>(residue)};
    }
    // The beta of the best vector up to each beta, and from each on.
    std::vector<std::int32_t> below(m);
    std::vector<std::int32_t> above(m);
    const auto best_of = [&](std::size_t i, std::int32_t other) {
      return other < 0 || Better(by_beta[i], by_beta[static_cast<std::size_t>(other)])
                 ? static_cast<std::int32_t>(i)
                 : other;
    };
    for (std::size_t i = 0; i < m; ++i) below[i] = best_of(i, i == 0 ? -1 : below[i - 1]);
    for (std::size_t i = m; i-- > 0;) above[i] = best_of(i, i + 1 == m ? -1 : above[i + 1]);
    of_rooms_.assign(m, -1);
    for (std::size_t t = 0; t < m; ++t) {
      Served best = by_beta[static_cast<std::size_t>(below[m - 1 - t])];
      best.value += static_cast<std::int64_t>(t);
      if (t > 0) {
        Served wrapped = by_beta[static_cast<std::size_t>(above[m - t])];
        wrapped.value += static_cast<std::int64_t>(t) + key_.saw - modulus_;
        wrapped.base += 1;
        if (Better(wrapped, best)) best = wrapped;
      }
      of_rooms_[t] = best.residue;
    }
    return of_rooms_;
  }

  // A residue's vector as a room modulo the modulus sees it: its remainder less what every vector
  // of the room shares, and its base pieces less what they share.
  struct Served {
    std::int64_t value = 0;
    std::int32_t base = 0;
    std::int32_t residue = -1;  // none
  };

  // Whether `a` leaves less than `b`, or as little and comes first in enumeration order.
  bool Better(const Served& a, const Served& b) const {
    if (a.residue < 0 || b.residue < 0) return b.residue < 0 && a.residue >= 0;
    if (a.value != b.value) return a.value < b.value;
    return Earlier(a.base, Least(a.residue), b.base, Least(b.residue));
  }

  // Whether base pieces and counts come before others in enumeration order.
  bool Earlier(std::int64_t base, const Counts& counts, std::int64_t other_base,
               const Counts& other) const {
    if (base != other_base) return base > other_base;
    for (int j = key_.base + 1; j < key_.rows; ++j) {
      if (counts[Slot(j)] != other[Slot(j)]) return counts[Slot(j)] > other[Slot(j)];
    }
    return false;
  }

  // The residues reached, by K from the least.
  const std::vector<std::pair<std::int64_t, std::int64_t>>& ByK() const { return by_k_; }

  std::int64_t Modulus() const { return modulus_; }
  const Counts& Least(std::int64_t residue) const {
    return least_[static_cast<std::size_t>(residue)];
  }

  // K and the room taken of some counts.
  std::int64_t KOf(const Counts& c) const {
    std::int64_t k = 0;
    for (int j = key_.base + 1; j < key_.rows; ++j) {
      k += c[Slot(j)] * (key_.cut[key_.base] - key_.cut[j]);
    }
    return k;
  }
  std::int64_t RoomOf(const Counts& c) const {
    std::int64_t y = 0;
    for (int j = key_.base + 1; j < key_.rows; ++j) y += c[Slot(j)] * (key_.cut[j] + key_.saw);
    return y;
  }
  std::size_t Slot(int row) const { return static_cast<std::size_t>(row - key_.base - 1); }

 private:
  // Row j's counts: around each cycle of the residues that its pieces step through, the least of
  // a window of earlier positions, kept in a queue of positions whose keys rise.
  void AddRow(int j) {
    const std::int64_t taken = key_.cut[j] + key_.saw;
    const std::int64_t kappa = key_.cut[key_.base] - key_.cut[j];
    const std::int64_t cycle = CycleOf(taken, modulus_);
    const std::int64_t cycles = modulus_ / cycle;
    const std::int64_t low = key_.lower[j];
    const std::int64_t high = key_.upper[j];
    // Both only while the row is added: a table keeps the least vectors alone.
    std::vector<Counts> next(least_.size(), Counts{-1});
    std::vector<std::int64_t> queue(static_cast<std::size_t>(2 * cycle + high - low + 1));
    for (std::int64_t start = 0; start < cycles; ++start) {
      const auto residue = [&](std::int64_t position) {
        return (start + (position % cycle) * taken) % modulus_;
      };
      // Position i holds the counts of its residue; reaching position p from i takes p - i
      // pieces of row j. The keys compared are those at p less what p adds to all alike.
      const auto better = [&](std::int64_t a, std::int64_t b) {
        const Counts& ca = least_[static_cast<std::size_t>(residue(a))];
        const Counts& cb = least_[static_cast<std::size_t>(residue(b))];
        const std::int64_t ka = KOf(ca) - a * kappa;
        const std::int64_t kb = KOf(cb) - b * kappa;
        if (ka != kb) return ka < kb;
        const std::int64_t ya = RoomOf(ca) - a * taken;
        const std::int64_t yb = RoomOf(cb) - b * taken;
        if (ya != yb) return ya < yb;
        for (int k = key_.base + 1; k < j; ++k) {
          if (ca[Slot(k)] != cb[Slot(k)]) return ca[Slot(k)] > cb[Slot(k)];
        }
        return a < b;  // more pieces of row j
      };
      std::size_t head = 0;
      std::size_t tail = 0;
      std::int64_t source = 0;
      for (std::int64_t p = high; p < high + cycle; ++p) {
        for (; source <= p - low; ++source) {
          if (least_[static_cast<std::size_t>(residue(source))][0] < 0) continue;
          while (tail > head && better(source, queue[tail - 1])) --tail;
          queue[tail++] = source;
        }
        while (tail > head && queue[head] < p - high) ++head;
        if (tail == head) continue;
        const std::int64_t from = queue[head];
        Counts counts = least_[static_cast<std::size_t>(residue(from))];
        counts[Slot(j)] = static_cast<std::int32_t>(p - from);
        next[static_cast<std::size_t>(residue(p))] = counts;
      }
    }
    least_.swap(next);
  }

  TableKey key_;
  std::int64_t modulus_ = 0;
  std::vector<Counts> least_;
  std::vector<std::pair<std::int64_t, std::int64_t>> by_k_;
  mutable std::vector<std::int32_t> of_rooms_;
};

// One per base row and thread: the six bars of a step share the cutting rows. A table takes some
// 40 bytes a residue; past kMaxKeptResidues in all, the tables of the other bases are dropped.
ResidueTable& TableFor(const WholeRanges& r, int base) {
  thread_local std::array<ResidueTable, MaxCuttingLengths> tables;
  ResidueTable& table = tables[static_cast<std::size_t>(base)];
  const TableKey key = KeyOf(r, base);
  if (table.Serves(key)) return table;
  table = ResidueTable();
  std::int64_t kept = key.cut[base] + key.saw;
  for (const ResidueTable& other : tables) kept += other.Modulus();
  if (kept > kMaxKeptResidues) {
    for (ResidueTable& other : tables) other = ResidueTable();
  }
  table.Build(key);
  return table;
}

class Search {
 public:
  Search(const WholeRanges& r, std::int64_t budget) : r_(r), bound_(r), budget_(budget) {
    best_ = r_.length;
  }

  std::optional<KeptVector> Run() {
    if (!LowerBoundsSuit()) return std::nullopt;
    Visit(0, r_.length, r_.length + r_.saw, 0);
    if (failed_) return std::nullopt;
    if (best_ == r_.length) return KeptVector{false, static_cast<float>(r_.length), {}};
    return Kept(best_, best_counts_);
  }

 private:
  // The first row taking part holds at least one piece, every other row may hold none.
  bool LowerBoundsSuit() const {
    bool first = true;
    for (int k = 0; k < r_.rows; ++k) {
      if (r_.upper[k] <= 0) continue;
      if (r_.lower[k] != (first ? 1 : 0)) return false;
      first = false;
    }
    return true;
  }

  // Row k can be the base when no quantity caps it in this room, every later row is shorter,
  // and its residues are few enough for a table.
  bool IsBase(int k, std::int64_t room) const {
    if (r_.cut[k] + r_.saw > kMaxModulus) return false;
    if (r_.upper[k] < FitInRoom(r_, k, room)) return false;
    for (int j = k + 1; j < r_.rows; ++j) {
      if (r_.upper[j] > 0 && r_.cut[j] >= r_.cut[k]) return false;
    }
    return true;
  }

  // `rest` is what of the bar is not yet in pieces, `room` what the later pieces and their cuts
  // may take, `pieces` the pieces of the rows before k.
  void Visit(int k, std::int64_t rest, std::int64_t room, std::int64_t pieces) {
    if (k >= r_.rows) {
      if (pieces > 0 && rest < best_) {
        best_ = rest;
        best_counts_ = counts_;
      }
      return;
    }
    counts_[k] = 0;
    if (r_.upper[k] <= 0) return Visit(k + 1, rest, room, pieces);
    if (IsBase(k, room)) return Evaluate(k, rest, room, pieces);
    for (std::int64_t c = MostThatFitWithCuts(r_, k, room); c >= r_.lower[k]; --c) {
      if (++work_ > budget_) {
        failed_ = true;
        return;
      }
      const std::int64_t left = rest - c * r_.cut[k];
      const std::int64_t left_room = room - c * (r_.cut[k] + r_.saw);
      if (left - bound_.MostAdded(k + 1, left_room) >= best_) {
        if (bound_.Falls(k)) break;
        continue;
      }
      counts_[k] = c;
      Visit(k + 1, left, left_room, pieces + c);
      if (failed_) return;
    }
    counts_[k] = 0;
  }

  // Every residue of the table of base b: as many base pieces as fit beside the counts of the
  // later rows, which have the least K of their residue.
  void Evaluate(int b, std::int64_t rest, std::int64_t room, std::int64_t pieces) {
    // The table of a base is the same for every room of this search: found once, and again only
    // when the table of another base has dropped it.
    const ResidueTable* kept = tables_[static_cast<std::size_t>(b)];
    if (kept == nullptr || kept->Modulus() == 0) {
      tables_[static_cast<std::size_t>(b)] = &TableFor(r_, b);
    }
    const ResidueTable& table = *tables_[static_cast<std::size_t>(b)];
    const std::int64_t modulus = table.Modulus();
    const std::int64_t base_lower = r_.lower[b];
    // The residue kept for this room's residue leaves the least remainder of all the table's
    // vectors: when its vector fits, no other vector (of the table or not) does better.
    const std::int64_t residue = table.ResiduesOfRooms()[static_cast<std::size_t>(room % modulus)];
    if (residue < 0) return;
    {
      const Counts& counts = table.Least(residue);
      const std::int64_t free = room - table.RoomOf(counts);
      if (free >= base_lower * modulus) {
        const std::int64_t base = free / modulus;
        const std::int64_t remainder = rest - base * r_.cut[b] - SumAfter(b, counts);
        if (remainder < best_) Take(b, remainder, base, counts);
        return;
      }
    }
    bool from_here = false;
    std::int64_t uncertain = kNone;  // the least remainder a residue not certain of may reach
    for (const auto& [k, residue] : table.ByK()) {
      // The remainder is slack * (1 - saw / modulus) + saw * (pieces - 1 + (room + K) / modulus):
      // from here on no residue comes below the best.
      if (r_.saw * (modulus * (pieces - 1) + room + k) > modulus * best_) break;
      if (++work_ > budget_) {
        failed_ = true;
        return;
      }
      const Counts& counts = table.Least(residue);
      const std::int64_t taken = table.RoomOf(counts);
      const std::int64_t pieces_after = (k + taken) / modulus;
      const std::int64_t free = room - taken;
      if (free < base_lower * modulus) {
        // Too much for this bar. Every other vector of the residue has a K larger by a multiple
        // of the modulus, so it leaves at least a saw cut more than this vector would with as
        // many base pieces as the residue allows.
        const std::int64_t slack = (free % modulus + modulus) % modulus;
        const std::int64_t base = (free - slack) / modulus;
        uncertain =
            std::min(uncertain, slack + r_.saw * (pieces + base + pieces_after - 1) + r_.saw);
        continue;
      }
      const std::int64_t base = free / modulus;
      const std::int64_t remainder = rest - base * r_.cut[b] - SumAfter(b, counts);
      if (remainder < best_ || (remainder == best_ && from_here && Earlier(b, base, counts))) {
        Take(b, remainder, base, counts);
        from_here = true;
      }
    }
    if (from_here ? uncertain <= best_ : uncertain < best_) failed_ = true;
  }

  // The length of the pieces of the rows after base b.
  std::int64_t SumAfter(int b, const Counts& counts) const {
    std::int64_t sum = 0;
    for (int j = b + 1; j < r_.rows; ++j)
      sum += counts[static_cast<std::size_t>(j - b - 1)] * r_.cut[j];
    return sum;
  }

  void Take(int b, std::int64_t remainder, std::int64_t base, const Counts& counts) {
    best_ = remainder;
    best_counts_ = counts_;
    best_counts_[b] = base;
    for (int j = b + 1; j < r_.rows; ++j)
      best_counts_[j] = counts[static_cast<std::size_t>(j - b - 1)];
  }

  // Whether base pieces and later counts come before the best vector's in enumeration order.
  bool Earlier(int b, std::int64_t base, const Counts& counts) const {
    if (base != best_counts_[b]) return base > best_counts_[b];
    for (int j = b + 1; j < r_.rows; ++j) {
      const std::int64_t c = counts[static_cast<std::size_t>(j - b - 1)];
      if (c != best_counts_[j]) return c > best_counts_[j];
    }
    return false;
  }

  const WholeRanges& r_;
  const FillBound bound_;
  std::array<const ResidueTable*, MaxCuttingLengths> tables_{};
  const std::int64_t budget_;
  std::int64_t work_ = 0;
  bool failed_ = false;
  std::int64_t best_ = 0;
  std::array<std::int64_t, MaxCuttingLengths> counts_{};
  std::array<std::int64_t, MaxCuttingLengths> best_counts_{};
};

}  // namespace

std::optional<KeptVector> SearchByResidues(const WholeRanges& r, std::int64_t work_budget) {
  if (r.saw <= 0) return std::nullopt;
  return Search(r, work_budget).Run();
}

}  // namespace tresvane::patterns
