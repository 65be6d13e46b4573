#pragma once

// Where a window opens on the screen. Window managers may take a position as a hint only.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tresvane {

// The top-left corner of a frame of the given size centred on `centre`, moved as little as needed
// to lie inside `area`; a frame larger than the area keeps to its top-left corner.
QPoint CentredInside(QSize frame, QPoint centre, const QRect& area);

// Moves the top-level `window`, not shown yet, so that it stands centred on the client area of the
// shown `over`, inside the available area of that window's screen. Its frame is taken to be as wide
// as that of `over`.
void PlaceCentredOver(QWidget& window, const QWidget& over);

// Where a window whose frame has the size `frame` opens beside the frame `beside`, inside `area`:
// to its right when there is room, else to its left, else narrowed to the wider of the two sides
// when that leaves it at least `min_width` wide, else flush with the edge of the area on that
// side. Its top is level with that of `beside`, moved as little as needed to lie inside; a frame
// larger than the area is cut to the area.
QRect PlaceBeside(QSize frame, const QRect& beside, const QRect& area, int min_width);

// The place moved and if need be narrowed, inside `area`, so that it leaves `keep_clear`
// uncovered: to the side of it with more room, when that side is at least `min_width` wide; else
// the place as it was.
QRect LeavingClear(const QRect& place, const QRect& keep_clear, const QRect& area, int min_width);

}  // namespace tresvane
