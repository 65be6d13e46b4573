#pragma once

// What the logic needs of the main window and of the platform, as two small abstract classes.
// The Qt classes of the window layer implement them; the tests use recording fakes. Controls are
// named as the window names them: txtSL(k), Text1(2), txtLong.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace tresvane {

enum class Group : std::uint8_t {
  txtSL,      // standard length, rows 1..6
  txtSP,      // price, rows 1..6
  txtMon,     // Method A bars to buy, rows 1..6
  txtMat,     // Method B bars to buy, rows 1..6
  txtL,       // cutting length, rows 1..40
  txtN,       // quantity, rows 1..40
  Text1,      // Method A money waste: 1 amount, 2 percent
  Text2,      // Method A material waste: 1 amount, 2 percent
  Text3,      // Method A cost
  Text4,      // Method B money waste
  Text5,      // Method B material waste
  Text6,      // Method B cost
  Text7,      // page width in the configuration panel
  txtSawCut,  // saw cut in the configuration panel
  txtLong,    // the status line
  cmdHelpTip,
  ProgressBar1,
  Option1,  // "Method - A"
  Option2,  // "Method - B"
  Check1,   // "Advanced"
  Check2,   // "Waste Summary"
  Check3,   // "Reference"
  Frame1,   // the configuration panel
  Line1,    // red progress bar of Method A
  Line4,    // blue progress bar of Method B
};

struct Control {
  Group group;
  int index = 1;
  friend bool operator==(const Control&, const Control&) = default;
  friend auto operator<=>(const Control&, const Control&) = default;
};

inline Control txtSL(int k) { return {Group::txtSL, k}; }
inline Control txtSP(int k) { return {Group::txtSP, k}; }
inline Control txtMon(int k) { return {Group::txtMon, k}; }
inline Control txtMat(int k) { return {Group::txtMat, k}; }
inline Control txtL(int i) { return {Group::txtL, i}; }
inline Control txtN(int i) { return {Group::txtN, i}; }
inline Control Text1(int i) { return {Group::Text1, i}; }
inline Control Text2(int i) { return {Group::Text2, i}; }
inline Control Text4(int i) { return {Group::Text4, i}; }
inline Control Text5(int i) { return {Group::Text5, i}; }
inline constexpr Control Text3{Group::Text3};
inline constexpr Control Text6{Group::Text6};
inline constexpr Control Text7{Group::Text7};
inline constexpr Control txtSawCut{Group::txtSawCut};
inline constexpr Control txtLong{Group::txtLong};
inline constexpr Control cmdHelpTip{Group::cmdHelpTip};
inline constexpr Control ProgressBar1{Group::ProgressBar1};
inline constexpr Control Option1{Group::Option1};
inline constexpr Control Option2{Group::Option2};
inline constexpr Control Check1{Group::Check1};
inline constexpr Control Check2{Group::Check2};
inline constexpr Control Check3{Group::Check3};
inline constexpr Control Frame1{Group::Frame1};
inline constexpr Control Line1{Group::Line1};
inline constexpr Control Line4{Group::Line4};

// A readable name such as "txtSL(3)" or "txtLong", for messages and test output.
std::string ControlName(Control c);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Text fields.
  virtual std::string Text(Control field) const = 0;
  virtual void SetText(Control field, std::string_view text) = 0;
  virtual void SetTextColour(Control field, Rgb colour) = 0;
  virtual void SetBackColour(Control field, Rgb colour) = 0;
  virtual void SetFocus(Control field) = 0;

  // Show one control as it now stands, while the logic still holds the user-interface thread.
  // The window may gather the requests of one display frame; the status line shows each.
  virtual void Repaint(Control control) = 0;

  // Buttons (cmdHelpTip).
  virtual void SetCaption(Control button, std::string_view caption) = 0;

  // Option buttons and check boxes.
  virtual bool IsChecked(Control box) const = 0;
  virtual void SetChecked(Control box, bool on) = 0;

  // The configuration panel Frame1.
  virtual void SetPanelVisible(bool visible) = 0;

  // ProgressBar1, 0 to 100.
  virtual void SetProgress(float percent) = 0;

  // The horizontal end points of Line1 or Line4, in twips.
  virtual void SetLineX1(Control line, int x_twips) = 0;
  virtual void SetLineX2(Control line, int x_twips) = 0;
};

class PlatformPort {
 public:
  virtual ~PlatformPort() = default;

  // A text input box; returns the typed text, or the empty text when the user cancels.
  // The position is the box's top-left corner from the main window's client area, in twips.
  virtual std::string InputBox(std::string_view prompt, std::string_view title, int left_twips,
                               int top_twips) = 0;

  // File dialogs opened in start_folder. The filter list is "description|pattern|..." pairs; the
  // first filter is preselected. Returns the chosen full file name, or "" on cancel.
  virtual std::string SaveFileDialog(std::string_view title, std::string_view filters,
                                     const std::filesystem::path& start_folder) = 0;
  virtual std::string OpenFileDialog(std::string_view title, std::string_view filters,
                                     const std::filesystem::path& start_folder) = 0;

  virtual void Beep() = 0;

  // Opens the file in the platform's plain-text editor without waiting for it.
  // Returns false when no editor could be started.
  virtual bool StartEditor(const std::filesystem::path& file) = 0;

  // The folder that holds the program.
  virtual std::filesystem::path ProgramFolder() = 0;

  // The working directory, where every file named without a path lives.
  virtual std::filesystem::path WorkingDirectory() = 0;
  virtual bool SetWorkingDirectory(const std::filesystem::path& folder) = 0;

  // The local date and time now.
  virtual std::tm Now() = 0;
};

// The ports the logic uses. The program connects the Qt window and platform at start; each test
// connects its fakes.
void ConnectPorts(WindowPort& window, PlatformPort& platform);

// Connects the ports for as long as it lives and puts back the ones connected before it when it
// ends, so that no port is left pointing at a window that is gone. Connections nest: the one
// made last ends first.
class PortConnection {
 public:
  PortConnection(WindowPort& window, PlatformPort& platform);
  ~PortConnection();
  PortConnection(const PortConnection&) = delete;
  PortConnection& operator=(const PortConnection&) = delete;

 private:
  WindowPort* previous_window_;
  PlatformPort* previous_platform_;
};
WindowPort& Window();
PlatformPort& Platform();

}  // namespace tresvane
