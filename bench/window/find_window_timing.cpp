// Times clicks of Find Solution in the main window on the display named by DISPLAY: from the
// click to the window's final state (every change painted and sent to the display server), and
// how often the progress (the bar and Help Tip's percentage) was painted meanwhile. Prints one
// line per click and the median; scripts/time-find-window.sh runs it under Xvfb.
//
// Usage: find_window_timing [clicks]   (run in a scratch folder: the Find writes its files there)

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/Ports.h"
#include "solver/PatternEnumeration.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form2.h"

namespace {

using tresvane::Form2;

// The problem of the measurement: six standard lengths with prices, four cutting lengths.
void TypeProblem(Form2& window) {
  const char* standards[][2] = {{"6.5", "31"}, {"6", "29"},   {"5.8", "28.5"},
                                {"5", "24"},   {"4.2", "21"}, {"3.6", "18"}};
  const char* cuts[][2] = {{"2.35", "220"}, {"1.47", "240"}, {"1.05", "210"}, {"0.62", "210"}};
  for (int k = 1; k <= 6; ++k) {
    window.Field(tresvane::txtSL(k))->setText(standards[k - 1][0]);
    window.Field(tresvane::txtSP(k))->setText(standards[k - 1][1]);
  }
  for (int i = 1; i <= 4; ++i) {
    window.Field(tresvane::txtL(i))->setText(cuts[i - 1][0]);
    window.Field(tresvane::txtN(i))->setText(cuts[i - 1][1]);
  }
}

// Notes when the progress bar or Help Tip is painted.
class ProgressWatch : public QObject {
 public:
  ProgressWatch(QWidget* bar, QWidget* caption, const QElapsedTimer& clock)
      : bar_(bar), caption_(caption), clock_(clock) {
    bar->installEventFilter(this);
    caption->installEventFilter(this);
  }
  std::vector<qint64> paints_ns;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && (watched == bar_ || watched == caption_)) {
      paints_ns.push_back(clock_.nsecsElapsed());
    }
    return false;
  }

 private:
  QWidget* bar_;
  QWidget* caption_;
  const QElapsedTimer& clock_;
};

double Ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QApplication app(argc, argv);
  tresvane::PrepareApplication();
  Form2 window;
  window.Open();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "find_window_timing: the window was not shown\n");
    return 1;
  }
  TypeProblem(window);
  window.Box(tresvane::Option1)->setChecked(true);
  window.Box(tresvane::Check1)->setChecked(true);
  QTest::qWait(300);

  std::vector<double> totals;
  for (int n = 1; n <= clicks; ++n) {
    tresvane::patterns::ForgetKeptVectors();  // each click a first solve, as a fresh program's
    QTest::qWait(100);
    QElapsedTimer clock;
    ProgressWatch watch(window.Progress(), window.Button("cmdHelpTip"), clock);
    clock.start();
    QTest::mouseClick(window.Button("cmdFind"), Qt::LeftButton);
    const qint64 action_ns = clock.nsecsElapsed();
    // What is left for the event loop is painted, and the display server has drawn it all.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    const qint64 final_ns = clock.nsecsElapsed();

    qint64 longest_gap = watch.paints_ns.empty() ? final_ns : watch.paints_ns.front();
    for (std::size_t p = 1; p < watch.paints_ns.size(); ++p) {
      longest_gap = std::max(longest_gap, watch.paints_ns[p] - watch.paints_ns[p - 1]);
    }
    std::printf(
        "click %d: %8.1f ms to the final state (action %8.1f ms), progress painted %5zu times, "
        "longest wait %6.1f ms; status \"%s\"\n",
        n, Ms(final_ns), Ms(action_ns), watch.paints_ns.size(), Ms(longest_gap),
        window.Field(tresvane::txtLong)->text().toUtf8().constData());
    totals.push_back(Ms(final_ns));
  }
  std::sort(totals.begin(), totals.end());
  std::printf("window: median %.1f ms, fastest %.1f ms over %d clicks\n", totals[totals.size() / 2],
              totals.front(), clicks);
  return 0;
}
