#include "report/CutListCsv.h"

namespace tresvane {

namespace {

std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

}  // namespace

std::string CutListCsv(const Job& job, const CutList& list) {
  std::string text = "group,stock name,stock length,bars,piece,part name,length,start,end\r\n";
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    const CutGroup& group = list.groups[g];
    const std::string head = "G" + std::to_string(g + 1) + "," +
                             Field(StockLabel(job, group.stock)) + "," + CutLength(group.length) +
                             "," + std::to_string(group.bars) + ",";
    for (std::size_t p = 0; p < group.pieces.size(); ++p) {
      const CutPiece& piece = group.pieces[p];
      text += head + std::to_string(p + 1) + "," + Field(PartLabel(job, piece.part)) + "," +
              CutLength(piece.end - piece.start) + "," + CutLength(piece.start) + "," +
              CutLength(piece.end) + "\r\n";
    }
  }
  return text;
}

}  // namespace tresvane
