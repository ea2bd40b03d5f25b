/*
 * Runs a child program for a test and collects what it leaves behind. The pid from Spawn goes on
 * to WaitExit, which also reaps the child; in between, WaitForPortFile polls for the port the
 * child writes. Both waits are loops of 500 rounds with 10 ms sleeps, so a child that hangs fails
 * its test instead of stalling the run.
 */
#include "program_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace peers_test {

using namespace std::chrono_literals;

std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& output) {
  std::vector<char*> argv;
  // These pointers borrow the strings of args, which therefore must stay unchanged until
  // posix_spawn has returned.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int WaitExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  // The killed child stays a zombie until it is waited for, so this wait blocks.
  waitpid(pid, &status, 0);
  return -2;
}

uint16_t WaitForPortFile(const std::filesystem::path& port_file) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream f(port_file);
    unsigned p = 0;
    // A file that is missing, still empty or holds 0 counts as not written yet, and the next round
    // opens it afresh.
    if (f >> p && p) return static_cast<uint16_t>(p);
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

std::vector<Json::Value> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<Json::Value> out;
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    Json::Value v;
    std::istringstream in(line);
    Json::CharReaderBuilder b;
    std::string errs;
    if (Json::parseFromStream(b, in, &v, &errs)) out.push_back(v);
  }
  return out;
}

}  // namespace peers_test
