// What a scenario run in a child process leaves for the test: lines in a
// file, and the child's start as a program of the test folder on the
// headless desktop.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"

namespace doudizhu::engine::test {

inline void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  FILE* out = fopen(path.c_str(), "w");
  if (out == nullptr) return;
  for (const std::string& line : lines) fprintf(out, "%s\n", line.c_str());
  fclose(out);
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The program file "game" in `folder` (its log and files go there) and
// the headless desktop.
inline void StartAsProgramIn(const std::string& folder) {
  UseProgramFile((platform::ToSystemPath(folder) + "\\game").c_str());
  ::engine::test::StartHeadlessDesktop();
}

// An application that loads and makes nothing of its own.
class BareApp : public BaseFrame {
 public:
  void GetConfig(EngineConfig*) override {}
  int LoadResources() override { return 1; }
  int CreateFrame(GUI*) override { return 1; }
  int OnStarted() override { return 1; }
  int QueryClose() override { return 1; }
};

// Translates and dispatches everything waiting.
inline void PumpTranslated() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace doudizhu::engine::test
