#include "ui/Form1.h"

#include <QLabel>
#include <QPushButton>

#include "files/DocumentationFiles.h"
#include "ui/Fonts.h"
#include "ui/Form2.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "ui/WindowPlaces.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/rack/RackWindow.h"

namespace tresvane {

Form1::Form1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  // As wide as the title picture and the Exit button need, with the buttons' left margin on the
  // right too.
  setFixedSize(Px(9555), Px(6840));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* image1 = new QLabel(this);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setGeometry(TwipsRect(265, 240, 9000, 6000));
  image1->setScaledContents(true);
  image1->setPixmap(QPixmap::fromImage(DrawTitlePicture()));

  command1_ = new QPushButton(QStringLiteral("&Start"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(250, 6420, 4445, 405));
  command2_ = new QPushButton(QStringLiteral("E&xit"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  command2_->setGeometry(TwipsRect(4865, 6420, 4440, 405));
  for (QPushButton* button : {command1_, command2_}) {
    button->setFont(Arial(12, true));
    button->setAutoDefault(true);  // Enter presses the focused button, as Space does
  }
  // Under the bars of the picture, left of its version line.
  cutting_list_ = new QPushButton(QStringLiteral("Cutting &list…"), this);
  cutting_list_->setObjectName(QStringLiteral("CuttingList"));
  cutting_list_->setGeometry(TwipsRect(870, 5550, 2700, 405));
  cutting_list_->setFont(Arial(10, true));
  cutting_list_->setAutoDefault(true);
  rack_ = new QPushButton(QStringLiteral("Stock &rack…"), this);
  rack_->setObjectName(QStringLiteral("Rack"));
  rack_->setGeometry(TwipsRect(3690, 5550, 2100, 405));
  rack_->setFont(Arial(10, true));
  rack_->setAutoDefault(true);
  setTabOrder(command1_, command2_);
  setTabOrder(command2_, cutting_list_);
  setTabOrder(cutting_list_, rack_);
  command1_->setFocus(Qt::OtherFocusReason);

  connect(command1_, &QPushButton::clicked, this, &Form1::Start);
  connect(command2_, &QPushButton::clicked, this, &QWidget::close);
  connect(cutting_list_, &QPushButton::clicked, this, [] { CuttingListWindow::OpenNew(); });
  connect(rack_, &QPushButton::clicked, this, [] { RackWindow::Open(); });
}

Form1::~Form1() = default;

// The main window is open and usable before the files are written, so a file that cannot be
// written only leaves its message in the main window's status line.
void Form1::Start() {
  if (main_window_) return;
  main_window_ = std::make_unique<Form2>();
  PlaceCentredOver(*main_window_, *this);
  main_window_->Open();
  WriteDocumentationFiles();
  close();
}

}  // namespace tresvane
