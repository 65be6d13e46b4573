// Painting the cutting plan as the report window does: laying a plan out for a width, painting a
// whole view of it, and one scroll step (a wheel notch of 60 pixels) of the plan view in its
// scroll area, which paints only the strip it uncovers. A display frame is 16 ms.
//
// Plans: thousands of pieces a bar (4 x 99999 pieces of 14.77 to 14.8 on bars near 99999.9, as
// the solver cuts them, with and without a saw cut), and two made to be hard to paint: 120 steps
// of bars with as many pieces as can each carry their length, and 120 steps of runs with a mark
// at every cut.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (under Xvfb, "xcb").

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>
#include <map>
#include <string>

#include "FindClick.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanPicture.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

namespace tresvane::bench {
namespace {

constexpr int ViewWidth = 736;  // the plan view of a report window of its opening size
constexpr int ViewHeight = 480;
constexpr int WheelNotch = 60;

// The problem of the issue, solved as Find Solution solves it.
SolvedFind ThousandsOfPieces(float saw_cut) {
  ScratchFolder folder;
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  ConnectPorts(window, platform);
  State = ProblemState{};
  State.SawCut = saw_cut;
  TypeProblem(window,
              {{{"99999.9", "100"}, {"99999.8", "99"}, {"99999.7", "98"}},
               {{"14.8", "99999"}, {"14.79", "99999"}, {"14.78", "99999"}, {"14.77", "99999"}}});
  window.SetChecked(Option1, true);
  FindSolution();
  return *State.LastFind;
}

// 120 steps on six standard lengths, each bar cut into pieces of the given lengths.
SolvedFind ManySteps(std::vector<float> lengths, float saw_cut) {
  SolvedFind found;
  found.problem.saw_cut = saw_cut;
  for (int k = 0; k < 6; ++k) found.problem.stock.push_back({99999.9f - k * 0.1f, 0});
  for (const float length : lengths) found.problem.cuts.push_back({length, 99999});
  for (int s = 0; s < 120; ++s) {
    PlanStep step{1 + s % 6, 1 + s, {}, 0};
    double room = 99999.9 - s % 6 * 0.1;
    for (const float length : lengths) {
      const auto count = static_cast<std::int32_t>(room / lengths.size() / (length + saw_cut));
      step.pieces.push_back(count);
      room -= count * (length + saw_cut);
    }
    step.waste = static_cast<float>(room);
    found.plan.steps.push_back(step);
  }
  return found;
}

const SolvedFind& Plan(int which) {
  static std::map<int, SolvedFind> plans;
  if (!plans.contains(which)) {
    switch (which) {
      case 0:
        plans[which] = ThousandsOfPieces(0);
        break;
      case 1:
        plans[which] = ThousandsOfPieces(0.3f);
        break;
      case 2:  // pieces of about 34 pixels, each with its length written in it
        plans[which] = ManySteps({5200, 5100, 5000, 4900}, 2.5f);
        break;
      default:  // pieces of 4 pixels: a run with a mark at every cut
        plans[which] = ManySteps({600, 590, 580, 570}, 8.9f);
        break;
    }
  }
  return plans[which];
}

const char* const PlanNames[] = {"thousands of pieces", "thousands of pieces, saw cut 0.3",
                                 "120 steps of labelled pieces", "120 steps of marked runs"};

void LayOut(benchmark::State& state) {
  const SolvedFind& find = Plan(static_cast<int>(state.range(0)));
  QImage device(ViewWidth, ViewHeight, QImage::Format_RGB32);
  // As the window holds it: the job's plan it is drawn as, worked out once per plan.
  const PlanToDraw plan = ScheduleToDraw(find.problem, find.plan, "Cutting plan");
  for (auto _ : state) {
    const PlanDrawing drawing(plan, device, ViewWidth - 24);
    benchmark::DoNotOptimize(drawing.Height());
  }
  state.SetLabel(PlanNames[state.range(0)]);
}

// A whole view's worth of the plan, from its top, as after a resize or a page step.
void PaintView(benchmark::State& state) {
  const SolvedFind& find = Plan(static_cast<int>(state.range(0)));
  QImage device(ViewWidth, ViewHeight, QImage::Format_RGB32);
  PlanPicture picture(device);
  picture.SetFind(find, "Cutting plan");
  for (auto _ : state) {
    device.fill(Qt::white);
    QPainter painter(&device);
    picture.Paint(painter, QPointF(12, 12), ViewWidth - 24, QRectF(0, 0, ViewWidth, ViewHeight));
  }
  state.SetLabel(PlanNames[state.range(0)]);
}

// The plan view in a scroll area on the platform's window, scrolled by a wheel notch and painted
// as the event loop paints it; down to the end and back to the top.
void ScrollStep(benchmark::State& state) {
  const SolvedFind& find = Plan(static_cast<int>(state.range(0)));
  QScrollArea area;
  area.setWidgetResizable(true);
  auto* view = new PlanView(&area);
  view->SetFind(find);
  area.setWidget(view);
  area.resize(ViewWidth + area.verticalScrollBar()->sizeHint().width(), ViewHeight);
  area.show();
  QApplication::processEvents();
  QScrollBar* bar = area.verticalScrollBar();
  int direction = 1;
  for (auto _ : state) {
    if (bar->value() + direction * WheelNotch > bar->maximum() ||
        bar->value() + direction * WheelNotch < 0) {
      direction = -direction;
    }
    bar->setValue(bar->value() + direction * WheelNotch);
    QApplication::processEvents();
  }
  state.SetLabel(std::string(PlanNames[state.range(0)]) + ", " + std::to_string(view->height()) +
                 " px tall");
}

// With PLAN_PAINT_PNG naming a folder, each plan's first view is also written there, to be
// looked at.
void WriteViews(const char* folder) {
  for (int which = 0; which < 4; ++which) {
    QImage device(ViewWidth, ViewHeight, QImage::Format_RGB32);
    device.fill(Qt::white);
    PlanPicture picture(device);
    picture.SetFind(Plan(which), "Cutting plan");
    QPainter painter(&device);
    picture.Paint(painter, QPointF(12, 12), ViewWidth - 24, QRectF(0, 0, ViewWidth, ViewHeight));
    painter.end();
    device.save(QString("%1/plan%2.png").arg(folder).arg(which));
  }
}

BENCHMARK(LayOut)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintView)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tresvane::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (const char* folder = std::getenv("PLAN_PAINT_PNG")) tresvane::bench::WriteViews(folder);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
