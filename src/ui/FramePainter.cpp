#include "ui/FramePainter.h"

#include <QScreen>
#include <algorithm>

namespace tresvane {

namespace {

// A screen that tells no rate of its own is taken at 60 frames a second; the bounds keep a
// strange answer from painting every request or from hiding the progress.
constexpr double FallbackRate = 60.0;
constexpr double LowestRate = 30.0;
constexpr double HighestRate = 240.0;

}  // namespace

qint64 FramePainter::FrameNanoseconds() const {
  if (frame_ns_ > 0) return frame_ns_;
  const QScreen* screen = window_.screen();
  const double rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : FallbackRate;
  return static_cast<qint64>(1e9 / std::clamp(rate, LowestRate, HighestRate));
}

void FramePainter::PaintNow(QWidget* widget) {
  if (!widget) return;
  kept_.erase(std::remove(kept_.begin(), kept_.end(), widget), kept_.end());
  widget->repaint();
}

void FramePainter::Request(QWidget* widget) {
  if (!widget) return;
  if (std::find(kept_.begin(), kept_.end(), widget) == kept_.end()) kept_.emplace_back(widget);
  if (since_painted_.isValid() && since_painted_.nsecsElapsed() < FrameNanoseconds()) {
    // Painted at the next turn of the event loop in any case.
    widget->update();
    return;
  }
  Flush();
}

// Every kept widget is marked for painting, and one is painted at once: Qt then paints every
// widget of the window so marked, and sends the display one picture rather than one a widget.
void FramePainter::Flush() {
  // Taken out first: painting may come back here.
  const std::vector<QPointer<QWidget>> kept = std::move(kept_);
  kept_.clear();
  since_painted_.start();
  QWidget* first = nullptr;
  for (const QPointer<QWidget>& widget : kept) {
    if (!widget || !widget->isVisible()) continue;
    widget->update();
    if (!first) first = widget;
  }
  if (first) first->repaint();
}

}  // namespace tresvane
