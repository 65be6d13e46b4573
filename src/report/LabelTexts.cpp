#include "report/LabelTexts.h"

namespace tresvane {

namespace {

std::vector<std::int64_t> PiecesOfEachPart(const Job& job, const CutList& list) {
  std::vector<std::int64_t> pieces(job.parts.size(), 0);
  for (const CutGroup& group : list.groups) {
    for (const CutPiece& piece : group.pieces) pieces[piece.part] += group.bars;
  }
  return pieces;
}

LabelText PieceLabel(const Job& job, std::size_t part, const std::string& from, std::int64_t n,
                     std::int64_t of) {
  LabelText label;
  label.lines.push_back(PartLabel(job, part));
  if (!job.parts[part].name.empty()) {
    label.lines.push_back("Length " + CutLength(JobHundredths(job.parts[part].length)));
  }
  label.lines.push_back(from);
  label.lines.push_back(std::to_string(n) + "/" + std::to_string(of));
  if (!job.name.empty()) label.lines.push_back(job.name);
  return label;
}

LabelText RemnantLabel(const Job& job, const CutGroup& group, const std::string& date) {
  LabelText label;
  label.kind = LabelText::Kind::Remnant;
  label.lines.push_back("Remnant");
  label.lines.push_back("Length " + CutLength(group.offcut));
  const StockRow& row = job.stock.at(static_cast<std::size_t>(group.stock));
  std::string stock = "Stock " + StockLabel(job, group.stock);
  if (!row.name.empty()) stock += " (" + CutLength(group.length) + ")";
  label.lines.push_back(stock);
  if (!job.name.empty()) label.lines.push_back(job.name);
  if (!date.empty()) label.lines.push_back(date);
  return label;
}

}  // namespace

std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date) {
  const std::vector<std::int64_t> of = PiecesOfEachPart(job, list);
  std::vector<std::int64_t> done(job.parts.size(), 0);
  std::vector<LabelText> labels;
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    const CutGroup& group = list.groups[g];
    for (std::int32_t bar = 1; bar <= group.bars; ++bar) {
      const std::string from = "G" + std::to_string(g + 1) + " \u00b7 bar " + std::to_string(bar) +
                               " of " + std::to_string(group.bars);
      for (const CutPiece& piece : group.pieces) {
        labels.push_back(PieceLabel(job, piece.part, from, ++done[piece.part], of[piece.part]));
      }
      if (group.remnant) labels.push_back(RemnantLabel(job, group, date));
    }
  }
  return labels;
}

std::string LabelCode(const LabelText& label) {
  std::string code;
  for (const std::string& line : label.lines) {
    if (!code.empty()) code += '\n';
    code += line;
  }
  return code;
}

}  // namespace tresvane
