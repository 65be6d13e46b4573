#include "optimum/ResidualRounding.h"

#include <algorithm>
#include <cmath>

#include "model/Tolerances.h"
#include "optimum/SurplusRemoval.h"

namespace tresvane::optimum {

namespace {

bool AllCut(const IntegerJob& job) {
  return std::all_of(job.cuts.begin(), job.cuts.end(),
                     [](const IntegerJob::Cut& cut) { return cut.quantity <= 0; });
}

// Keeps `bars` bars of the pattern: fewer pieces left, fewer bars on hand.
void Keep(IntegerJob& residual, const Pattern& pattern, std::int64_t bars,
          std::vector<Column>& kept) {
  for (const auto& [cut, count] : pattern.pieces) {
    std::int64_t& quantity = residual.cuts[static_cast<std::size_t>(cut)].quantity;
    quantity = std::max<std::int64_t>(0, quantity - bars * count);
  }
  IntegerJob::Stock& stock = residual.stock[static_cast<std::size_t>(pattern.stock)];
  if (stock.on_hand >= 0) stock.on_hand -= bars;
  kept.push_back({pattern, bars});
}

}  // namespace

std::vector<Column> RoundResidual(const IntegerJob& job, const Relaxation& relaxation,
                                  std::vector<Pattern>& patterns, Effort& effort) {
  IntegerJob residual = job;
  std::vector<Column> kept;
  Relaxation here = relaxation;
  PatternIndex known(patterns);
  while (!AllCut(residual)) {
    if (effort.Passed() || !effort.VisitsLeft()) return {};
    std::int64_t whole = 0;
    std::size_t largest = here.bars.size();
    for (std::size_t j = 0; j < here.bars.size(); ++j) {
      const double x = here.bars[j];
      const auto bars = static_cast<std::int64_t>(std::floor(x + WholeBars));
      if (largest == here.bars.size() || x > here.bars[largest]) largest = j;
      if (bars <= 0) continue;
      Keep(residual, here.patterns[j], bars, kept);
      whole += bars;
    }
    if (whole == 0) {
      if (largest == here.bars.size() || !(here.bars[largest] > WholeBars)) return {};
      Keep(residual, here.patterns[largest], 1, kept);
    }
    if (AllCut(residual)) break;
    // Only what is left: the patterns known so far, cut down to the pieces still asked for.
    std::vector<Pattern> start;
    // Past a hundred cut rows the residual starts from the patterns of the last solution and
    // one piece length each, not from every pattern known: its simplex grows with the columns.
    const bool large = job.cuts.size() > MaxCutsForOneColumn;
    if (large) start = SinglePiecePatterns(residual);
    for (std::size_t j = 0; j < here.patterns.size(); ++j) {
      // A relaxation cut short may hold patterns added after its last solve, at no bars.
      if (large && !(j < here.bars.size() && here.bars[j] > WholeBars)) continue;
      Pattern trimmed = here.patterns[j];
      for (PieceCount& piece : trimmed.pieces) {
        piece.count =
            std::min(piece.count, residual.cuts[static_cast<std::size_t>(piece.cut)].quantity);
      }
      std::erase_if(trimmed.pieces, [](const PieceCount& p) { return p.count == 0; });
      if (!trimmed.pieces.empty()) start.push_back(std::move(trimmed));
    }
    std::sort(start.begin(), start.end());
    start.erase(std::unique(start.begin(), start.end()), start.end());
    here = GeneratePatterns(residual, std::move(start), effort);
    if (here.bars.size() != here.patterns.size()) return {};
    for (const Pattern& pattern : here.patterns) known.Insert(pattern);
  }
  for (const Column& column : kept) known.Insert(column.pattern);
  std::vector<Column> merged = MergeEqualPatterns(std::move(kept));
  if (!Admissible(job, merged)) return {};
  return merged;
}

}  // namespace tresvane::optimum
