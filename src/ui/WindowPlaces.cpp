#include "ui/WindowPlaces.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tresvane {

QPoint CentredInside(QSize frame, QPoint centre, const QRect& area) {
  const QPoint wanted = centre - QPoint(frame.width() / 2, frame.height() / 2);
  // The right and bottom edges first, so that a frame too large for the area keeps its top-left.
  const int x =
      std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
  const int y =
      std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
  return {x, y};
}

void PlaceCentredOver(QWidget& window, const QWidget& over) {
  // The frame of a window not yet shown is unknown; the other window's is the best guess.
  const QSize margins = over.frameGeometry().size() - over.geometry().size();
  const QPoint client_offset = over.geometry().topLeft() - over.frameGeometry().topLeft();
  const QSize frame = window.size() + margins;
  const QScreen* screen = over.screen();
  const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), frame);
  const QRect client = over.geometry();
  const QPoint centre = client.topLeft() + QPoint(client.width() / 2, client.height() / 2) -
                        client_offset + QPoint(margins.width() / 2, margins.height() / 2);
  window.move(CentredInside(frame, centre, area));
}

QRect PlaceBeside(QSize frame, const QRect& beside, const QRect& area) {
  frame = frame.boundedTo(area.size());
  const int right_room = area.right() - beside.right();
  const int left_room = beside.left() - area.left();
  int x = 0;
  if (right_room >= frame.width()) {
    x = beside.right() + 1;
  } else if (left_room >= frame.width()) {
    x = beside.left() - frame.width();
  } else {
    x = right_room > left_room ? area.right() + 1 - frame.width() : area.left();
  }
  const int y = std::clamp(beside.top(), area.top(), area.bottom() + 1 - frame.height());
  return {QPoint(x, y), frame};
}

QRect LeavingClear(const QRect& place, const QRect& keep_clear, int min_width) {
  if (!place.intersects(keep_clear)) return place;
  const int left_part = keep_clear.left() - place.left();
  const int right_part = place.right() - keep_clear.right();
  QRect narrower = place;
  if (left_part >= right_part && left_part >= min_width) {
    narrower.setRight(keep_clear.left() - 1);
  } else if (right_part > left_part && right_part >= min_width) {
    narrower.setLeft(keep_clear.right() + 1);
  }
  return narrower;
}

}  // namespace tresvane
