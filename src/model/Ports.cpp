/*
 * Keeps the window and platform ports that the rest of the program reaches through Window() and
 * Platform(), and spells the names of controls. ConnectPorts sets both ports until the next
 * change, while a PortConnection sets them for its lifetime and then puts the earlier pair back. A
 * connection must be made before either accessor is called.
 */
#include "model/Ports.h"

#include <cassert>

namespace tresvane {

namespace {
// Borrowed, not owned: the connected objects must live as long as anyone may call the accessors.
WindowPort* window_port = nullptr;
PlatformPort* platform_port = nullptr;

const char* GroupName(Group g) {
  switch (g) {
    case Group::txtSL:
      return "txtSL";
    case Group::txtSP:
      return "txtSP";
    case Group::txtMon:
      return "txtMon";
    case Group::txtMat:
      return "txtMat";
    case Group::txtL:
      return "txtL";
    case Group::txtN:
      return "txtN";
    case Group::Text1:
      return "Text1";
    case Group::Text2:
      return "Text2";
    case Group::Text3:
      return "Text3";
    case Group::Text4:
      return "Text4";
    case Group::Text5:
      return "Text5";
    case Group::Text6:
      return "Text6";
    case Group::Text7:
      return "Text7";
    case Group::txtSawCut:
      return "txtSawCut";
    case Group::txtLong:
      return "txtLong";
    case Group::cmdHelpTip:
      return "cmdHelpTip";
    case Group::ProgressBar1:
      return "ProgressBar1";
    case Group::Option1:
      return "Option1";
    case Group::Option2:
      return "Option2";
    case Group::Check1:
      return "Check1";
    case Group::Check2:
      return "Check2";
    case Group::Check3:
      return "Check3";
    case Group::Frame1:
      return "Frame1";
    case Group::Line1:
      return "Line1";
    case Group::Line4:
      return "Line4";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// Groups of like fields carry an index in their name; single controls do not.
bool IsIndexed(Group g) {
  switch (g) {
    case Group::txtSL:
    case Group::txtSP:
    case Group::txtMon:
    case Group::txtMat:
    case Group::txtL:
    case Group::txtN:
    case Group::Text1:
    case Group::Text2:
    case Group::Text4:
    case Group::Text5:
      return true;
    // A new group counts as a single control until it is listed above.
    default:
      return false;
  }
}
}  // namespace

// Index 3 of txtSL gives "txtSL(3)"; for txtSawCut the index is ignored.
std::string ControlName(Control c) {
  std::string name = GroupName(c.group);
  if (IsIndexed(c.group)) {
    name.push_back('(');
    name.append(std::to_string(c.index));
    name.push_back(')');
  }
  return name;
}

void ConnectPorts(WindowPort& window, PlatformPort& platform) {
  window_port = &window;
  platform_port = &platform;
}

// The initializers save the current ports before the body overwrites them; the other way round,
// the destructor would restore the new pair.
PortConnection::PortConnection(WindowPort& window, PlatformPort& platform)
    : previous_window_(window_port), previous_platform_(platform_port) {
  ConnectPorts(window, platform);
}

// Nested connections must end in reverse order, or an outer pair is replaced by an inner one. The
// restored pointers are null when nothing was connected before.
PortConnection::~PortConnection() {
  window_port = previous_window_;
  platform_port = previous_platform_;
}

WindowPort& Window() {
  assert(window_port != nullptr);
  return *window_port;
}

PlatformPort& Platform() {
  assert(platform_port != nullptr);
  return *platform_port;
}

}  // namespace tresvane
