/*
 * Computes where a window opens, in screen pixels. CentredInside, PlaceBeside and LeavingClear are
 * plain rectangle arithmetic that touches no widget; PlaceCentredOver measures two live windows,
 * passes the numbers to CentredInside and moves the first window to the result. PlaceBeside
 * returns a frame that LeavingClear can take as its place. QRect's right() and bottom() are the
 * last pixel inside, one less than left plus width, hence each + 1 beside them.
 */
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
  // Without a screen the area is the frame itself at the origin, so the window lands at 0, 0.
  const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), frame);
  const QRect client = over.geometry();
  const QPoint centre = client.topLeft() + QPoint(client.width() / 2, client.height() / 2) -
                        client_offset + QPoint(margins.width() / 2, margins.height() / 2);
  window.move(CentredInside(frame, centre, area));
}

QRect PlaceBeside(QSize frame, const QRect& beside, const QRect& area, int min_width) {
  frame = frame.boundedTo(area.size());
  const int right_room = area.right() - beside.right();
  const int left_room = beside.left() - area.left();
  const bool right =
      right_room >= frame.width() || (left_room < frame.width() && right_room > left_room);
  const int room = right ? right_room : left_room;
  // Between 400 and 1499 on a screen 1920 wide, 420 pixels stay free on the right, so an 800 wide
  // frame with a minimum of 400 becomes 420 wide at x 1500.
  if (room < frame.width() && room >= min_width) frame.setWidth(room);
  int x = right ? beside.right() + 1 : beside.left() - frame.width();
  if (room < frame.width()) x = right ? area.right() + 1 - frame.width() : area.left();
  // std::clamp needs its lower bound not above its upper one; cutting the frame to the area at the
  // start ensures that.
  const int y = std::clamp(beside.top(), area.top(), area.bottom() + 1 - frame.height());
  return {QPoint(x, y), frame};
}

QRect LeavingClear(const QRect& place, const QRect& keep_clear, const QRect& area, int min_width) {
  if (!place.intersects(keep_clear)) return place;
  const int left_room = keep_clear.left() - area.left();
  const int right_room = area.right() - keep_clear.right();
  if (std::max(left_room, right_room) < min_width) return place;
  QRect moved = place;
  if (left_room >= right_room) {
    moved.setWidth(std::min(place.width(), left_room));
    // The width is at most left_room by now, so the clamp's bounds are in order. The top and
    // height stay as they were.
    moved.moveLeft(std::clamp(place.left(), area.left(), keep_clear.left() - moved.width()));
  } else {
    moved.setWidth(std::min(place.width(), right_room));
    moved.moveLeft(
        std::clamp(place.left(), keep_clear.right() + 1, area.right() + 1 - moved.width()));
  }
  return moved;
}

}  // namespace tresvane
