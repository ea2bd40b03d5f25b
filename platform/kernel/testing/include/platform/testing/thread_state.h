// What a thread of this process is doing, for tests that wait until one
// blocks in a call (/proc/self/task).
#pragma once

#include <sys/types.h>

#include <fstream>
#include <iterator>
#include <string>

namespace platform::testing {

// Its state letter ('S' while it sleeps in a wait); '?' when unknown.
inline char ThreadState(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind(')');
  return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
}

// Its voluntary switches so far; -1 when unknown.
inline long ThreadSwitches(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  }
  return -1;
}

}  // namespace platform::testing
