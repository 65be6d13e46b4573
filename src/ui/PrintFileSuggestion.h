#pragma once

// Where a print dialog's "Print to File" writes unless the user says otherwise.

class QPrintDialog;
class QString;

namespace tresvane {

// The dialog offers `file` (a PDF beside the job, say) in place of a name in the home folder; the
// printer chosen stays the default one. No change when the dialog has no field for the file.
void SuggestPrintFile(QPrintDialog& dialog, const QString& file);

}  // namespace tresvane
