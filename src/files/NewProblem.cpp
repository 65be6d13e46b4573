#include "files/NewProblem.h"

#include "model/Ports.h"
#include "model/ResultFields.h"
#include "model/State.h"

namespace tresvane {

namespace {

void ClearResultFields() {
  for (const ResultFields* method : {&MethodAFields, &MethodBFields}) {
    for (Control field : method->All()) Window().SetText(field, "");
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
