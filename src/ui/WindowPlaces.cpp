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

}  // namespace tresvane
