/*
 * Rebuilds the rack-derived rows of each material's stock from the pieces given, and later deals
 * the ids in those rows out to the steps of a plan. A row counts as a rack row exactly when its
 * list of ids is not empty; that test lets a repeated call clear the earlier rows before it
 * appends new ones. The order of ids set while grouping is the order in which steps later consume
 * them.
 */
#include "model/RackStock.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace tresvane {

namespace {

constexpr const char* RackRowName = "rack";

// The pieces of one material as rows, longest first, then the cheapest.
std::vector<StockRow> RowsOfPieces(std::vector<const RackPiece*> pieces) {
  // Sorting before grouping is what puts each row's ids in serial order, since pieces are appended
  // to their row as they are met.
  std::sort(pieces.begin(), pieces.end(),
            [](const RackPiece* a, const RackPiece* b) { return a->serial < b->serial; });
  std::map<std::pair<std::int64_t, std::int64_t>, StockRow> rows;
  for (const RackPiece* p : pieces) {
    // Keyed by minus the length, so that the longest comes first.
    StockRow& row = rows[{-p->piece.length.hundredths(), p->piece.price.hundredths()}];
    row.length = p->piece.length;
    row.price = p->piece.price;
    row.name = RackRowName;
    row.rack.push_back(PieceIdText(p->serial));
    row.on_hand = static_cast<std::int32_t>(row.rack.size());
  }
  std::vector<StockRow> out;
  for (auto& [key, row] : rows) out.push_back(std::move(row));
  return out;
}

// Takes out the rows that stand for rack pieces; the unread amounts of the rows that stay move
// with them, those of the rows taken out go.
void RemoveRackRows(std::vector<StockRow>& stock, UnreadAmounts* unread) {
  // Maps each old row index to its new one, with the old size marking a removed row: if only the
  // middle of three rows is a rack row, this becomes 0, 3, 1. It must be filled before the erase
  // shifts the rows.
  std::vector<std::size_t> kept_as(stock.size());
  std::size_t kept = 0;
  for (std::size_t k = 0; k < stock.size(); ++k) {
    kept_as[k] = stock[k].rack.empty() ? kept++ : stock.size();
  }
  std::erase_if(stock, [](const StockRow& row) { return !row.rack.empty(); });
  if (unread == nullptr) return;
  const auto of_stock = [](const UnreadAmount& u) {
    return u.place == AmountPlace::StockLength || u.place == AmountPlace::StockPrice;
  };
  // Entries of removed or nonexistent rows go first, so the renumbering below indexes within
  // bounds.
  std::erase_if(*unread, [&](const UnreadAmount& u) {
    return of_stock(u) && (u.row >= kept_as.size() || kept_as[u.row] == kept_as.size());
  });
  for (UnreadAmount& u : *unread) {
    if (of_stock(u)) u.row = kept_as[u.row];
  }
}

}  // namespace

std::size_t AddRackStock(Order& order, const std::vector<RackPiece>& pieces,
                         const std::string& plain_name, std::vector<UnreadAmounts>* unread) {
  std::size_t added = 0;
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    Material& material = order.materials[m];
    RemoveRackRows(material.stock,
                   unread != nullptr && m < unread->size() ? &(*unread)[m] : nullptr);
    const std::string& name = material.name.empty() ? plain_name : material.name;
    std::vector<const RackPiece*> own;
    for (const RackPiece& p : pieces) {
      // An empty name matches nothing, so pieces without a material are not added to an unnamed
      // one.
      if (!name.empty() && p.piece.material == name) own.push_back(&p);
    }
    added += own.size();
    for (StockRow& row : RowsOfPieces(std::move(own))) material.stock.push_back(std::move(row));
  }
  return added;
}

std::vector<std::vector<std::string>> RackIdsOfSteps(const Job& job,
                                                     const std::vector<JobStep>& steps) {
  // For each stock row, how many of its ids earlier steps have taken.
  std::vector<std::size_t> next(job.stock.size(), 0);
  std::vector<std::vector<std::string>> ids;
  for (const JobStep& step : steps) {
    std::vector<std::string>& cut = ids.emplace_back();
    const auto row = static_cast<std::size_t>(step.stock);
    // The step already has its empty entry, so results stay aligned with the steps; a negative
    // index becomes huge in the cast and ends here too.
    if (row >= job.stock.size()) continue;
    const std::vector<std::string>& rack = job.stock[row].rack;
    const std::size_t from = std::min(next[row], rack.size());
    // With five ids, a step of 3 bars takes positions 0 to 2 and a following step of 4 takes the
    // remaining two.
    const std::size_t to = std::min(
        rack.size(), from + static_cast<std::size_t>(std::max<std::int64_t>(step.bars, 0)));
    cut.assign(rack.begin() + static_cast<std::ptrdiff_t>(from),
               rack.begin() + static_cast<std::ptrdiff_t>(to));
    next[row] = to;
  }
  return ids;
}

}  // namespace tresvane
