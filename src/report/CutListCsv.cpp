#include "report/CutListCsv.h"

#include <cstdint>
#include <string_view>

namespace tresvane {

namespace {

// What a spreadsheet takes as the start of a formula in a cell it reads.
bool StartsAsFormula(const std::string& text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
}

// A text cell: numbers are written as they are, never through here.
std::string Field(const std::string& text) {
  const bool formula = StartsAsFormula(text);
  if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = formula ? "\"'" : "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Row(const std::string& head, const std::string& piece, const std::string& name,
                Length start, Length end) {
  return head + piece + "," + name + "," + ShortText(end - start) + "," + ShortText(start) + "," +
         ShortText(end) + "\r\n";
}

}  // namespace

std::string CutListCsv(const Job& job, const CutList& list) {
  std::string text = "group,stock name,stock length,bars,piece,part name,length,start,end\r\n";
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    const CutGroup& group = list.groups[g];
    const std::string head = "G" + std::to_string(g + 1) + "," +
                             Field(StockLabel(job, group.stock)) + "," + ShortText(group.length) +
                             "," + std::to_string(group.bars) + ",";
    for (std::size_t p = 0; p < group.pieces.size(); ++p) {
      const CutPiece& piece = group.pieces[p];
      text += Row(head, std::to_string(p + 1), Field(PartLabel(job, piece.part)), piece.start,
                  piece.end);
    }
    // The offcut ends where the end trim begins; the last saw cut stands before it.
    if (group.offcut > Length(0)) {
      const Length end = group.length - job.trim.end;
      text += Row(head, group.remnant ? "remnant" : "scrap", "", end - group.offcut, end);
    }
  }
  return text;
}

}  // namespace tresvane
