#include "ui/QtPorts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "ui/Controls.h"
#include "ui/Twips.h"
#include "ui/WindowControls.h"

namespace tresvane {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// A colour the widget already has is not set again: the search paints its fields green after
// every order it tries, and each new palette goes round the widget's children and styles.
void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, Rgb colour) {
  QPalette palette = widget->palette();
  if (palette.color(role) == ToQColor(colour) && widget->testAttribute(Qt::WA_SetPalette)) return;
  palette.setColor(role, ToQColor(colour));
  widget->setPalette(palette);
}

// The file name extension that a filter's first pattern implies ("pro" for "*.pro"), or "".
QString DefaultSuffix(const QString& name_filter) {
  const qsizetype open = name_filter.lastIndexOf('(');
  const qsizetype close = name_filter.lastIndexOf(')');
  if (open < 0 || close < open) return {};
  const QString first = name_filter.mid(open + 1, close - open - 1).section(' ', 0, 0);
  if (!first.startsWith(QLatin1String("*."))) return {};
  const QString suffix = first.mid(2);
  const bool plain = !suffix.isEmpty() && std::none_of(suffix.begin(), suffix.end(), [](QChar c) {
    return c == '*' || c == '?' || c == '[' || c == '.';
  });
  return plain ? suffix : QString();
}

}  // namespace

QtWindowPort::QtWindowPort(const WindowControls& controls, QWidget& window)
    : window_(controls), painter_(window) {}

std::string QtWindowPort::Text(Control field) const {
  EntryField* widget = window_.Field(field);
  return widget ? widget->text().toStdString() : std::string();
}

void QtWindowPort::SetText(Control field, std::string_view text) {
  EntryField* widget = window_.Field(field);
  if (widget == nullptr) return;
  widget->setText(Q(text));
  // Shown from its first character, as a figure wider than the field must be; a field being
  // typed in keeps its cursor at the end.
  if (!widget->hasFocus()) widget->setCursorPosition(0);
}

void QtWindowPort::SetTextColour(Control field, Rgb colour) {
  if (EntryField* widget = window_.Field(field)) SetPaletteColour(widget, QPalette::Text, colour);
}

void QtWindowPort::SetBackColour(Control field, Rgb colour) {
  if (EntryField* widget = window_.Field(field)) SetPaletteColour(widget, QPalette::Base, colour);
}

void QtWindowPort::SetFocus(Control field) {
  if (QWidget* widget = window_.Widget(field)) widget->setFocus(Qt::OtherFocusReason);
}

// Painted without waiting for the event loop: a solve holds the user-interface thread, and this
// is how its progress shows meanwhile. The status line shows every text and colour it is given;
// the other controls show their latest state once per display frame.
void QtWindowPort::Repaint(Control control) {
  QWidget* widget = window_.Widget(control);
  if (control == txtLong) {
    painter_.PaintNow(widget);
  } else {
    painter_.Request(widget);
  }
}

// A caption shows without waiting, as a button of the platform redraws itself when its caption
// changes: Help Tip's caption counts the percent done while a solve holds the thread.
void QtWindowPort::SetCaption(Control button, std::string_view caption) {
  if (auto* widget = qobject_cast<QPushButton*>(window_.Widget(button))) {
    widget->setText(Q(caption));
    painter_.Request(widget);
  }
}

bool QtWindowPort::IsChecked(Control box) const {
  QAbstractButton* widget = window_.Box(box);
  return widget && widget->isChecked();
}

void QtWindowPort::SetChecked(Control box, bool on) {
  QAbstractButton* widget = window_.Box(box);
  if (!widget) return;
  // Qt keeps one option of a group selected; the logic may clear both, as an option group allows.
  const bool exclusive = widget->autoExclusive();
  if (!on && exclusive) widget->setAutoExclusive(false);
  widget->setChecked(on);
  widget->setAutoExclusive(exclusive);
}

void QtWindowPort::SetPanelVisible(bool visible) { window_.Panel()->setVisible(visible); }

// The progress bar repaints itself at once at every visible change of its value; it is painted
// with the other controls instead.
void QtWindowPort::SetProgress(float percent) {
  const long value = std::lround(std::clamp(percent, 0.0f, 100.0f));
  QProgressBar* bar = window_.Progress();
  if (bar->value() == value) return;
  bar->setUpdatesEnabled(false);
  bar->setValue(static_cast<int>(value));
  bar->setUpdatesEnabled(true);
  painter_.Request(bar);
}

void QtWindowPort::SetLineX1(Control line, int x_twips) {
  if (BarLine* widget = window_.Line(line)) widget->SetX1(x_twips);
}

void QtWindowPort::SetLineX2(Control line, int x_twips) {
  if (BarLine* widget = window_.Line(line)) widget->SetX2(x_twips);
}

QStringList QtNameFilters(std::string_view filters) {
  const QStringList parts = Q(filters).split('|');
  QStringList names;
  for (qsizetype n = 0; n + 1 < parts.size(); n += 2) {
    QStringList patterns = parts[n + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    names.push_back(parts[n] + " (" + patterns.join(' ') + ")");
  }
  return names;
}

std::string QtPlatformPort::InputBox(std::string_view prompt, std::string_view title,
                                     int left_twips, int top_twips) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(Q(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(QString());
  // From the top-left corner of the main window's client area, so the box stands on the window
  // wherever the window is.
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = parent_  ? parent_->mapToGlobal(QPoint(0, 0))
                        : screen ? screen->geometry().topLeft()
                                 : QPoint();
  dialog.move(origin + QPoint(Px(left_twips), Px(top_twips)));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  dialog.hide();
  RepaintAfterBox();
  return accepted ? dialog.textValue().toStdString() : std::string();
}

// The pass that follows the box holds the user-interface thread, so the main window would show
// the picture of the box, buttons and all, where the box lay over it until the pass ends.
void QtPlatformPort::RepaintAfterBox() {
  if (!parent_) return;
  parent_->window()->repaint();
}

std::string QtPlatformPort::SaveFileDialog(std::string_view title, std::string_view filters,
                                           const std::filesystem::path& start_folder) {
  return FileDialog(DialogKind::Save, title, filters, start_folder);
}

std::string QtPlatformPort::OpenFileDialog(std::string_view title, std::string_view filters,
                                           const std::filesystem::path& start_folder) {
  return FileDialog(DialogKind::Open, title, filters, start_folder);
}

std::string QtPlatformPort::FileDialog(DialogKind kind, std::string_view title,
                                       std::string_view filters,
                                       const std::filesystem::path& start_folder) {
  QFileDialog dialog(parent_, Q(title), Q(DialogStartFolder(start_folder)));
  const bool save = kind == DialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, qt_dialogs_);
  // The descriptions already name their patterns.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList names = QtNameFilters(filters);
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    dialog.selectNameFilter(names.first());
  }
  if (save) {
    // A name typed without extension takes that of the chosen filter.
    if (!names.isEmpty()) dialog.setDefaultSuffix(DefaultSuffix(names.first()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(DefaultSuffix(f)); });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().first();
  // Choosing a file makes its folder the working directory, where last.pro, the report and the
  // configuration go from then on.
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  return QDir::toNativeSeparators(chosen).toStdString();
}

// The installed program's folder (/usr/bin) holds nothing of the user's and takes no file: a
// dialog that would start there starts in the working folder instead, ~/Tresvane for the menu
// entry. Anywhere else the program's folder is where the user put the program and its problems.
std::filesystem::path QtPlatformPort::DialogStartFolder(const std::filesystem::path& requested) {
  return IsInstalledFolder(requested, installed_folders_) ? WorkingDirectory() : requested;
}

void QtPlatformPort::Beep() { QApplication::beep(); }

// The environment variable TRESVANE_EDITOR, when set, names a program to open the file with in
// place of the platform's text editor; the tests start a stand-in editor that way.
bool QtPlatformPort::StartEditor(const std::filesystem::path& file) {
  const QString path = QFileInfo(Q(file)).absoluteFilePath();
  const QString editor = qEnvironmentVariable("TRESVANE_EDITOR");
  if (!editor.isEmpty()) return QProcess::startDetached(editor, {path});
#ifdef Q_OS_WIN
  return QProcess::startDetached(QStringLiteral("notepad.exe"), {QDir::toNativeSeparators(path)});
#else
  // The desktop's application for plain text.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

std::filesystem::path QtPlatformPort::ProgramFolder() {
  if (!program_folder_.empty()) return program_folder_;
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

std::filesystem::path QtPlatformPort::WorkingDirectory() {
  return std::filesystem::path(QDir::currentPath().toStdString());
}

bool QtPlatformPort::SetWorkingDirectory(const std::filesystem::path& folder) {
  return QDir::setCurrent(Q(folder));
}

std::tm QtPlatformPort::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  std::tm tm{};
  tm.tm_year = date.year() - 1900;
  tm.tm_mon = date.month() - 1;
  tm.tm_mday = date.day();
  tm.tm_hour = time.hour();
  tm.tm_min = time.minute();
  tm.tm_sec = time.second();
  tm.tm_wday = date.dayOfWeek() % 7;  // Qt counts Monday 1 to Sunday 7
  tm.tm_yday = date.dayOfYear() - 1;
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace tresvane
