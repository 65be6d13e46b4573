#pragma once

// The plan of a job as a picture, for the window, the printer and the PDF alike: a heading; for
// each stock row used, its steps, each the number of bars and one bar drawn to scale with its
// trims, pieces, saw cuts and offcut; then a key of the pieces and blocks of text (the totals, a
// note). What it says beyond the job's figures, and in which of two styles, is its PlanLook: the
// main window's schedule and a job's plan for the workshop are two looks of this one drawing. It
// is laid out as a column of blocks for a width on a paint device, so pages can break between
// blocks and never inside one.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/PlanAsJob.h"
#include "plan/BarLayout.h"

class QPainter;
class QPaintDevice;

namespace tresvane {

// The fill of cutting row i (1-based; rows after the fourth repeat the colours) in the main
// window's schedule. Four colours of well-spaced lightness from a palette that colour-blind
// readers tell apart, so they also stay apart in grey print.
QColor PieceColour(int row);

// In a job's plan up to KeyedParts part rows each have a colour of their own and a key names
// them; beyond that colour no longer tells them apart, so each piece is labelled with its name or
// length and every step lists its pieces in words.
inline constexpr int KeyedParts = 8;

// The fill of part row i (0-based) in a job of up to KeyedParts rows: light enough for black
// labels, of hues that stay apart for colour-blind readers.
QColor JobPartColour(std::size_t row);

// Lengths and figures as the main window's drawing writes them: "4.3", "0.05", "220.00".
QString LengthText(float x);
QString LengthText(double x);
QString MoneyText(double x);

// The faces of the drawing: scalable ones, so a PDF holds their text.
QFont PlanFont(double points, bool bold = false);
QFont ReportFont(double points);

// A row of a block of text: a label in bold, then its text; the texts of the rows that have a
// label stand in one column.
struct TextRow {
  QString label;
  QString text;
};

// A block of text after the key. A wrapped one is one text, broken between words (within a word
// when one is too long) to the width.
struct TextBlock {
  std::vector<TextRow> rows;
  bool wrap = false;
};

struct PlanLook {
  enum class Style {
    // The main window's schedule: four colours by cutting row; a run of pieces too narrow for
    // their length to be written in them one block, marked at each cut; every cut and part seen
    // however small; a hand-drawn hatch on the offcut; each step's caption on one line under its
    // bar; a rule under each standard length's heading; a key of every length and the offcut.
    Schedule,
    // A job's plan for the workshop: a colour of its own to each of up to KeyedParts part rows and
    // names in the pieces beyond; trims; kept offcuts; each step's caption wrapped above its bar.
    // On pages a stock row's heading comes again above its steps, the blocks of text go on over
    // a page between their rows, and the last step goes with the key and the totals.
    Workshop
  };
  Style style = Style::Workshop;
  QStringList title;             // the heading's lines, the first in large type
  std::vector<int> stock_order;  // the stock rows' groups in this order; empty: in row order
  std::vector<double> offcuts;   // what a bar of each step leaves; empty: as OffcutOfStep
  std::vector<TextBlock> text;   // after the key
  // The material of an order the plan is of, which the heading names and the cut list on every
  // group; empty for a plain job.
  std::string material;
};

// Whether a job's heading says if the plan is proven best: on paper it does; a window that shows
// its verdict above the drawing says it once there.
enum class PlanHeading { WithVerdict, WithoutVerdict };

// The look of a job's plan: its name, settings and (WithVerdict) verdict, the totals with the
// remnants to keep, and the pieces left uncut. The plan of a material of an order is headed by
// the material's name, the job's (the order's) name beside its settings.
PlanLook WorkshopLook(const Job& job, const JobPlan& plan,
                      PlanHeading heading = PlanHeading::WithVerdict,
                      const std::string& material = {});
// The look of the main window's plan, in its words.
PlanLook ScheduleLook(const PlanWords& words);

// A plan to draw: the job, its plan and how it looks.
struct PlanToDraw {
  Job job;
  JobPlan plan;
  PlanLook look;
};

// The main window's plan of the problem as the job's plan it is drawn as, under the heading
// `title` ("Cutting plan", or BestPossibleTitle).
PlanToDraw ScheduleToDraw(const Problem& problem, const Plan& plan, const std::string& title);

class PlanDrawing {
 public:
  // Laid out for `width` device pixels of the device (a widget, a printer or a PDF writer).
  PlanDrawing(const Job& job, const JobPlan& plan, PlanLook look, const QPaintDevice& device,
              double width);
  PlanDrawing(const PlanToDraw& plan, const QPaintDevice& device, double width)
      : PlanDrawing(plan.job, plan.plan, plan.look, device, width) {}

  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  double BlockHeight(int b) const { return blocks_[static_cast<std::size_t>(b)].height; }
  // A heading stays on the page of what it heads.
  bool KeepWithNext(int b) const { return blocks_[static_cast<std::size_t>(b)].keep_with_next; }
  // Space between one block and the next.
  double Spacing() const { return Pt(6); }
  // Every block stacked with its spacing.
  double Height() const;
  // The heading of the stock row a step block belongs to, which a page that starts with the step
  // repeats in the workshop's look; -1 for other blocks and in the schedule's.
  int HeadingOf(int b) const;

  void PaintBlock(QPainter& painter, int b, QPointF top_left) const;
  void Paint(QPainter& painter, QPointF top_left) const;
  // Only the blocks that reach into `exposed` (in the painter's coordinates), as a window that
  // scrolls asks for a strip.
  void Paint(QPainter& painter, QPointF top_left, const QRectF& exposed) const;

  // A block of text that may go on over a page between its rows (in the workshop's look): how
  // many it has, each of TextLineHeight; 0 for a block that stays whole.
  int LineCount(int b) const;
  double TextLineHeight() const;
  void PaintBlockLines(QPainter& painter, int b, int first, int count, QPointF top_left) const;

  // The parts of one bar of step s of the plan, left to right from the bar's left end.
  const std::vector<BarPart>& Bar(std::size_t s) const { return bars_[s]; }
  const PlanLook& Look() const { return look_; }
  // Whether each part row has a colour of its own that the key names (the workshop's look).
  bool Keyed() const { return job_.parts.size() <= static_cast<std::size_t>(KeyedParts); }

 private:
  enum class Kind { Title, Group, Step, Key, Text };
  struct Block {
    Kind kind;
    std::size_t index = 0;  // stock row of a group, step of a step, text block of a text
    double height = 0;
    bool keep_with_next = false;
  };

  bool Schedule() const { return look_.style == PlanLook::Style::Schedule; }
  double Pt(double points) const { return points * dpi_ / 72.0; }
  double Line(const QFont& font) const;
  double BarHeight() const;
  QFont LabelFont() const;
  QString Length(double x) const;
  double Offcut(std::size_t s) const;
  std::vector<int> StockOrder() const;

  void Layout();
  void LayOutSteps();
  QString GroupHeading(std::size_t row) const;
  QString StepCaption(std::size_t s) const;
  double StepHeight(std::size_t s) const;
  std::vector<QString> KeyTexts() const;
  std::vector<QPointF> KeyPlaces(double* height) const;
  std::vector<TextRow> RowsOf(const TextBlock& block) const;

  // Saves the painter's state, which the block restores.
  void Prepare(QPainter& painter) const;
  void PaintTitle(QPainter& painter, QPointF at) const;
  void PaintGroup(QPainter& painter, std::size_t row, QPointF at) const;
  void PaintStep(QPainter& painter, std::size_t s, QPointF at) const;
  void PaintBar(QPainter& painter, std::size_t s, QRectF bar, double right_edge) const;
  QColor PieceFill(const BarPart& part, std::size_t nth) const;
  void PaintMarks(QPainter& painter, const BarPart& part, QRectF box) const;
  void PaintHatch(QPainter& painter, QRectF box) const;
  void PaintOffcut(QPainter& painter, double offcut, QRectF box, double right_edge) const;
  void PaintKey(QPainter& painter, QPointF at) const;
  void PaintRows(QPainter& painter, const std::vector<TextRow>& rows, QPointF at) const;

  Job job_;
  JobPlan plan_;
  PlanLook look_;
  const QPaintDevice& device_;
  double dpi_;
  double width_;
  double scale_ = 0;  // device pixels per unit of length
  double count_width_ = 0;
  std::vector<Block> blocks_;
  std::vector<std::vector<TextRow>> text_;          // each text block's rows, wrapped to the width
  std::vector<std::vector<BarPart>> bars_;          // one bar of each step
  std::vector<std::vector<std::size_t>> cut_rows_;  // each step's part rows as the cut list cuts
};

}  // namespace tresvane
