#include "ui/PrintFileSuggestion.h"

#include <QLineEdit>
#include <QPrintDialog>

namespace tresvane {

// Qt's dialog takes its file from the printer only with a PDF printer set, which would also choose
// printing to a file; its field for the file is set instead, by the name its form gives it.
void SuggestPrintFile(QPrintDialog& dialog, const QString& file) {
  if (file.isEmpty()) return;
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) field->setText(file);
}

}  // namespace tresvane
