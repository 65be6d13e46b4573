#include "plan/BarLayout.h"

#include <QFontMetricsF>
#include <algorithm>

#include "plan/PlanDrawing.h"

namespace tresvane {

namespace {

bool LabelFits(double label_width, double width, const BarMarks& marks) {
  return label_width + marks.label_pad <= width;
}

void SetLabel(BarPart& part, const QString& label, double label_width, const BarMarks& marks) {
  if (!LabelFits(label_width, part.width, marks)) return;
  part.label = label;
  part.label_width = label_width;
}

BarPart Part(BarPart::Kind kind, int row, std::int32_t count, double left, double width = 0) {
  BarPart part;
  part.kind = kind;
  part.row = row;
  part.count = count;
  part.left = left;
  part.width = width;
  return part;
}

// Every part keeps at least a sliver and every cut at least its gap: each part is pushed right
// of the one before it, then pulled back left of the one after it and of the bar's end. The long
// runs, with room to spare, take up the difference.
void KeepEveryPartSeen(std::vector<BarPart>& parts, double width, double gap,
                       const BarMarks& marks) {
  const auto least = [&marks](const BarPart& part) {
    return part.kind == BarPart::Kind::Offcut ? marks.min_offcut : marks.min_part;
  };
  double before = -gap;
  for (BarPart& part : parts) {
    const double left = std::max(part.left, before + gap);
    const double right = std::max(part.right(), left + least(part));
    part.left = left;
    part.width = right - left;
    before = right;
  }
  double after = width + gap;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const double right = std::min(part->right(), after - gap);
    const double left = std::max(0.0, std::min(part->left, right - least(*part)));
    part->left = left;
    part->width = std::max(0.0, right - left);
    after = left;
  }
}

// The cutting rows of the step in the order given, then those it leaves out in row order.
std::vector<std::size_t> RowsToDraw(const Problem& problem, const PlanStep& step,
                                    const std::vector<std::size_t>& order) {
  const std::size_t rows = std::min(step.pieces.size(), problem.cuts.size());
  std::vector<std::size_t> drawn;
  std::vector<bool> listed(rows, false);
  for (const std::size_t i : order) {
    if (i >= rows || listed[i]) continue;
    listed[i] = true;
    drawn.push_back(i);
  }
  for (std::size_t i = 0; i < rows; ++i) {
    if (!listed[i]) drawn.push_back(i);
  }
  return drawn;
}

}  // namespace

std::vector<BarPart> LayOutBar(const Problem& problem, const PlanStep& step, double width,
                               double scale, const QFontMetricsF& label_font, const BarMarks& marks,
                               const std::vector<std::size_t>& order) {
  std::vector<BarPart> parts;
  const bool sawn = problem.saw_cut > 0;
  const double cut = sawn ? problem.saw_cut * scale : 0;
  // A cut narrower than a hair line still shows as one: the part before it gives up the rest.
  const double gap = sawn ? std::max(cut, marks.hair) : 0;
  const double shrink = gap - cut;
  double x = 0;
  for (const std::size_t i : RowsToDraw(problem, step, order)) {
    if (x >= width) break;
    const std::int32_t count = step.pieces[i];
    if (count <= 0) continue;
    const int row = static_cast<int>(i) + 1;
    const float length = problem.cuts[i].Length;
    const double piece = length * scale;
    const QString label = LengthText(length);
    const double label_width = label_font.horizontalAdvance(label);
    if (count == 1 || LabelFits(label_width, piece - shrink, marks)) {
      // Each piece a box of its own, its length written in it where there is room.
      for (std::int32_t n = 0; n < count && x < width; ++n) {
        BarPart part = Part(BarPart::Kind::Piece, row, 1, x);
        const double right = std::min(x + piece, width);
        part.width = std::max(0.0, right - x - shrink);
        SetLabel(part, label, label_width, marks);
        parts.push_back(part);
        x = right + cut;
      }
      continue;
    }
    // The run as one block; its cuts are marked where the pieces are wide enough to tell apart.
    BarPart run = Part(BarPart::Kind::Run, row, count, x);
    const double right = std::min(x + count * piece + (count - 1) * cut, width);
    run.width = std::max(0.0, right - x - shrink);
    if (piece + cut >= marks.min_pitch) {
      run.mark_pitch = piece + cut;
      run.mark_width = sawn ? gap : marks.hair;
    }
    const QString run_label = QString("%1 × %2").arg(count).arg(label);
    SetLabel(run, run_label, label_font.horizontalAdvance(run_label), marks);
    parts.push_back(run);
    x = right + cut;
  }

  const double offcut = OffcutAfterCuts(problem, step);
  if (offcut > 0) {
    const double left = std::min(std::max(x, width - offcut * scale), width);
    parts.push_back(Part(BarPart::Kind::Offcut, 0, 0, left, width - left));
  }
  KeepEveryPartSeen(parts, width, gap, marks);
  for (BarPart& part : parts) {
    if (!LabelFits(part.label_width, part.width, marks)) part.label.clear();
  }
  std::erase_if(parts, [](const BarPart& part) { return part.width <= 0; });
  return parts;
}

}  // namespace tresvane
