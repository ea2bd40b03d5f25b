#include "platform/kernel/debug.h"

#include "platform/kernel/terminal.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace {

struct Capture {
  std::mutex mutex;
  bool on = false;
  std::string text;
};

Capture& C() {
  static Capture* capture = new Capture;
  return *capture;
}

// A person's terminal gets no debugger output (there is no debugger to
// show it) unless PLATFORM_DEBUG_OUTPUT is 1; a file or a pipe gets it all.
bool ReachesStandardError() {
  if (!isatty(STDERR_FILENO)) return true;
  const char* wanted = std::getenv("PLATFORM_DEBUG_OUTPUT");
  return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  Capture& c = C();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (c.on) {
    c.text += text;
    return;
  }
  if (!ReachesStandardError()) return;
  // one write, so lines of several threads do not mix
  const std::string out = platform::TerminalText(STDERR_FILENO, text);
  const char* at = out.data();
  size_t len = out.size();
  while (len > 0) {
    ssize_t n = write(STDERR_FILENO, at, len);
    if (n <= 0) break;
    at += n;
    len -= static_cast<size_t>(n);
  }
}

BOOL IsDebuggerPresent() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0 ? TRUE : FALSE;
  }
  return FALSE;
}

void DebugBreak() { raise(SIGTRAP); }

namespace platform {

void CaptureDebugOutput(bool capture) {
  std::lock_guard<std::mutex> lock(C().mutex);
  C().on = capture;
}

std::string TakeDebugOutput() {
  std::lock_guard<std::mutex> lock(C().mutex);
  std::string out;
  out.swap(C().text);
  return out;
}

}  // namespace platform
