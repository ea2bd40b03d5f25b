// Runs a piece of a test in a forked child and answers its exit code, for
// state the engine keeps once per process and for code that ends it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace doudizhu::engine::test {

inline int ExitCodeOfChild(const std::function<int()>& body) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int code = body();
    fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1000;
  return WEXITSTATUS(status);
}

}  // namespace doudizhu::engine::test
