#pragma once

// The cut list on paper or on screen: a heading with the figures of the whole list and how to
// work it, then a block per group of bars in working order: the stock and the bars, the cuts,
// a table of one bar from its start (the trim, each piece with its length, where it starts and
// ends and where the cut after it falls, then the offcut) and a box to tick for each bar. Laid
// out as a column of blocks for a width on a paint device, so pages break between blocks.

#include <QFont>
#include <QPointF>
#include <QString>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "report/CutList.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

// The cut list of a material of an order names the material in its heading and on every group,
// so that bars of two materials never pass for one another at the saw.
class CutListDrawing {
 public:
  CutListDrawing(const Job& job, const JobPlan& plan, const QPaintDevice& device, double width,
                 const std::string& material = {});
  // The cut list of the job worked out already (CutListOf), for a view that draws it often.
  CutListDrawing(const Job& job, CutList list, const QPaintDevice& device, double width,
                 const std::string& material = {});

  int BlockCount() const { return static_cast<int>(heights_.size()); }
  double BlockHeight(int b) const { return heights_[static_cast<std::size_t>(b)]; }
  double Spacing() const { return Pt(10); }
  double TotalHeight() const;
  void PaintBlock(QPainter& painter, int b, QPointF top_left) const;
  const CutList& List() const { return list_; }

  // A group's block may go on over pages between the rows of its table (the trim's and each
  // piece's): how many it has (0 for the heading), the height of `count` rows from `first` with
  // the group's title and the table's header above them and, for the last rows, the offcut and
  // the boxes below, and those rows painted so, the title marked "(continued)" after the first.
  int TableRows(int b) const;
  double PartHeight(int b, int first, int count) const;
  void PaintBlockLines(QPainter& painter, int b, int first, int count, QPointF top_left) const;

 private:
  double Pt(double points) const { return points * dpi_ / 72.0; }
  double Line(const QFont& font) const;
  QStringList HeadingLines() const;
  QString HowTo() const;
  double HowToHeight() const;
  QString GroupTitle(std::size_t g) const;
  int BoxesPerLine() const;
  double GroupHeight(std::size_t g) const;
  void PaintHeading(QPainter& painter, QPointF at) const;
  void PaintGroup(QPainter& painter, std::size_t g, QPointF at) const;

  Job job_;
  CutList list_;
  std::string material_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  std::vector<double> heights_;  // the heading's, then each group's
};

// The blocks of the drawing on pages of the given height, each with its height on its page: a
// block that does not fit what is left starts a new page; a group too long for a page of its
// own, or one that would leave the heading alone on its page, goes on over pages between rows.
struct PlacedBlock {
  int block = 0;
  double y = 0;
  // Of a block of lines that goes on over a page: its first line here and how many; -1 for all.
  int first_line = 0;
  int lines = -1;
};
std::vector<std::vector<PlacedBlock>> CutListPages(const CutListDrawing& drawing, double height);

}  // namespace tresvane
