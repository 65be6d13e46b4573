#pragma once

// Labels on paper: each label's lines on the left, its headline bold, and its QR code on the
// right, placed where LabelSheets.h says the labels of the paper are. A headline too long for
// one line shrinks a little, then wraps onto more lines, and is cut only when it cannot fit
// whole on three at the smallest size; a cut name ends in an ellipsis and its part row. Another
// line too long for its label ends in an ellipsis; nothing is drawn past a label's padding.

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "model/FileAccess.h"
#include "report/LabelSheets.h"
#include "report/LabelTexts.h"

class QPagedPaintDevice;
class QPainter;

namespace tresvane {

// The paper of the layout, with no margins: the label sheet's places are measured from its edges.
QPageLayout LabelPageLayout(LabelLayout layout);

// Paints the labels onto a device set up with LabelPageLayout (a PDF writer, or a printer that
// prints the full page) and returns the pages; 0 when there are no labels or it cannot paint. A
// label of another material than the one before starts a new sheet.
int PaintLabels(QPagedPaintDevice& device, const std::vector<LabelText>& labels,
                LabelLayout layout);

// One label filling the rectangle (device pixels), its padding `padding` pixels.
void PaintLabel(QPainter& painter, const LabelText& label, const QRectF& place, double padding);

// The title of the labels' document: "Labels of Flats" for the job Flats, "Labels" for a job
// without a name.
QString LabelsTitle(const std::string& job_name);

// The labels as a PDF titled LabelsTitle; empty when painting failed.
QByteArray LabelsPdf(const std::vector<LabelText>& labels, LabelLayout layout,
                     const std::string& job_name = {});

// Writes LabelsPdf to the file, complete or not at all.
FileOutcome WriteLabelsPdf(const std::filesystem::path& file, const std::vector<LabelText>& labels,
                           LabelLayout layout, const std::string& job_name = {});

}  // namespace tresvane
