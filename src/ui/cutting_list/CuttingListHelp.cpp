// The Help menu of the cutting list window: the manual and the About box.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "files/DocumentationFiles.h"
#include "ui/cutting_list/CuttingListWindow.h"

namespace tresvane {

namespace {

// The manual's section on this window opens first; the rest of the manual is a scroll away.
constexpr const char* WindowSection = "11.0 The Cutting List Window";

}  // namespace

// The object names given here are plain identifiers, separate from the labels with their
// mnemonics, so a label can be reworded without breaking a lookup by name.
void CuttingListWindow::BuildHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  QAction* manual = help->addAction(QIcon::fromTheme("help-contents"), "&Manual", this,
                                    &CuttingListWindow::ShowManual);
  manual->setObjectName("actionManual");
  manual->setShortcut(QKeySequence::HelpContents);
  QAction* about = help->addAction("&About Tresvane", this, &CuttingListWindow::ShowAbout);
  about->setObjectName("actionAbout");
}

// Each call opens a window of its own, and show() returns at once, so the manual can stay open
// beside the cutting list. WA_DeleteOnClose frees the dialog on closing, and the layout, text and
// buttons go with it as its children.
void CuttingListWindow::ShowManual() {
  auto* dialog = new QDialog(this);
  dialog->setObjectName("ManualDialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle("Tresvane manual");
  auto* layout = new QVBoxLayout(dialog);
  auto* text = new QPlainTextEdit(dialog);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QStringList lines;
  for (const std::string& line : ManualLines()) lines << QString::fromStdString(line);
  text->setPlainText(lines.join('\n'));
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so its click arrives as rejected().
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  dialog->resize(720, 640);
  dialog->show();
  // From the end back to the section, so that it stands at the top.
  text->moveCursor(QTextCursor::End);
  const QTextCursor section = text->document()->find(WindowSection);
  // The search runs from the start of the document and takes the first match, which is left
  // selected. A heading that is not found gives a null cursor, and the view then stays at the end.
  if (!section.isNull()) text->setTextCursor(section);
  text->ensureCursorVisible();
}

void CuttingListWindow::ShowAbout() {
  // Both values go into one arg() call, so neither is searched for place markers. qVersion() gives
  // the Qt running now, which can differ from the one built against.
  QMessageBox::about(
      this, "About Tresvane",
      QString("<h3>Tresvane %1</h3>"
              "<p>Works out how to buy and cut linear stock: bars of standard lengths, pieces of "
              "given lengths.</p>"
              "<p>Licensed under the MIT licence.</p>"
              "<p>Built with:<br>Qt %2 (LGPL 3.0)<br>COIN-OR Cbc, Clp, CoinUtils and Osi "
              "(EPL 2.0)<br>nlohmann-json (MIT)<br>libqrencode (LGPL 2.1), for the labels' QR "
              "codes</p>")
          .arg(QStringLiteral(TRESVANE_VERSION), QString::fromLatin1(qVersion())));
}

}  // namespace tresvane
