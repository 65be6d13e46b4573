#include "ui/Controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "ui/Twips.h"

namespace tresvane {

EntryField::EntryField(QWidget* parent) : QLineEdit(parent) {}

int EntryField::RoomLeft() const {
  if (typed_limit_ <= 0) return INT_MAX;
  const int kept = static_cast<int>(text().size() - selectedText().size());
  return std::max(0, typed_limit_ - kept);
}

namespace {

// The number pad's decimal key: Qt gives "," for it under some keyboard layouts (German, for one),
// and a comma in a number reads as the end of it.
bool IsNumberPadDecimal(const QKeyEvent& event) {
  return (event.modifiers() & Qt::KeypadModifier) &&
         (event.key() == Qt::Key_Comma || event.key() == Qt::Key_Period);
}

// The same key with another text.
QKeyEvent WithText(const QKeyEvent& event, const QString& text) {
  return QKeyEvent(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                   event.nativeVirtualKey(), event.nativeModifiers(), text, event.isAutoRepeat(),
                   event.count(), event.device());
}

}  // namespace

// A key that would insert text beyond the limit is swallowed; every other key (moves, deletes,
// shortcuts) goes on as usual. Paste is routed through the limit. A key pressed with Alt or Ctrl
// types nothing: it is an access key (of a button that is hidden, when it reaches a field) or an
// editing shortcut, which the field still takes by its key.
void EntryField::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteLimited();
    event->accept();
    return;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QKeyEvent command = WithText(*event, QString());
    QLineEdit::keyPressEvent(&command);
    event->setAccepted(command.isAccepted());
    return;
  }
  const QString typed = IsNumberPadDecimal(*event) ? QStringLiteral(".") : event->text();
  const bool inserts = !typed.isEmpty() && typed.at(0).isPrint();
  if (inserts && typed.size() > RoomLeft()) {
    event->accept();
    return;
  }
  if (typed != event->text()) {
    QKeyEvent point = WithText(*event, typed);
    QLineEdit::keyPressEvent(&point);
    event->setAccepted(point.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().size() > RoomLeft()) {
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste")) {
      action->disconnect();
      connect(action, &QAction::triggered, this, &EntryField::PasteLimited);
    }
  }
  menu->popup(event->globalPos());
}

void EntryField::dropEvent(QDropEvent* event) {
  if (event->mimeData()->text().size() > RoomLeft()) {
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}

void EntryField::PasteLimited() {
  if (isReadOnly()) return;
  QString pasted = QGuiApplication::clipboard()->text();
  pasted = pasted.left(std::min<qsizetype>(pasted.size(), RoomLeft()));
  if (!pasted.isEmpty()) insert(pasted);
}

BarLine::BarLine(QWidget* parent, const Shape& shape) : QWidget(parent), shape_(shape) {
  const int reach = shape.thickness_px;  // room for the round ends
  setGeometry(Px(shape.band_left), Px(shape.y) - reach, Px(shape.band_right) - Px(shape.band_left),
              2 * reach + 1);
  // The band is opaque: a repaint of the line alone also wipes its former ends.
  setAutoFillBackground(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BarLine::SetX1(int twips) {
  shape_.x1 = twips;
  update();
}

void BarLine::SetX2(int twips) {
  shape_.x2 = twips;
  update();
}

void BarLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(shape_.colour, shape_.thickness_px, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  const qreal left = Px(shape_.band_left);
  const qreal y = Px(shape_.y) - this->y();
  const QPointF from(shape_.x1 / qreal(TwipsPerPixel) - left, y);
  const QPointF to(shape_.x2 / qreal(TwipsPerPixel) - left, y);
  // Qt draws nothing for a line of no length; a point drawn with the round pen is the dot.
  if (shape_.x1 == shape_.x2) {
    painter.drawPoint(from);
  } else {
    painter.drawLine(from, to);
  }
}

}  // namespace tresvane
