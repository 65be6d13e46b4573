#pragma once

// Two kinds of control the toolkit lacks as such: a text field that limits only what is typed,
// and a line whose ends can be moved.

#include <QColor>
#include <QLineEdit>
#include <QWidget>

namespace tresvane {

// A text field that refuses typed or pasted characters beyond a limit, while a text set by the
// program may be longer (QLineEdit::setMaxLength would cut that too). A pasted text is cut to the
// room left. A limit of 0 means none.
class EntryField : public QLineEdit {
  Q_OBJECT

 public:
  explicit EntryField(QWidget* parent);

  void SetTypedLimit(int characters) { typed_limit_ = characters; }
  int TypedLimit() const { return typed_limit_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Characters that may still be typed in place of the selection; a large number without a limit.
  int RoomLeft() const;
  void PasteLimited();

  int typed_limit_ = 0;
};

// A horizontal line from (X1, Y) to (X2, Y), in twips of its window, drawn with round ends, so a
// line whose ends meet still shows as a dot. The widget covers a fixed band of the window wide
// enough for every position of the ends, so that repainting it also clears where the line was.
class BarLine : public QWidget {
  Q_OBJECT

 public:
  struct Shape {
    QColor colour;
    int thickness_px;
    int x1, x2, y;              // twips
    int band_left, band_right;  // twips: the horizontal extent the ends may take
  };

  BarLine(QWidget* parent, const Shape& shape);

  void SetX1(int twips);
  void SetX2(int twips);
  int X1() const { return shape_.x1; }
  int X2() const { return shape_.x2; }
  int Y() const { return shape_.y; }
  QColor Colour() const { return shape_.colour; }
  int Thickness() const { return shape_.thickness_px; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
};

}  // namespace tresvane
