#include "files/NewProblem.h"

#include "model/Ports.h"
#include "model/State.h"

namespace tresvane {

namespace {

void ClearResultFields() {
  for (Control field : {Text1(1), Text1(2), Text2(1), Text2(2), Text3, Text4(1), Text4(2), Text5(1),
                        Text5(2), Text6}) {
    Window().SetText(field, "");
  }
}

}  // namespace

// Only the problem goes: the options, the settings, the text colours, the solution figures of the
// state and the files on disk stay, so View & Print still shows the last report.
void ClearProblem() {
  WindowPort& window = Window();
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.StandardLengths(k).Length = 0;
    State.StandardLengths(k).Price = 0;
    window.SetText(txtSL(k), "");
    window.SetText(txtSP(k), "");
    window.SetText(txtMon(k), "");
    window.SetText(txtMat(k), "");
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    State.CuttingLengths(i).Length = 0;
    State.CuttingLengths(i).Quantity = 0;
    window.SetText(txtL(i), "");
    window.SetText(txtN(i), "");
  }
  ClearResultFields();
  window.SetProgress(0);
  window.SetBackColour(txtLong, White);
  window.SetText(txtLong, "");
  window.Repaint(txtLong);
}

}  // namespace tresvane
