/*
 * Builds and shows a small window with the guidelines in an editable field and an Ok button that
 * closes it. A single guarded pointer records the open window: Open creates one only when that
 * pointer is null, and closing leads to deletion, which sets it back to null. The next Open then
 * starts from the original text.
 */
#include "ui/Form3.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "ui/Fonts.h"
#include "ui/Twips.h"

namespace tresvane {

namespace {
// QPointer becomes null by itself when the window is deleted; a plain pointer would be left
// dangling after a close.
QPointer<Form3> open_window;
}  // namespace

const std::string& GuidelinesText() {
  static const std::string text =
      "\r\n"
      "      \"Method - A\"  can only  be selected when \r\n"
      "      the  prices  of  all   the  Standard  Lengths \r\n"
      "      are  known.\r\n"
      "                                           \r\n"
      "      You can always select  the  \"Method - B\".\r\n"
      "                          \r\n"
      "      Each  method  provides  a quick  solution. \r\n"
      "   \r\n"
      "      When  the  advanced  option  is selected\r\n"
      "      the  processing  will  take  a  longer  time.\r\n"
      "   \r\n"
      "      But ,  in most  instances it  will find a more \r\n"
      "      economical  solution  for  you.\r\n"
      "\r\n"
      "      Hint  -  Find  the solution in each method\r\n"
      "                  with  advanced option  and select\r\n"
      "                  the  most  economical  answer.\r\n";
  return text;
}

Form3::Form3() {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Form3"));
  // Without this a closed window would only be hidden, and Open would bring it back with its
  // edits.
  setAttribute(Qt::WA_DeleteOnClose);
  // No layout manages the children, so their fixed rectangles rely on a size that can't change.
  // The text ends at 60 + 4275 = 4335, left of the button at 4420.
  setFixedSize(Px(5055), Px(4620));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(64, 0, 64));
  setPalette(palette);
  setAutoFillBackground(true);

  command1_ = new QPushButton(QStringLiteral("Ok"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(4420, 120, 555, 4395));
  command1_->setFont(Arial(12, true));
  command1_->setAutoDefault(true);
  connect(command1_, &QPushButton::clicked, this, &QWidget::close);

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(TwipsRect(60, 60, 4275, 4455));
  text1_->setFont(MsSansSerif(9.75));
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the button instead of typing a tab character into the text.
  text1_->setTabChangesFocus(true);
  QPalette text_palette = text1_->palette();
  text_palette.setColor(QPalette::Base, Qt::white);
  text1_->setPalette(text_palette);
  // The field shows line feeds; the CR LF pairs are the text's form in files.
  text1_->setPlainText(QString::fromStdString(GuidelinesText()).replace("\r\n", "\n"));
  text1_->moveCursor(QTextCursor::Start);

  setTabOrder(command1_, text1_);
  // Focus starts on the button, so stray typing doesn't alter the text.
  command1_->setFocus(Qt::OtherFocusReason);
}

Form3* Form3::Open() {
  if (!open_window) open_window = new Form3();
  // A minimized window is brought back, not merely raised behind its icon.
  open_window->setWindowState(open_window->windowState() & ~Qt::WindowMinimized);
  open_window->show();
  open_window->raise();
  open_window->activateWindow();
  return open_window;
}

Form3* Form3::Current() { return open_window; }

}  // namespace tresvane
