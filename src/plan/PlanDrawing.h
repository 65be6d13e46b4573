#pragma once

// The cutting plan of a solved problem as a picture: for each standard length bought, its steps,
// each the number of bars and one bar drawn to scale; then a key of the piece colours and the
// totals. One drawing serves the window, the printer and the PDF: it is laid out for a width on a
// paint device, as a column of blocks, so pages can break between blocks and never inside one.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

#include "model/Plan.h"
#include "plan/BarLayout.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

// The fill of cutting row i (1-based; rows after the fourth repeat the colours). Four colours of
// well-spaced lightness from a palette that colour-blind readers tell apart, so they also stay
// apart in grey print.
QColor PieceColour(int row);

// Lengths and figures as the drawing writes them: "4.3", "0.05", "220.00".
QString LengthText(float x);
QString LengthText(double x);
QString MoneyText(double x);

// The faces of the drawing: scalable ones, so a PDF holds their text.
QFont PlanFont(double points, bool bold = false);
QFont ReportFont(double points);

// The heading of the best possible schedule's drawing; that drawing names no method A or B.
inline constexpr const char* BestPossibleTitle = "Best possible schedule";

class PlanDrawing {
 public:
  // Laid out for `width` device pixels of the device (a widget, a printer or a PDF writer), under
  // the given heading.
  PlanDrawing(const Problem& problem, const Plan& plan, const QPaintDevice& device, double width,
              QString title = "Cutting plan");

  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  double BlockHeight(int b) const { return blocks_[static_cast<std::size_t>(b)].height; }
  // A heading stays on the page of what it heads.
  bool KeepWithNext(int b) const { return blocks_[static_cast<std::size_t>(b)].keep_with_next; }
  // Space between one block and the next.
  double Spacing() const { return spacing_; }
  // Every block stacked with its spacing.
  double Height() const;

  void PaintBlock(QPainter& painter, int b, QPointF top_left) const;
  void Paint(QPainter& painter, QPointF top_left) const;
  // Only the blocks that reach into `exposed` (in the painter's coordinates), as a window that
  // scrolls asks for a strip.
  void Paint(QPainter& painter, QPointF top_left, const QRectF& exposed) const;

  // The parts of one bar of step s of the plan, left to right from the bar's left end.
  const std::vector<BarPart>& Bar(std::size_t s) const { return bars_[s]; }

  // The heading's second line: the method (only what it minimises for the best possible
  // schedule), and the saw cut when there is one.
  QString Subtitle() const;

 private:
  enum class Kind { Title, Group, Step, Key, Totals, Reference };
  struct Block {
    Kind kind;
    std::size_t index = 0;  // group, or step of Plan::steps
    double height = 0;
    bool keep_with_next = false;
  };

  double Pt(double points) const { return points * dpi_ / 72.0; }
  double LineHeight(const QFont& font) const;
  double BarLeft() const { return count_width_; }
  double BarHeight() const;

  void Layout();
  std::vector<std::vector<std::size_t>> CutRowsInCutOrder() const;
  void PaintTitle(QPainter& painter, QPointF at) const;
  void PaintGroup(QPainter& painter, std::size_t group, QPointF at) const;
  void PaintStep(QPainter& painter, std::size_t s, QPointF at) const;
  void PaintBar(QPainter& painter, std::size_t s, QRectF bar, double right_edge) const;
  void PaintPieces(QPainter& painter, const BarPart& part, QRectF box) const;
  void PaintHatch(QPainter& painter, QRectF box) const;
  void PaintOffcut(QPainter& painter, double offcut, QRectF box, double right_edge) const;
  void PaintKey(QPainter& painter, QPointF at) const;
  void PaintTotals(QPainter& painter, QPointF at) const;
  void PaintReference(QPainter& painter, QPointF at) const;

  QString StepCaption(const PlanStep& step) const;
  QString GroupHeading(const PlanGroup& group) const;
  std::vector<std::pair<QString, QString>> TotalsRows() const;
  // The key's entries laid out in rows that fit the width: (row, x) of each entry.
  std::vector<QPointF> KeyPlaces(double* height) const;
  QStringList ReferenceLines() const;

  Problem problem_;
  Plan plan_;
  QString title_;
  std::vector<PlanGroup> groups_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  double scale_ = 0;  // device pixels per unit of length
  double count_width_ = 0;
  double spacing_ = 0;
  std::vector<Block> blocks_;
  std::vector<std::vector<BarPart>> bars_;  // one bar of each step, by its index in Plan::steps
};

}  // namespace tresvane
