/*
 * Builds the main window from fixed twip positions and turns clicks on its buttons into calls of
 * the program's logic. Text fields are filed by Control as they are made and push buttons are
 * looked up by object name, so the build steps have to run before the tab order and the
 * connections. Open connects the ports before it reads the settings. State.LastFind holds the
 * result of a Find; Find, New and a successful Load replace or drop it, and keep the optimum
 * search and the report window in step. The report window is made on first demand, and moved_on_
 * tells it what ran before it existed.
 */
#include "ui/Form2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "files/Configuration.h"
#include "files/NewProblem.h"
#include "files/ProblemFiles.h"
#include "report/ViewAndPrint.h"
#include "solver/FindCommand.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Form3.h"
#include "ui/OptimumRunner.h"
#include "ui/Pictures.h"
#include "ui/PlanWindow.h"
#include "ui/QtPorts.h"
#include "ui/Twips.h"
#include "ui/cutting_list/CuttingListWindow.h"

namespace tresvane {

namespace {

// Red and blue tie an option button to its results: red marks Option1, the quantity column at 5400
// and Line1, blue marks Option2, the column at 6240 and Line4.
const QColor RedText(255, 0, 0);
const QColor BlueText(0, 0, 255);
const QColor PurpleLine(128, 0, 128);

// The default font of text fields and small labels.
QFont SmallFont(bool bold = false) { return MsSansSerif(8.25, bold); }

// Works on a copy of the widget's own palette, so its other colours stay. Both roles are set
// because labels draw their text with WindowText, while buttons may use ButtonText.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

// The default colour is an invalid QColor, which leaves the label with the palette's text colour.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QRect place,
                  const QFont& font, const QColor& colour = QColor()) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (colour.isValid()) SetTextColour(label, colour);
  return label;
}

// Returns the concrete button type, so callers can store a radio button or a check box without a
// cast. The parent owns the button.
template <typename Button>
Button* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                   const QFont& font) {
  auto* button = new Button(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setFont(font);
  return button;
}

// The object name matters beyond the label: ConnectActions and SetTabOrder find the button by it
// through Button().
QPushButton* MakeCommand(QWidget* parent, const QString& name, const QString& caption, QRect place,
                         const QFont& font) {
  auto* button = MakeButton<QPushButton>(parent, name, caption, place, font);
  button->setAutoDefault(true);  // Enter presses a focused button, as Space does
  return button;
}

}  // namespace

// The order of the steps counts. SetTabOrder and ConnectActions use the widgets the build steps
// made, and would meet null pointers if they ran earlier. The ports are created here but ports_
// stays empty until Open.
Form2::Form2()
    : window_port_(std::make_unique<QtWindowPort>(*this, *this)),
      platform_port_(std::make_unique<QtPlatformPort>(this)),
      optimum_(new OptimumRunner(this)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral(" "));
  setFixedSize(Px(9570), Px(7200));
  // Set before BuildRunModeColumn, which passes font() on to the Help Tip button.
  setFont(Arial(9.75));
  BuildStandardArea();
  BuildRunModeColumn();
  BuildStatusArea();
  BuildCuttingArea();
  BuildSummaryArea();
  BuildCommandColumn();
  BuildPanel();
  SetTabOrder();
  ConnectActions();
}

// The report window and its optimum panel go before the runner they show; the runner's
// destructor then joins its searches.
Form2::~Form2() {
  // Left to Qt, both children would be deleted by the base class destructor, after the ports and
  // fields_ had gone. Deleting here keeps those members alive meanwhile; report_ may still be
  // null, which delete accepts.
  delete report_;
  delete optimum_;
}

// Makes a field and files it in fields_ under its control, which is how Field() finds it later.
// Each control may be added once: a second call would replace the entry and leave the first widget
// on the window but out of reach.
EntryField* Form2::AddField(QWidget* parent, Control c, QRect place, FieldKind kind) {
  auto* field = new EntryField(parent);
  field->setObjectName(QString::fromStdString(ControlName(c)));
  field->setGeometry(place);
  field->setFont(SmallFont(kind == FieldKind::Status));
  if (kind == FieldKind::Entry) {
    // The limit for the grids; BuildPanel sets its own limits, 4 and 6, on the two fields it adds.
    field->SetTypedLimit(7);
  } else {
    // Result fields and the status line can be clicked into but are no Tab stops.
    field->setFocusPolicy(Qt::ClickFocus);
  }
  if (kind == FieldKind::Result) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fields_[c] = field;
  return field;
}

void Form2::BuildStandardArea() {
  auto* label1 = MakeLabel(this, "Label1", "Standard Lengths", TwipsRect(180, 120, 1455, 735),
                           TimesNewRoman(15.75, true));
  label1->setWordWrap(true);

  auto* image1 = new QLabel(this);
  image1->setObjectName("Image1");
  image1->setGeometry(TwipsRect(480, 1320, 480, 480));
  image1->setPixmap(ProgramIconPixmap(devicePixelRatioF()));
  image1->setScaledContents(true);

  MakeLabel(this, "Label7", "Length", TwipsRect(1920, 120, 735, 255), SmallFont());
  MakeLabel(this, "Label8", "Price", TwipsRect(2760, 120, 735, 255), SmallFont());
  MakeLabel(this, "Label16", "Quantity", TwipsRect(5400, 120, 735, 255), SmallFont(true), RedText);
  MakeLabel(this, "Label17", "Quantity", TwipsRect(6240, 120, 735, 255), SmallFont(true), BlueText);

  // Rows stand 360 twips apart and are numbered from 1, so k = 2 lies at 720. A field is 285 high,
  // which leaves a gap of 75.
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const int top = 360 * k;
    AddField(this, txtSL(k), TwipsRect(1920, top, 735, 285), FieldKind::Entry);
    AddField(this, txtSP(k), TwipsRect(2760, top, 735, 285), FieldKind::Entry);
    AddField(this, txtMon(k), TwipsRect(5400, top, 735, 285), FieldKind::Result);
    AddField(this, txtMat(k), TwipsRect(6240, top, 735, 285), FieldKind::Result);
  }
}

void Form2::BuildRunModeColumn() {
  MakeLabel(this, "Label2", "  Run  Mode", TwipsRect(3780, 300, 1395, 375),
            TimesNewRoman(12, true));
  // Both radio buttons have the window as parent, so Qt lets only one of them be checked at a
  // time. Neither is checked until Open selects Option1.
  option1_ = MakeButton<QRadioButton>(this, "Option1", "Method - A",
                                      TwipsRect(3780, 780, 1395, 315), Arial(9.75, true));
  SetTextColour(option1_, RedText);
  option2_ = MakeButton<QRadioButton>(this, "Option2", "Method - B",
                                      TwipsRect(3780, 1200, 1395, 315), Arial(9.75, true));
  SetTextColour(option2_, BlueText);
  check1_ = MakeButton<QCheckBox>(this, "Check1", "Advanced", TwipsRect(3780, 1620, 1395, 375),
                                  TimesNewRoman(11.25, true));
  cmdHelpTip_ =
      MakeCommand(this, "cmdHelpTip", "Help Tip", TwipsRect(3780, 2160, 1335, 315), font());
  cmdHelpTip_->setToolTip("GuideLines for selecting a method");
}

void Form2::BuildStatusArea() {
  AddField(this, txtLong, TwipsRect(1920, 2580, 5055, 285), FieldKind::Status);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setGeometry(TwipsRect(1920, 2925, 5055, 225));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
}

void Form2::BuildCuttingArea() {
  auto* label18 = MakeLabel(this, "Label18", "Cutting Lengths", TwipsRect(120, 2400, 1215, 735),
                            TimesNewRoman(15.75, true));
  label18->setWordWrap(true);

  // Left edges of the four column pairs, indexed by p; the length headings differ from their
  // fields only in the first pair, 180 against 165.
  const int length_left[] = {165, 1920, 3660, 5400};
  const int quantity_left[] = {1020, 2760, 4500, 6240};
  const int length_heading_left[] = {180, 1920, 3660, 5400};
  // The rows run down one column pair before the next begins. With p = 2 and r = 3, i is 23, the
  // top is 3480 + 720 = 4200 and the fields stand at 3660 and 4500. The headings run from Label19
  // to Label26. The last i, 40, has to equal CuttingFieldRows, because Open and SetTabOrder ask
  // for a field for every row up to it.
  for (int p = 0; p < 4; ++p) {
    MakeLabel(this, QString("Label%1").arg(19 + 2 * p), "Length",
              TwipsRect(length_heading_left[p], 3240, 735, 255), SmallFont());
    MakeLabel(this, QString("Label%1").arg(20 + 2 * p), "Quantity",
              TwipsRect(quantity_left[p], 3240, 735, 255), SmallFont());
    for (int r = 1; r <= 10; ++r) {
      const int i = 10 * p + r;
      const int top = 3480 + 360 * (r - 1);
      AddField(this, txtL(i), TwipsRect(length_left[p], top, 735, 285), FieldKind::Entry);
      AddField(this, txtN(i), TwipsRect(quantity_left[p], top, 735, 285), FieldKind::Entry);
    }
  }
}

void Form2::BuildSummaryArea() {
  // The band of each line reaches from the bars-to-buy column to the window's right edge; nothing
  // else stands in it.
  line1_ = new BarLine(this, {RedText, 5, 7230, 9390, 240, 7140, 9570});
  line1_->setObjectName("Line1");
  line4_ = new BarLine(this, {BlueText, 5, 7200, 9390, 1980, 7140, 9570});
  line4_->setObjectName("Line4");

  // Two blocks of one shape: headings, then rows of money and material waste (amount and
  // percent) and of the cost, at 360 twips from each other.
  struct Block {
    // The tops are in twips; the percent heading has its own because it stands 60 higher than the
    // word beside it.
    int waste_top, percent_top, rows_top;
    const char *waste, *percent, *money, *material, *cost;
    const char* money_caption;
    Group money_fields, material_fields;
    Control cost_field;
  };
  const Block blocks[] = {
      {420, 360, 720, "Label4", "Label13", "Label6", "Label9", "Label10", "Money ", Group::Text1,
       Group::Text2, Text3},
      {2160, 2100, 2460, "Label14", "Label15", "Label5", "Label11", "Label12", "Money",
       Group::Text4, Group::Text5, Text6},
  };
  for (const Block& b : blocks) {
    MakeLabel(this, b.waste, "Waste", TwipsRect(8100, b.waste_top, 555, 255), SmallFont());
    MakeLabel(this, b.percent, "%", TwipsRect(9060, b.percent_top, 255, 255),
              MsSansSerif(9.75, true));
    // For the second block, rows_top 2460 puts material at 2820 and cost at 3180. The cost field
    // ends at 3465, just above the configuration panel, which begins at 3480.
    const int money_top = b.rows_top;
    const int material_top = money_top + 360;
    const int cost_top = money_top + 720;
    MakeLabel(this, b.money, b.money_caption, TwipsRect(7200, money_top, 615, 255), SmallFont());
    MakeLabel(this, b.material, "Material", TwipsRect(7200, material_top, 615, 255), SmallFont());
    MakeLabel(this, b.cost, "Cost", TwipsRect(7200, cost_top, 615, 255), MsSansSerif(9.75, true));
    // Index 1 of a group is the amount and index 2 the percent.
    for (const auto& [group, top] :
         {std::pair{b.money_fields, money_top}, std::pair{b.material_fields, material_top}}) {
      AddField(this, {group, 1}, TwipsRect(7800, top, 1035, 285), FieldKind::Result);
      AddField(this, {group, 2}, TwipsRect(8880, top, 555, 285), FieldKind::Result);
    }
    AddField(this, b.cost_field, TwipsRect(7800, cost_top, 1635, 285), FieldKind::Result);
  }
}

// No pointers are kept to these buttons. In the captions a single ampersand marks the shortcut
// letter and a double one shows as an ampersand.
void Form2::BuildCommandColumn() {
  const QFont small_bold = MsSansSerif(9.75, true);
  MakeCommand(this, "cmdFind", "&Find Solution", TwipsRect(7200, 3660, 2235, 1050),
              TimesNewRoman(14.25, true));
  MakeCommand(this, "cmdView", "&View &&  Print", TwipsRect(7200, 4860, 2235, 435), small_bold);
  MakeCommand(this, "cmdSave", "&Save ", TwipsRect(7200, 5400, 1035, 435), small_bold);
  MakeCommand(this, "cmdLoad", "&Load", TwipsRect(8400, 5400, 1035, 435), small_bold);
  MakeCommand(this, "cmdNew", "&New", TwipsRect(7200, 5940, 1035, 450), small_bold);
  MakeCommand(this, "cmdExit", "E&xit", TwipsRect(8400, 5940, 1035, 465), small_bold);
  MakeCommand(this, "cmdConfig", "&Configure", TwipsRect(7200, 6540, 2235, 495),
              TimesNewRoman(12, true));
}

// Built after the command column, so that when shown it lies on top of it.
void Form2::BuildPanel() {
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(7200, 3480, 2235, 3555));
  // Without a filled background the command buttons underneath would show through the panel.
  frame1_->setAutoFillBackground(true);

  const QFont panel_font = TimesNewRoman(11.25, true);
  MakeLabel(frame1_, "Label27", "Configuration", TwipsRect(180, 240, 1875, 375), ArialBlack(12));
  auto* line2 = new BarLine(frame1_, {PurpleLine, 2, 180, 1980, 660, 180, 1980});
  line2->setObjectName("Line2");
  check2_ = MakeButton<QCheckBox>(frame1_, "Check2", "Waste Summary",
                                  TwipsRect(180, 840, 1935, 495), panel_font);
  check3_ = MakeButton<QCheckBox>(frame1_, "Check3", "Reference", TwipsRect(180, 1560, 1815, 240),
                                  panel_font);
  MakeLabel(frame1_, "Label3", "Page width", TwipsRect(240, 2100, 1155, 255), panel_font);
  EntryField* text7 = AddField(frame1_, Text7, TwipsRect(1440, 2040, 555, 360), FieldKind::Entry);
  // Replaces the limit of 7 that AddField gave; alignment and font are overridden in the same way.
  text7->SetTypedLimit(4);
  text7->setAlignment(Qt::AlignCenter);
  text7->setFont(SmallFont(true));
  // The saw cut, under the page width and in the same faces; wide enough for "999.99".
  MakeLabel(frame1_, "Label28", "Saw cut", TwipsRect(240, 2500, 855, 255), panel_font);
  EntryField* saw_cut =
      AddField(frame1_, txtSawCut, TwipsRect(1140, 2440, 855, 360), FieldKind::Entry);
  saw_cut->SetTypedLimit(6);
  saw_cut->setAlignment(Qt::AlignCenter);
  saw_cut->setFont(SmallFont(true));
  MakeCommand(frame1_, "Command1", "&Ok", TwipsRect(240, 2880, 1755, 495), Arial(12, true));
  // Hidden from the start, so that the command buttons it covers can be used.
  frame1_->hide();
}

// Chains the controls in the order of the vector. Result fields and the status line are left out,
// since they take the focus only by a click.
void Form2::SetTabOrder() {
  std::vector<QWidget*> order;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    order.push_back(Field(txtSL(k)));
    order.push_back(Field(txtSP(k)));
  }
  for (int i = 1; i <= CuttingFieldRows; ++i) {
    order.push_back(Field(txtL(i)));
    order.push_back(Field(txtN(i)));
  }
  for (const char* name : {"cmdFind", "cmdView", "cmdSave", "cmdLoad", "cmdNew", "cmdExit"}) {
    order.push_back(Button(name));
  }
  // The panel's controls belong to the chain even while it is hidden, because Tab passes over
  // hidden widgets.
  order.insert(order.end(), {cmdHelpTip_, option1_, option2_, check1_, Button("cmdConfig"), check2_,
                             Field(Text7), Field(txtSawCut), Button("Command1"), check3_});
  for (std::size_t n = 1; n < order.size(); ++n) setTabOrder(order[n - 1], order[n]);
  KeepOneTabStopForMethods();
}

// The two option buttons are one Tab stop: only the selected one takes the focus by Tab.
void Form2::KeepOneTabStopForMethods() {
  // Tests only option2_, so that option1_ is the Tab stop while neither is checked, as is the case
  // when the constructor calls this.
  auto update = [this] {
    option1_->setFocusPolicy(option2_->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
    option2_->setFocusPolicy(option2_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  connect(option1_, &QRadioButton::toggled, this, update);
  connect(option2_, &QRadioButton::toggled, this, update);
  update();
}

// Needs every named button to exist already, as Button() gives null for a name it does not find.
void Form2::ConnectActions() {
  // What an action asked to be repainted is painted by its end.
  auto on = [this](const char* name, auto action) {
    connect(Button(name), &QPushButton::clicked, this, [this, action] {
      action();
      window_port_->FlushPainting();
    });
  };
  on("cmdFind", [this] {
    FindAndLookForOptimum();
    // Set whether or not the Find succeeded, and before the signal, so a report window opened
    // later also follows this Find.
    moved_on_ = true;
    emit findFinished();
  });
  // The page files first, as before; then the report window instead of the text editor.
  on("cmdView", [this] {
    SlicePageFiles();
    OpenReport();
  });
  on("cmdSave", [] { SaveProblem(); });
  // A Load that read nothing returns false and so keeps the present plan and search.
  on("cmdLoad", [this] { ReplaceProblem(LoadProblem()); });
  on("cmdNew", [this] {
    ClearProblem();
    ReplaceProblem(true);
  });
  on("cmdExit", [this] { Exit(); });
  on("cmdConfig", [] { ShowSettings(); });
  on("Command1", [this] {
    StoreSettings();
    // A refused saw cut stays in the open panel, selected, so that typing replaces it.
    if (!frame1_->isHidden()) Field(txtSawCut)->selectAll();
  });
  on("cmdHelpTip", [] { Form3::Open(); });
}

void Form2::Open() {
  show();
  // The logic reaches the controls through the ports, so they are connected before LoadSettings
  // runs.
  ports_.emplace(*window_port_, *platform_port_);
  for (int i = MaxCuttingLengths + 1; i <= CuttingFieldRows; ++i) {
    Field(txtL(i))->setEnabled(false);
    Field(txtN(i))->setEnabled(false);
  }
  option1_->setChecked(true);
  LoadSettings();
  raise();
  activateWindow();
  Field(txtSL(1))->setFocus(Qt::OtherFocusReason);
}

// last.pro is written before the window closes. When it cannot be written the window stays open
// once, with the message in the status line, so the user can save the problem elsewhere.
void Form2::Exit() {
  // The save is tried at every Exit, and exit_refused_ is never reset: a first failure keeps the
  // window open, and a later Exit closes it even if saving fails again.
  if (!SaveLastProblem() && !exit_refused_) {
    exit_refused_ = true;
    return;
  }
  optimum_->Cancel();
  close();
}

// The optimum is looked for after every Find that wrote a new last.sol, on a worker thread.
// A Find that fails leaves no plan: the last one is of a problem no longer on the window.
void Form2::FindAndLookForOptimum() {
  // Sent while State.LastFind still holds the old plan, so that the report window can let go of it
  // first.
  emit findStarting();
  // Takes the old result out and leaves the state empty, so that a result found there after
  // FindSolution can only come from this run.
  const std::optional<SolvedFind> before = std::exchange(State.LastFind, std::nullopt);
  FindSolution();
  if (!State.LastFind) {
    optimum_->Cancel();
    return;
  }
  // Repeating a Find with an equal result leaves the present search alone. A different result, or
  // a runner without a subject, starts a new one; after a failed Find, before is empty and so
  // differs from any result.
  if (before != State.LastFind || !optimum_->Subject()) optimum_->Start(*State.LastFind);
}

// What was found for the problem before is no longer drawn, printed or improved.
void Form2::ReplaceProblem(bool replaced) {
  if (!replaced) return;
  optimum_->Cancel();
  State.LastFind.reset();
  moved_on_ = true;
  emit problemReplaced();
}

PlanWindow& Form2::OpenReport() {
  // The window is made and connected once, then reused, so a signal never reaches it twice.
  if (report_ == nullptr) {
    report_ = new PlanWindow(this, {this, optimum_, platform_port_->UsesQtDialogs()});
    report_->KeepClear(Button("cmdFind"));
    connect(this, &Form2::findStarting, report_, &PlanWindow::ShowDrawing);
    connect(this, &Form2::findFinished, report_, &PlanWindow::FollowFind);
    connect(this, &Form2::problemReplaced, report_, &PlanWindow::DropPlan);
    connect(report_, &PlanWindow::cuttingListAsked, this,
            [](const Job& job) { CuttingListWindow::OpenNew(job)->activateWindow(); });
    if (moved_on_) report_->FollowFind();  // no report of an earlier session any more
  }
  report_->Open();
  return *report_;
}

// Of the push buttons, only Help Tip can be reached by a control. Whatever has no case of its own
// is looked up among the text fields, which gives null when it is not there.
QWidget* Form2::Widget(Control c) const {
  switch (c.group) {
    case Group::Option1:
    case Group::Option2:
    case Group::Check1:
    case Group::Check2:
    case Group::Check3:
      return Box(c);
    case Group::Line1:
    case Group::Line4:
      return Line(c);
    case Group::cmdHelpTip:
      return cmdHelpTip_;
    case Group::ProgressBar1:
      return progress_;
    case Group::Frame1:
      return frame1_;
    default:
      return Field(c);
  }
}

// Looks up without inserting. The callers in this class use the result unchecked, because they ask
// only for fields the constructor has made.
EntryField* Form2::Field(Control c) const {
  const auto it = fields_.find(c);
  return it == fields_.end() ? nullptr : it->second;
}

QAbstractButton* Form2::Box(Control c) const {
  switch (c.group) {
    case Group::Option1:
      return option1_;
    case Group::Option2:
      return option2_;
    case Group::Check1:
      return check1_;
    case Group::Check2:
      return check2_;
    case Group::Check3:
      return check3_;
    default:
      return nullptr;
  }
}

BarLine* Form2::Line(Control c) const {
  if (c.group == Group::Line1) return line1_;
  if (c.group == Group::Line4) return line4_;
  return nullptr;
}

// Searches all descendants, which is how the panel's Command1 is found inside Frame1. Names of
// push buttons therefore have to be unique across the child widgets too.
QPushButton* Form2::Button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace tresvane
