#pragma once

// Painting while a solve holds the user-interface thread. Every step of a solve asks for its
// fields to be repainted at once; painted one by one on a real display that costs many times the
// solve itself, and no eye follows more than one picture per display frame. Qt's own deferred
// painting and timers cannot gather the requests: they wait for the event loop, which does not
// turn until the action ends.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace tresvane {

class FramePainter {
 public:
  explicit FramePainter(QWidget& window) : window_(window) {}

  // Paints the widget now.
  void PaintNow(QWidget* widget);

  // Paints the widget, with every widget kept before, when a display frame has passed since the
  // last such painting; otherwise keeps it for then.
  void Request(QWidget* widget);

  // Paints every widget kept, now.
  void Flush();

  // Widgets asked for and not painted yet.
  int Kept() const { return static_cast<int>(kept_.size()); }

  // Another length of a frame than the screen's, in nanoseconds; 0 takes the screen's again.
  void SetFrameLength(qint64 nanoseconds) { frame_ns_ = nanoseconds; }
  qint64 FrameNanoseconds() const;

 private:
  QWidget& window_;
  qint64 frame_ns_ = 0;
  QElapsedTimer since_painted_;
  std::vector<QPointer<QWidget>> kept_;
};

}  // namespace tresvane
