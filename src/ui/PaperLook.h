#pragma once

// The look of what is drawn for paper (a plan, a cut list) on the screen.

class QWidget;

namespace tresvane {

// The widget fills its ground white and writes black, in a dark palette too, as the page it
// stands for would.
void LookLikePaper(QWidget& widget);

}  // namespace tresvane
