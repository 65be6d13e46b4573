#include "plan/BarLayout.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

#include "report/IsolatedName.h"

namespace tresvane {

namespace {

bool LabelFits(double label_width, double width, const BarMarks& marks) {
  return label_width + marks.label_pad <= width;
}

// A label and its width in the labels' face.
struct Label {
  QString text;
  double width = 0;
};

std::vector<Label> Measured(const QStringList& labels, const QFontMetricsF& font) {
  std::vector<Label> measured;
  for (const QString& label : labels) measured.push_back({label, font.horizontalAdvance(label)});
  return measured;
}

// The first of the labels that fits the part.
void SetLabel(BarPart& part, const std::vector<Label>& labels, const BarMarks& marks) {
  for (const Label& label : labels) {
    if (!LabelFits(label.width, part.width, marks)) continue;
    part.label = label.text;
    part.label_width = label.width;
    return;
  }
}

BarPart Part(BarPart::Kind kind, std::size_t row, std::int32_t count, double left,
             double width = 0) {
  BarPart part;
  part.kind = kind;
  part.part = row;
  part.count = count;
  part.left = left;
  part.width = width;
  return part;
}

// Every part keeps at least a sliver and every cut at least its gap, between `start` and `end`:
// each part is pushed right of the one before it, then pulled back left of the one after it and
// of the end. The long runs, with room to spare, take up the difference.
void KeepEveryPartSeen(std::vector<BarPart>& parts, double start, double end, double gap,
                       const BarMarks& marks) {
  const auto least = [&marks](const BarPart& part) {
    return part.kind == BarPart::Kind::Offcut ? marks.min_offcut : marks.min_part;
  };
  double before = start - gap;
  for (BarPart& part : parts) {
    const double left = std::max(part.left, before + gap);
    const double right = std::max(part.right(), left + least(part));
    part.left = left;
    part.width = right - left;
    before = right;
  }
  double after = end + gap;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const double right = std::min(part->right(), after - gap);
    const double left = std::max(start, std::min(part->left, right - least(*part)));
    part->left = left;
    part->width = std::max(0.0, right - left);
    after = left;
  }
}

// The part rows of the step in the order given, then those it leaves out in row order.
std::vector<std::size_t> RowsToDraw(const Job& job, const JobStep& step,
                                    const std::vector<std::size_t>& order) {
  const std::size_t rows = std::min(step.pieces.size(), job.parts.size());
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

// What a piece of the row may say, longest first: with its name where names are shown.
QStringList PieceLabels(const PartRow& row, const QString& length, const BarMarks& marks) {
  if (!marks.names || row.name.empty()) return {length};
  const QString name = QString::fromStdString(IsolatedName(row.name));
  return {name + " " + length, name, length};
}

}  // namespace

std::vector<BarPart> LayOutBar(const Job& job, const JobStep& step, double offcut, double scale,
                               const QFontMetricsF& label_font, const BarMarks& marks,
                               const std::vector<std::size_t>& order) {
  const double length = job.stock.at(static_cast<std::size_t>(step.stock)).length.ToDouble();
  const double start = job.trim.start.ToDouble() * scale;
  const double end = (length - job.trim.end.ToDouble()) * scale;
  std::vector<BarPart> parts;
  const bool sawn = job.saw_cut > 0;
  const double cut = sawn ? job.saw_cut.ToDouble() * scale : 0;
  // A cut narrower than a hair line still shows as one: the part before it gives up the rest.
  const double gap = sawn ? std::max(cut, marks.hair) : 0;
  const double shrink = gap - cut;
  double x = start;
  for (const std::size_t i : RowsToDraw(job, step, order)) {
    if (x >= end) break;
    const std::int32_t count = step.pieces[i];
    if (count <= 0) continue;
    const double piece = job.parts[i].length.ToDouble() * scale;
    const QString label = marks.length_text(job.parts[i].length.ToDouble());
    const std::vector<Label> labels = Measured(PieceLabels(job.parts[i], label, marks), label_font);
    const bool run = marks.narrow > 0
                         ? piece < marks.narrow
                         : count > 1 && !LabelFits(labels.back().width, piece - shrink, marks);
    if (!run) {
      // Each piece a box of its own, its length written in it where there is room.
      for (std::int32_t n = 0; n < count && x < end; ++n) {
        BarPart part = Part(BarPart::Kind::Piece, i, 1, x);
        const double right = std::min(x + piece, end);
        part.width = std::max(0.0, right - x - shrink);
        SetLabel(part, labels, marks);
        parts.push_back(part);
        x = right + cut;
      }
      continue;
    }
    // The run as one block; its cuts are marked where the pieces are wide enough to tell apart.
    BarPart block = Part(BarPart::Kind::Run, i, count, x);
    const double right = std::min(x + count * piece + (count - 1) * cut, end);
    block.width = std::max(0.0, right - x - shrink);
    if (marks.min_pitch > 0 && piece + cut >= marks.min_pitch) {
      block.mark_pitch = piece + cut;
      block.mark_width = sawn ? gap : marks.hair;
    }
    SetLabel(block, Measured({QString("%1 × %2").arg(count).arg(label)}, label_font), marks);
    parts.push_back(block);
    x = right + cut;
  }

  if (offcut > 0) {
    const double left = std::min(std::max(x, end - offcut * scale), end);
    BarPart rest = Part(BarPart::Kind::Offcut, 0, 0, left, end - left);
    rest.kept = job.min_offcut.ToDouble() > 0 && offcut >= job.min_offcut.ToDouble();
    const QString figure = marks.length_text(offcut);
    if (marks.offcut_label) {
      SetLabel(rest,
               Measured(rest.kept ? QStringList{"kept " + figure, "kept"} : QStringList{figure},
                        label_font),
               marks);
    }
    parts.push_back(rest);
  }
  KeepEveryPartSeen(parts, start, end, gap, marks);
  for (BarPart& part : parts) {
    if (!LabelFits(part.label_width, part.width, marks)) part.label.clear();
  }
  std::erase_if(parts, [](const BarPart& part) { return part.width <= 0; });
  if (job.trim.start > 0) parts.insert(parts.begin(), Part(BarPart::Kind::Trim, 0, 0, 0, start));
  if (job.trim.end > 0) parts.push_back(Part(BarPart::Kind::Trim, 0, 0, end, length * scale - end));
  return parts;
}

}  // namespace tresvane
