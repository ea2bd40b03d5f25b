// A stand-in lobby for PatchAgent's tests. Each start appends a line
// "<pid> <program as started>" (its first argument, the Windows path it was
// started by) to "lobby-starts.txt" beside the program; it then waits until
// "lobby-exit" appears there, removes it and ends.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string line = std::to_string(getpid()) + " " + (argc > 0 ? argv[0] : "") + "\n";
  const int fd = open((folder / "lobby-starts.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd >= 0) {
    (void)!write(fd, line.data(), line.size());
    close(fd);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  const std::filesystem::path exit_flag = folder / "lobby-exit";
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    if (std::filesystem::remove(exit_flag, ec)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 1;
}
