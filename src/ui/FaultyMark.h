#pragma once

// The mark of what is not valid, or no longer: a cell of a job, a plan of the job as it was.

#include <QColor>

namespace tresvane {

// A light amber, set apart from white and from the selection by its lightness as well as its
// hue, so it shows without colour vision and in a dark palette alike.
inline QColor FaultyCellColour() { return QColor(255, 214, 102); }

}  // namespace tresvane
