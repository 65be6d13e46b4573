// What the report window's plan view has on the screen while a new Find runs: never the plan of
// the Find before it, from the click until the new plan is drawn.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest/QTest>
#include <vector>

#include "UiTesting.h"
#include "plan/PlanDrawing.h"
#include "ui/Controls.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

namespace tresvane::testing {
namespace {

// Pixels of the plan view as the screen has them (the window's last painted picture), that are
// of a piece's colour.
int PiecePixelsOnScreen(PlanWindow& report) {
  PlanView* view = report.Plan();
  const QRect seen = view->visibleRegion().boundingRect();
  const QPoint at = view->mapTo(&report, seen.topLeft());
  const QImage shot = report.screen()
                          ->grabWindow(report.winId(), at.x(), at.y(), seen.width(), seen.height())
                          .toImage();
  int pieces = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      for (int row = 1; row <= 4; ++row) pieces += pixel == PieceColour(row).rgb();
    }
  }
  return pieces;
}

// Takes the screen's picture each time the status line is painted, as it is during the solve.
class ShotsWhileSolving : public QObject {
 public:
  ShotsWhileSolving(QWidget* status, PlanWindow& report) : report_(report) {
    status->installEventFilter(this);
  }
  std::vector<int> piece_pixels;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) piece_pixels.push_back(PiecePixelsOnScreen(report_));
    return false;
  }

 private:
  PlanWindow& report_;
};

class ReportPlanOnScreen : public MainWindowTest {};

TEST_F(ReportPlanOnScreen, TheLastPlanIsNeverSeenOnceANewFindBegins) {
  Type(txtSL(1), "6");
  Type(txtSP(1), "20");
  Type(txtL(1), "4.3");
  Type(txtN(1), "11");
  Click("cmdFind");
  Click("cmdView");
  PlanWindow* report = PlanWindow::Of(window_);
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
  ASSERT_TRUE(WaitUntil([&] { return PiecePixelsOnScreen(*report) > 0; }));

  window_.Field(txtL(1))->clear();
  Type(txtL(1), "1.65");
  {
    ShotsWhileSolving shots(window_.Field(txtLong), *report);
    Click("cmdFind");
    ASSERT_FALSE(shots.piece_pixels.empty());
    for (const int pixels : shots.piece_pixels) EXPECT_EQ(pixels, 0);
  }
  EXPECT_TRUE(report->Plan()->ShowsDrawingNote() || report->Plan()->Find() == State.LastFind);
  // Once the event loop turns, the new plan is drawn.
  EXPECT_TRUE(WaitUntil([&] { return PiecePixelsOnScreen(*report) > 0; }));
  EXPECT_EQ(report->Plan()->Find(), State.LastFind);
  EXPECT_EQ(State.LastFind->problem.cuts.front().Length, 1.65f);
}

}  // namespace
}  // namespace tresvane::testing
