/*
 * Gives a widget a white ground, which Qt fills before each paint, and black text.
 */
#include "ui/PaperLook.h"

#include <QPalette>
#include <QWidget>

namespace tresvane {

void LookLikePaper(QWidget& widget) {
  widget.setAutoFillBackground(true);
  QPalette paper = widget.palette();
  paper.setColor(QPalette::Window, Qt::white);
  paper.setColor(QPalette::WindowText, Qt::black);
  widget.setPalette(paper);
}

}  // namespace tresvane
