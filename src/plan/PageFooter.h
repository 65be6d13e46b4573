#pragma once

// The footer every printed page of a plan carries: a rule, the left text, and "Page n of m" with
// the date at the right.

#include <QString>
#include <string>

class QPainter;
class QPaintDevice;

namespace tresvane {

// How much of a page's height the footer takes, the space above it included.
double PageFooterHeight(const QPaintDevice& device);

void PaintPageFooter(QPainter& painter, const QPaintDevice& device, const QString& left, int page,
                     int pages, const std::string& date);

}  // namespace tresvane
