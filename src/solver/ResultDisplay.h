#pragma once

// Writes the running totals, the bars to buy and the progress of a solve into the main window.

#include <vector>

#include "model/Ports.h"

namespace tresvane {

// Gives each field the background colour and repaints it at once: the highlighting of the
// fields a solve fills or the search improves.
void PaintFields(const std::vector<Control>& fields, Rgb colour);

// After each step of a solve and after each improvement of the Advanced search.
void ShowTotals();

// After each step: Help Tip's caption shows the percent done, ProgressBar1 its value.
void ShowProgress();

// The standard rows with their bars to buy, after the Advanced search found a better order.
void ShowStandardRowsWithBars();

// Sorts the standard rows longest first (with their bars to buy), then ShowStandardRowsWithBars.
void ResortAndShowStandardRows();

}  // namespace tresvane
