#pragma once

// What a command-line program needs of Qt GUI to draw text into a PDF: an application on the
// offscreen platform, which needs no display.

#include <QGuiApplication>
#include <memory>

namespace tresvane {

// A GUI application for the drawing that follows, named `program`; null when there is one
// already. Qt's note that it made up a runtime folder is kept quiet, the rest of its messages go
// on.
std::unique_ptr<QGuiApplication> OffscreenGuiApplication(const char* program);

}  // namespace tresvane
