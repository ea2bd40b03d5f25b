// Writes what it was started with to $PROBE_OUT: one "argv:", "env:",
// "cwd:" and "cmdline:" line per item. Exits with $PROBE_EXIT (default 0),
// or stays running when $PROBE_SLEEP is set.
#include "platform/kernel/cmdline.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  if (const char* out_path = std::getenv("PROBE_OUT")) {
    std::string text;
    for (int i = 0; i < argc; ++i) text += std::string("argv:") + argv[i] + "\n";
    for (char** e = environ; *e; ++e) text += std::string("env:") + *e + "\n";
    char cwd[4096];
    text += std::string("cwd:") + (getcwd(cwd, sizeof(cwd)) ? cwd : "?") + "\n";
    text += std::string("cmdline:") + GetCommandLineA() + "\n";
    // Written whole under a temporary name, so a reader never sees half.
    std::string tmp = std::string(out_path) + ".tmp";
    if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      std::rename(tmp.c_str(), out_path);
    }
  }
  if (std::getenv("PROBE_SLEEP")) {
    while (true) pause();
  }
  const char* code = std::getenv("PROBE_EXIT");
  return code ? std::atoi(code) : 0;
}
