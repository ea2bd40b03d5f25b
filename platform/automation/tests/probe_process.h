// The automation probe run as a child process on a desktop of the test
// program's own.
#pragma once

#include "platform/automation/automation.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace automation_test {

namespace automation = platform::automation;

// A private desktop for the whole test program, removed at its end.
inline const std::string& TestDesktop() {
  static const std::string folder = [] {
    static char path[] = "/tmp/automation-desktop-XXXXXX";
    std::string made = mkdtemp(path);
    setenv(platform::kEnvDesktop, made.c_str(), 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    std::atexit([] { std::system(("rm -rf '" + std::string(path) + "'").c_str()); });
    return made;
  }();
  return folder;
}

class ProbeProcess {
 public:
  // Starts the probe (with `argument` after the program) and waits for its
  // main window.
  explicit ProbeProcess(const std::string& argument = "") {
    TestDesktop();
    std::string command = std::string("\"") + AUTOMATION_PROBE + "\"" + (argument.empty() ? "" : " " + argument);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &info)) {
      ADD_FAILURE() << "cannot start " << command;
      return;
    }
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    CloseHandle(info.hThread);
    automation::WindowQuery query = automation::WindowOfClass("AutomationProbe", pid_);
    query.visible = true;
    auto w = automation::WaitForWindow(query);
    if (!w) {
      ADD_FAILURE() << w.error();
      return;
    }
    main_ = w->hwnd;
  }
  ~ProbeProcess() {
    if (!process_) return;
    End();
    CloseHandle(process_);
  }
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  void End() {
    DWORD code = 0;
    if (GetExitCodeProcess(process_, &code) && code == STILL_ACTIVE) TerminateProcess(process_, 9);
    WaitForSingleObject(process_, 10000);
  }
  // The exit code once the process ended within the time-out; STILL_ACTIVE otherwise.
  DWORD WaitForExit(DWORD timeout_ms = 15000) {
    WaitForSingleObject(process_, timeout_ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
  }

  HWND main() const { return main_; }
  DWORD pid() const { return pid_; }
  // A window of the probe by class.
  HWND Window(const char* class_name) const {
    auto w = automation::WaitForWindow(automation::WindowOfClass(class_name, pid_));
    return w ? w->hwnd : 0;
  }
  // A child of the main window by control id.
  // The main window shows before its children are made: waits for them.
  HWND Child(int64_t id) const {
    HWND found = 0;
    auto look = [&] {
      auto children = automation::ListChildren(main_);
      if (children) {
        for (const auto& c : *children) {
          if (c.id == id) found = c.hwnd;
        }
      }
      return found != 0;
    };
    automation::WaitUntil(look, "child " + std::to_string(id), 10000, main_);
    return found;
  }

 private:
  HANDLE process_ = 0;
  DWORD pid_ = 0;
  HWND main_ = 0;
};

}  // namespace automation_test
