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

}  // namespace tresvane
