// Times the report window's cutting plan on the display named by DISPLAY, for a plan of thousands
// of pieces a bar (4 x 99999 pieces of 14.77 to 14.8 on bars near 99999.9, saw cut 0.3): from
// " Done !." in the status line to the new plan painted and sent to the display server after a
// Find, and from a resize of the window to its plan painted again. Prints one line per try and
// the medians; passes or fails nothing.
//
// Usage: report_window_timing [tries]   (run in a scratch folder: the Find writes its files there)

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/State.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form2.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

namespace {

using tresvane::Form2;

void TypeProblem(Form2& window) {
  const char* standards[][2] = {{"99999.9", "100"}, {"99999.8", "99"}, {"99999.7", "98"}};
  const char* cuts[] = {"14.8", "14.79", "14.78", "14.77"};
  for (int k = 1; k <= 3; ++k) {
    window.Field(tresvane::txtSL(k))->setText(standards[k - 1][0]);
    window.Field(tresvane::txtSP(k))->setText(standards[k - 1][1]);
  }
  for (int i = 1; i <= 4; ++i) {
    window.Field(tresvane::txtL(i))->setText(cuts[i - 1]);
    window.Field(tresvane::txtN(i))->setText("99999");
  }
}

// Notes when the status line shows " Done !." and when the plan view last painted a plan.
class Watch : public QObject {
 public:
  Watch(QLineEdit* status, tresvane::PlanView* plan, const QElapsedTimer& clock)
      : status_(status), plan_(plan), clock_(clock) {
    status->installEventFilter(this);
    plan->installEventFilter(this);
  }
  qint64 done_ns = -1;
  qint64 plan_ns = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (watched == status_ && done_ns < 0 && status_->text() == " Done !.") {
      done_ns = clock_.nsecsElapsed();
    }
    if (watched == plan_ && plan_->Find()) plan_ns = clock_.nsecsElapsed();
    return false;
  }

 private:
  QLineEdit* status_;
  tresvane::PlanView* plan_;
  const QElapsedTimer& clock_;
};

double Ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

// The event loop turns until the plan view has painted a plan after `since` (an update waits for
// the window's next frame), then the display server has drawn it all.
void Settle(const Watch& watch, qint64 since, const QElapsedTimer& clock) {
  while (watch.plan_ns < since && clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  QGuiApplication::sync();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int tries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QApplication app(argc, argv);
  tresvane::PrepareApplication();
  Form2 window;
  window.Open();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "report_window_timing: the window was not shown\n");
    return 1;
  }
  tresvane::State.SawCut = 0.3f;
  TypeProblem(window);
  window.Box(tresvane::Option1)->setChecked(true);
  QTest::mouseClick(window.Button("cmdFind"), Qt::LeftButton);
  QTest::mouseClick(window.Button("cmdView"), Qt::LeftButton);
  tresvane::PlanWindow* report = tresvane::PlanWindow::Of(window);
  if (report == nullptr || !QTest::qWaitForWindowExposed(report)) {
    std::fprintf(stderr, "report_window_timing: the report window was not shown\n");
    return 1;
  }
  QTest::qWait(300);

  std::vector<double> after_done, after_resize;
  for (int n = 1; n <= tries; ++n) {
    QElapsedTimer clock;
    Watch watch(window.Field(tresvane::txtLong), report->Plan(), clock);
    clock.start();
    QTest::mouseClick(window.Button("cmdFind"), Qt::LeftButton);
    Settle(watch, watch.done_ns, clock);
    const qint64 final_ns = clock.nsecsElapsed();
    after_done.push_back(Ms(final_ns - watch.done_ns));

    QTest::qWait(100);
    const qint64 resized_ns = clock.nsecsElapsed();
    report->resize(report->width() + (n % 2 == 0 ? 40 : -40), report->height());
    Settle(watch, resized_ns, clock);
    after_resize.push_back(Ms(clock.nsecsElapsed() - resized_ns));
    std::printf(
        "try %d: the Find %7.1f ms, \" Done !.\" to its plan on the display %6.1f ms; a resize "
        "to its plan on the display %6.1f ms\n",
        n, Ms(watch.done_ns), after_done.back(), after_resize.back());
  }
  std::printf("report window: median %.1f ms from \" Done !.\" to the plan, %.1f ms a resize\n",
              Median(after_done), Median(after_resize));
  return 0;
}
