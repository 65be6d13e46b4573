/*
 * Shows one plan's cut list in a scroll area and prints its labels. SetPlan stores the job,
 * material and plan with the list worked out from them, and Clear swaps them for a message. Both
 * then have the inner picture measured and painted again. The picture keeps no copy: it reads the
 * view's fields at each measuring and painting, and whether plan_ is set decides between drawing
 * and message. Printing uses the same fields, unless a whole order was stored, whose labels are
 * then printed instead.
 */
#include "ui/CutListView.h"

#include <QInputDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <ctime>

#include "model/Conversions.h"
#include "plan/CutListDrawing.h"
#include "plan/LabelPages.h"
#include "plan/PlanDrawing.h"
#include "report/LabelTexts.h"
#include "ui/PaperLook.h"
#include "ui/PrintFileSuggestion.h"

namespace tresvane {

namespace {

// The widget's own clock: a cutting list window holds one with no main window, and so no ports.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatClock(local, "dd-mmm-yyyy");
}

constexpr int Margin = 12;

}  // namespace

// The drawing laid out for the widget's width, as tall as it needs.
class CutListView::Picture : public QWidget {
 public:
  Picture(QWidget* parent, const CutListView& view) : QWidget(parent), view_(view) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the column layout would not ask heightForWidth, and the picture would keep
    // the height of its size hint at every width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    if (!view_.plan_) return 4 * Margin;
    const CutListDrawing drawing(view_.job_, view_.list_, *this, Inner(width), view_.material_);
    // The cast drops a fraction of a pixel, which the lower margin absorbs: a drawing 500.7 high
    // gives 500 + 24 = 524.
    return static_cast<int>(drawing.TotalHeight()) + 2 * Margin;
  }
  QSize sizeHint() const override { return {600, heightForWidth(600)}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!view_.plan_) {
      painter.setFont(PlanFont(11));
      painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, view_.message_);
      return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Built with the same Inner width as in heightForWidth, so the blocks painted add up to the
    // height the layout reserved.
    const CutListDrawing drawing(view_.job_, view_.list_, *this, Inner(width()), view_.material_);
    double y = Margin;
    for (int b = 0; b < drawing.BlockCount(); ++b) {
      drawing.PaintBlock(painter, b, QPointF(Margin, y));
      y += drawing.BlockHeight(b) + drawing.Spacing();
    }
  }

 private:
  // The floor takes over below a width of 124: 600 leaves 576 for the drawing, while 110 would
  // leave 86 and gets 100.
  static double Inner(int width) { return std::max(100, width - 2 * Margin); }
  const CutListView& view_;
};

CutListView::CutListView(QWidget* parent) : QScrollArea(parent) {
  setObjectName("CutListView");
  setWidgetResizable(true);
  auto* page = new QWidget(this);
  LookLikePaper(*page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  picture_ = new Picture(page, *this);
  column->addWidget(picture_);
  column->addStretch(1);
  setWidget(page);
  // Comes last because Clear already uses picture_.
  Clear("");
}

CutListView::~CutListView() = default;

void CutListView::SetPlan(const Job& job, const JobPlan& plan, const std::string& material) {
  message_.clear();
  // After Clear plan_ is empty, so the next plan is always taken, even the same one as before.
  if (plan_ && *plan_ == plan && job_ == job && material_ == material) return;
  job_ = job;
  material_ = material;
  plan_ = plan;
  list_ = CutListOf(job, plan);
  // The new list may need another height, which the layout must ask for; update repaints even when
  // the height stays the same.
  picture_->updateGeometry();
  picture_->update();
}

void CutListView::LabelWholeOrder(const Order& order, const OrderPlan& plan) {
  order_.emplace(order, plan);
}

void CutListView::Clear(const QString& message) {
  plan_.reset();
  order_.reset();
  job_ = Job{};
  material_.clear();
  list_ = CutList{};
  message_ = message;
  picture_->updateGeometry();
  picture_->update();
}

// An order alone prints nothing: plan_ must be set too, although the order's labels then come from
// order_.
int CutListView::PrintLabelsTo(QPrinter& printer, LabelLayout layout) const {
  if (!plan_) return 0;
  printer.setFullPage(true);
  printer.setPageLayout(LabelPageLayout(layout));
  // The title of a PDF the printer writes.
  if (order_) {
    printer.setDocName(LabelsTitle(order_->first.name));
    return PaintLabels(printer, OrderLabelTexts(order_->first, order_->second, Today()), layout);
  }
  printer.setDocName(LabelsTitle(job_.name));
  return PaintLabels(printer, LabelTextsOf(job_, list_, Today(), material_), layout);
}

CutListView::Labels CutListView::AskAndPrintLabels(LabelLayout& paper, QString& file) {
  const QStringList papers = {"A4 sheets, 3 × 8 labels of 70 × 37 mm",
                              "US Letter sheets, 3 × 10 labels of 2⅝ × 1 in",
                              "A roll 62 mm wide, one label of 62 × 40 mm a page"};
  // In the order of the texts in papers, since the index of the chosen text picks the layout.
  const LabelLayout layouts[] = {LabelLayout::A4_3x8, LabelLayout::Letter_3x10,
                                 LabelLayout::Roll62};
  int current = 0;
  for (int i = 0; i < 3; ++i) {
    if (layouts[i] == paper) current = i;
  }
  bool chosen = false;
  const QString answer = QInputDialog::getItem(this, "Print labels", "Labels to print on:", papers,
                                               current, false, &chosen);
  if (!chosen) return Labels::Cancelled;
  // Stored before the printer dialog, so the choice is kept even if that dialog is cancelled. A
  // text not found gives -1, which becomes the first layout.
  paper = layouts[std::max<qsizetype>(0, papers.indexOf(answer))];
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageLayout(LabelPageLayout(paper));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Print the labels");
  SuggestPrintFile(dialog, labels_file_);
  if (dialog.exec() != QDialog::Accepted) return Labels::Cancelled;
  // PrintLabelsTo sets the layout again after the dialog, so the paper chosen in the list
  // prevails.
  if (PrintLabelsTo(printer, paper) == 0 || printer.printerState() == QPrinter::Error) {
    return Labels::Failed;
  }
  file = printer.outputFileName();
  return Labels::Printed;
}

}  // namespace tresvane
