// Where the Load and Save dialogs open: in the program's folder, or in the working folder when the
// program runs from the place it was installed in.

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

#include "UiTesting.h"
#include "ui/InstalledPlace.h"
#include "ui/QtPorts.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// Checks how a program folder is matched against the installed ones, and that the match decides
// where the file dialogs start. The first two tests call the matching functions directly. The
// fixture then gives the window a program folder and makes a different folder current, and each
// dialog test sets the installed list before it clicks, so the folder a dialog shows tells which
// rule was applied.
TEST(InstalledPlace, AFolderIsInstalledByAnyOfItsNames) {
  TempWorkDir dir;
  const fs::path bin = dir.path() / "usr" / "bin";
  fs::create_directories(bin);
  fs::create_directories(dir.path() / "elsewhere");
  // A second name for the same folder: comparing path text would not match dir/bin with
  // dir/usr/bin.
  fs::create_directory_symlink(bin, dir.path() / "bin");
  struct Case {
    const char* name;
    fs::path folder;
    std::vector<fs::path> installed;
    bool expected;
  };
  // The missing folder is listed under the very same path yet expects false, so equal text alone
  // is not enough.
  const Case cases[] = {
      {"the folder itself", bin, {bin}, true},
      {"the second of the folders", bin, {dir.path() / "elsewhere", bin}, true},
      {"with a trailing separator", bin / "", {bin}, true},
      {"by way of ..", bin / ".." / "bin", {bin}, true},
      {"by a symbolic link", dir.path() / "bin", {bin}, true},
      {"another folder", dir.path() / "elsewhere", {bin}, false},
      {"a folder that is not there", dir.path() / "missing", {dir.path() / "missing"}, false},
      {"no installed folder", bin, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsInstalledFolder(c.folder, c.installed), c.expected);
  }
}

TEST(InstalledPlace, TheInstalledFoldersAreTheBinFoldersOfThePrefixes) {
  const std::vector<fs::path> folders = InstalledProgramFolders();
  // Stops the test here on a wrong count, since folders[1] is read below.
  ASSERT_EQ(folders.size(), 2u);
  for (const fs::path& folder : folders) {
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "bin");
  }
  EXPECT_EQ(folders[1], "/usr/bin");  // the Debian package's
}

class DialogFolders : public MainWindowTest {
 protected:
  // The base class has already built window_ and work_dir_, and the two paths declared below are
  // initialised before this body runs. The folders are created first because current_path throws
  // on a missing one.
  DialogFolders() {
    fs::create_directories(program_folder_);
    fs::create_directories(working_folder_);
    window_.PlatformSide().SetProgramFolder(program_folder_);
    fs::current_path(working_folder_);
  }

  // The folder the dialog opened in, cancelled at once, for each of Save and Load.
  std::vector<QString> FoldersShown() {
    std::vector<QString> shown;
    DialogAnswerer cancel([&shown](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      // A failure leaves only this lambda, so no folder is recorded and the caller's comparison
      // with two entries fails as well.
      ASSERT_NE(dialog, nullptr);
      shown.push_back(dialog->directory().absolutePath());
      dialog->reject();
    });
    // The answerer must still be alive during both clicks; Save's folder comes first in the
    // result, then Load's.
    Click("cmdSave");
    Click("cmdLoad");
    return shown;
  }

  const fs::path program_folder_ = work_dir_.path() / "prefix" / "bin";
  const fs::path working_folder_ = work_dir_.path() / "Tresvane";
};

TEST_F(DialogFolders, AnInstalledProgramOpensThemInTheWorkingFolder) {
  window_.PlatformSide().SetInstalledFolders({work_dir_.path() / "prefix" / "bin"});
  const QString working = QString::fromStdString(working_folder_.string());
  EXPECT_EQ(FoldersShown(), (std::vector<QString>{working, working}));
  // Cancelling moved nothing.
  EXPECT_EQ(fs::current_path(), working_folder_);
}

TEST_F(DialogFolders, AProgramRunFromElsewhereOpensThemInItsOwnFolder) {
  // The program sits in prefix/bin, so this list does not match it.
  window_.PlatformSide().SetInstalledFolders({work_dir_.path() / "other" / "bin"});
  const QString program = QString::fromStdString(program_folder_.string());
  EXPECT_EQ(FoldersShown(), (std::vector<QString>{program, program}));
  EXPECT_EQ(fs::current_path(), working_folder_);
}

// The file chosen in the installed program's dialog moves the working folder as ever.
TEST_F(DialogFolders, TheChosenFilesFolderStillBecomesTheWorkingFolder) {
  window_.PlatformSide().SetInstalledFolders({program_folder_});
  // A third folder, neither the program's nor the working one, so the last check can only pass if
  // the choice moved it.
  const fs::path jobs = work_dir_.path() / "jobs";
  fs::create_directory(jobs);
  Type(txtSL(1), "6");
  DialogAnswerer choose([&jobs](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString((jobs / "frame.pro").string()));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  Click("cmdSave");
  EXPECT_EQ(choose.answered(), 1);
  EXPECT_TRUE(fs::exists(jobs / "frame.pro"));
  EXPECT_EQ(fs::current_path(), jobs);
}

}  // namespace
}  // namespace tresvane::testing
