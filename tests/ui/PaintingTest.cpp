// What a Find shows while it holds the user-interface thread, on the real widgets: the status line
// painted in every state the logic asks to show, the other controls at most once a display frame,
// and every control painted in its final state when the action ends.

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <map>

#include "UiTesting.h"
#include "solver/FindCommand.h"
#include "ui/Controls.h"
#include "ui/FramePainter.h"
#include "ui/QtPorts.h"

namespace tresvane::testing {
namespace {

Rgb ToRgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// What a control showed when it was painted: its text (or value) and colours.
struct Shown {
  std::string text;
  Rgb back, fore;
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "'" << s.text << "' on " << int(s.back.r) << "," << int(s.back.g) << ","
             << int(s.back.b) << " in " << int(s.fore.r) << "," << int(s.fore.g) << ","
             << int(s.fore.b);
}

Shown ShownBy(QWidget* widget) {
  if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    return {field->text().toStdString(), ToRgb(field->palette().color(QPalette::Base)),
            ToRgb(field->palette().color(QPalette::Text))};
  }
  if (auto* button = qobject_cast<QPushButton*>(widget))
    return {button->text().toStdString(), {}, {}};
  if (auto* bar = qobject_cast<QProgressBar*>(widget))
    return {std::to_string(bar->value()), {}, {}};
  if (auto* line = qobject_cast<BarLine*>(widget)) {
    return {std::to_string(line->X1()) + ".." + std::to_string(line->X2()), {}, {}};
  }
  return {};
}

// Notes what each watched control showed at each of its paintings.
class PaintRecorder : public QObject {
 public:
  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  std::map<QObject*, std::vector<Shown>> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted[watched].push_back(ShownBy(static_cast<QWidget*>(watched)));
    }
    return false;
  }
};

// The recording fake window, which also notes the status line's state at each repaint request.
class StatusSnapshots : public FakeWindow {
 public:
  void Repaint(Control control) override {
    if (control == txtLong) {
      const ControlRecord& r = Get(txtLong);
      asked.push_back({r.text, r.back_colour, r.text_colour});
    }
    FakeWindow::Repaint(control);
  }
  std::vector<Shown> asked;
};

struct Row {
  const char* length;
  const char* second;
};

// Three standard lengths without prices under Method B: the search finds a better order.
const std::vector<Row> kStandards = {{"10", ""}, {"5", ""}, {"8", ""}};
const std::vector<Row> kCuts = {{"2", "5"}, {"1.5", "8"}, {"4.3", "7"}};

class FindPainting : public MainWindowTest {
 protected:
  void TypeProblem() {
    for (std::size_t k = 0; k < kStandards.size(); ++k) {
      Type(txtSL(int(k) + 1), kStandards[k].length);
      Type(txtSP(int(k) + 1), kStandards[k].second);
    }
    for (std::size_t i = 0; i < kCuts.size(); ++i) {
      Type(txtL(int(i) + 1), kCuts[i].length);
      Type(txtN(int(i) + 1), kCuts[i].second);
    }
    QTest::mouseClick(window_.Box(Option2), Qt::LeftButton);
    QTest::mouseClick(window_.Box(Check1), Qt::LeftButton);
  }

  // The same Find through the recording fakes.
  std::vector<Shown> StatusAskedForByTheLogic() {
    StatusSnapshots fake;
    FakePlatform platform;
    for (std::size_t k = 0; k < kStandards.size(); ++k) {
      fake.Type(txtSL(int(k) + 1), kStandards[k].length);
      fake.Type(txtSP(int(k) + 1), kStandards[k].second);
    }
    for (std::size_t i = 0; i < kCuts.size(); ++i) {
      fake.Type(txtL(int(i) + 1), kCuts[i].length);
      fake.Type(txtN(int(i) + 1), kCuts[i].second);
    }
    fake.SetChecked(Option2, true);
    fake.SetChecked(Check1, true);
    State = ProblemState{};
    ConnectPorts(fake, platform);
    FindSolution();
    ConnectPorts(window_.WindowSide(), window_.PlatformSide());
    return fake.asked;
  }
};

// Every state of the status line the logic asks to be shown is painted, in its order.
TEST_F(FindPainting, TheStatusLineIsPaintedInEveryStateTheLogicAsksToShow) {
  TypeProblem();
  PaintRecorder recorder;
  recorder.Watch(W(txtLong));
  Click("cmdFind");
  const std::vector<Shown> painted = recorder.painted[W(txtLong)];
  ASSERT_EQ(window_.Field(txtLong)->text(), " Found a Better Solution !.");

  const std::vector<Shown> asked = StatusAskedForByTheLogic();
  ASSERT_GE(asked.size(), 6u);
  std::size_t next = 0;
  for (const Shown& state : painted) {
    if (next < asked.size() && state == asked[next]) ++next;
  }
  EXPECT_EQ(next, asked.size()) << "not painted: " << ::testing::PrintToString(asked[next]);
  EXPECT_EQ(painted.back(), ShownBy(W(txtLong)));
}

// However few frames pass, the action ends with every control painted as it stands.
TEST_F(FindPainting, TheFindEndsWithEveryControlPaintedInItsFinalState) {
  TypeProblem();
  window_.WindowSide().Painter().SetFrameLength(3'600'000'000'000);  // an hour
  const std::vector<Control> watched = {txtSL(1),   txtSL(2),     txtSL(3), txtMat(1),
                                        txtMat(2),  txtMat(3),    Text5(1), Text5(2),
                                        cmdHelpTip, ProgressBar1, Line4};
  PaintRecorder recorder;
  for (Control c : watched) recorder.Watch(W(c));
  Click("cmdFind");  // no turn of the event loop after it
  ASSERT_EQ(window_.Field(txtLong)->text(), " Found a Better Solution !.");
  for (Control c : watched) {
    SCOPED_TRACE(ControlName(c));
    const std::vector<Shown>& painted = recorder.painted[W(c)];
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), ShownBy(W(c)));
  }
  EXPECT_EQ(window_.WindowSide().Painter().Kept(), 0);
  window_.WindowSide().Painter().SetFrameLength(0);
}

// Help Tip's percentage is asked to show after each of the orders tried; it is painted about once
// a frame, and besides when the status line is painted (Qt paints every changed control then).
TEST_F(FindPainting, TheProgressIsPaintedAtMostOnceAFrame) {
  const char* standards[][2] = {{"6.5", "31"}, {"6", "29"},   {"5.8", "28.5"},
                                {"5", "24"},   {"4.2", "21"}, {"3.6", "18"}};
  const char* cuts[][2] = {{"2.35", "220"}, {"1.47", "240"}, {"1.05", "210"}, {"0.62", "210"}};
  for (int k = 1; k <= 6; ++k) {
    Type(txtSL(k), standards[k - 1][0]);
    Type(txtSP(k), standards[k - 1][1]);
  }
  for (int i = 1; i <= 4; ++i) {
    Type(txtL(i), cuts[i - 1][0]);
    Type(txtN(i), cuts[i - 1][1]);
  }
  QTest::mouseClick(window_.Box(Check1), Qt::LeftButton);
  const qint64 frame_ns = 20'000'000;
  window_.WindowSide().Painter().SetFrameLength(frame_ns);
  PaintRecorder recorder;
  recorder.Watch(W(cmdHelpTip));
  recorder.Watch(W(txtLong));
  QElapsedTimer clock;
  clock.start();
  Click("cmdFind");
  const qint64 elapsed_ns = clock.nsecsElapsed();
  window_.WindowSide().Painter().SetFrameLength(0);

  const std::size_t captions = recorder.painted[W(cmdHelpTip)].size();
  const std::size_t statuses = recorder.painted[W(txtLong)].size();
  // 720 orders, each with its percentage.
  EXPECT_LE(captions, std::size_t(elapsed_ns / frame_ns) + statuses + 2);
  EXPECT_LT(captions, 720u / 4);
  EXPECT_EQ(recorder.painted[W(cmdHelpTip)].back().text, "Help Tip");
}

}  // namespace
}  // namespace tresvane::testing
