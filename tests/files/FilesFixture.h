#pragma once

// A working directory, the fakes and a fresh state for each test of problem files, settings and
// the new problem. The program's folder is a folder of its own, "prog", inside the working one.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "model/Ports.h"
#include "model/State.h"

namespace tresvane::testing {

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    State = ProblemState{};
    platform.program_folder = dir.path() / "prog";
    std::filesystem::create_directory(platform.program_folder);
    ConnectPorts(window, platform);
  }

  // Types texts into fields as a user would.
  void TypeFields(const std::vector<std::pair<Control, std::string>>& texts) {
    for (const auto& [field, text] : texts) window.Type(field, text);
  }

  // The text of every entry and result field that holds one, by name.
  std::map<std::string, std::string> FieldTexts() const {
    std::map<std::string, std::string> texts;
    const auto take = [&](Control c) {
      if (!window.Text(c).empty()) texts[ControlName(c)] = window.Text(c);
    };
    for (int k = 1; k <= MaxStandardLengths; ++k) {
      for (Control c : {txtSL(k), txtSP(k), txtMon(k), txtMat(k)}) take(c);
    }
    for (int i = 1; i <= MaxCuttingLengths; ++i) {
      for (Control c : {txtL(i), txtN(i)}) take(c);
    }
    for (Control c : {Text1(1), Text1(2), Text2(1), Text2(2), Text3, Text4(1), Text4(2), Text5(1),
                      Text5(2), Text6, Text7, txtLong}) {
      take(c);
    }
    return texts;
  }

  std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = dir.path() / name;
    std::filesystem::create_directories(folder);
    return folder;
  }

  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

}  // namespace tresvane::testing
