#pragma once

// The plan of a job as a picture, for paper: a heading with the job's settings and whether the
// plan is proven best; for each stock row used, its steps, each the number of bars and one bar
// drawn to scale with its trims, pieces, saw cuts and offcut; then the totals and any pieces left
// uncut. Up to KeyedParts part rows, each has a colour of its own and a key names them; beyond
// that colour no longer tells them apart, so each piece is labelled with its name or length and
// every step lists its pieces in words. It is laid out as a column of blocks for a width on a
// paint device, so pages break between blocks and never inside one.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

inline constexpr int KeyedParts = 8;

// The fill of part row i (0-based) in a job of up to KeyedParts rows: light enough for black
// labels, of hues that stay apart for colour-blind readers.
QColor JobPartColour(std::size_t row);

// One piece, a run of equal pieces too narrow to draw one by one, a trim or the offcut, as it
// stands on a bar drawn to scale.
struct JobBarPart {
  enum class Kind { Trim, Piece, Run, Offcut };
  Kind kind = Kind::Piece;
  std::size_t part = 0;    // part row of a piece or a run
  std::int32_t count = 1;  // pieces in a run
  double left = 0;         // device pixels from the bar's left end
  double width = 0;
  QString label;      // written in it; empty where it has no room
  bool kept = false;  // an offcut long enough to keep as a remnant
};

// Whether the heading says if the plan is proven best: on paper it does; a window that shows its
// verdict above the drawing says it once there.
enum class PlanHeading { WithVerdict, WithoutVerdict };

class JobPlanDrawing {
 public:
  JobPlanDrawing(const Job& job, const JobPlan& plan, const QPaintDevice& device, double width,
                 PlanHeading heading = PlanHeading::WithVerdict);

  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  double BlockHeight(int b) const { return blocks_[static_cast<std::size_t>(b)].height; }
  bool KeepWithNext(int b) const { return blocks_[static_cast<std::size_t>(b)].keep_with_next; }
  double Spacing() const { return Pt(6); }
  // The heading of the stock row a step block belongs to, which a page that starts with the
  // step repeats; -1 for other blocks.
  int HeadingOf(int b) const;

  void PaintBlock(QPainter& painter, int b, QPointF top_left) const;
  // The heading's lines: the job's name, its settings and, with PlanHeading::WithVerdict, the
  // verdict.
  QStringList TitleLines() const;

  // A block of lines (the totals, the pieces left uncut) may go on over a page between its lines:
  // how many it has, each of TextLineHeight; 0 for a block that stays whole.
  int LineCount(int b) const;
  double TextLineHeight() const;
  void PaintBlockLines(QPainter& painter, int b, int first, int count, QPointF top_left) const;

  // One bar of step s, left to right.
  const std::vector<JobBarPart>& Bar(std::size_t s) const { return bars_[s]; }
  bool Keyed() const { return job_.parts.size() <= static_cast<std::size_t>(KeyedParts); }

 private:
  enum class Kind { Title, Group, Step, Key, Totals, Uncut };
  struct Block {
    Kind kind;
    std::size_t index = 0;  // stock row of a group, step of a step
    double height = 0;
    bool keep_with_next = false;
  };

  double Pt(double points) const { return points * dpi_ / 72.0; }
  double Line(const QFont& font) const;
  double BarHeight() const { return Pt(20); }

  void Layout();
  std::vector<JobBarPart> LayOutBar(std::size_t s) const;
  QString StepCaption(std::size_t s) const;
  QString PieceLabel(std::size_t part, double width) const;
  QStringList TotalsLines() const;
  QStringList UncutLines() const;

  void PaintTitle(QPainter& painter, QPointF at) const;
  void PaintGroup(QPainter& painter, std::size_t row, QPointF at) const;
  void PaintStep(QPainter& painter, std::size_t s, QPointF at) const;
  void PaintKey(QPainter& painter, QPointF at) const;
  void PaintLines(QPainter& painter, const QStringList& lines, QPointF at) const;
  QStringList LinesOf(int b) const;

  Job job_;
  JobPlan plan_;
  PlanHeading heading_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  double count_width_ = 0;
  double scale_ = 0;  // device pixels per unit of length
  std::vector<Block> blocks_;
  std::vector<std::vector<JobBarPart>> bars_;
  std::vector<std::vector<std::size_t>>
      cut_rows_;  // each step's part rows as the cut list cuts them
};

}  // namespace tresvane
