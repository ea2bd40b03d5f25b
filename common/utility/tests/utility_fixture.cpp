/*
 * Gives tests a private folder tree, a way to run child programs and a writer for small archives.
 * Before main starts, a static initializer creates a desktop folder and puts it into the
 * environment, which RunChild hands on to its children. SetUp makes a fresh root for each test,
 * the path and file helpers build on that root, and TearDown removes it. A helper used before
 * SetUp would therefore work from an empty root.
 */
#include "utility_fixture.h"

#include "platform/kernel/desktop.h"

#include <minizip/zip.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace utility_test {
namespace {

// Children and the test share one private desktop folder.
const bool kDesktopReady = [] {
  char folder[] = "/tmp/utility-desktop-XXXXXX";
  if (mkdtemp(folder)) {
    setenv(platform::kEnvDesktop, folder, 1);
    // The exit handler captures nothing, so it needs a static copy of the name. The string is
    // built before the handler is registered and is therefore destroyed after the handler has run.
    static std::string kept = folder;
    std::atexit([] { std::filesystem::remove_all(kept); });
  }
  return true;
}();

}  // namespace

void TempTree::SetUp() {
  char folder[] = "/tmp/utility-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  root_ = folder;
}

void TempTree::TearDown() {
  std::error_code ec;
  // A test may have taken rights away from a folder, and remove_all cannot empty a folder its
  // owner may not write to.
  for (auto& entry : std::filesystem::recursive_directory_iterator(root_, ec)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(root_, ec);
}

std::string TempTree::Linux(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string TempTree::System(const std::string& relative) const {
  std::string path = platform::ToSystemPath(Linux(relative));
  return path;
}

void TempTree::WriteFile(const std::string& relative, const std::string& content) const {
  std::ofstream out(Linux(relative), std::ios::binary);
  out << content;
}

std::string TempTree::ReadFile(const std::string& relative) const {
  std::ifstream in(Linux(relative), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  ChildResult result;
  const std::string error_file = folder + "/child-stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they were added: the error file is opened before the
  // change of folder, so its path is resolved from the parent's working folder.
  posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into `words`, which must not change until the spawn is done.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A program that could not be started leaves the exit code at -1.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal is reported as in a shell: SIGABRT, number 6, gives 134.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The file is complete only once waitpid has returned.
  std::ifstream in(error_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  result.error_output = text.str();
  return result;
}

void WriteZip(const std::string& linux_path, const std::vector<ZipTestEntry>& entries) {
  zipFile zip = zipOpen64(linux_path.c_str(), APPEND_STATUS_CREATE);
  // A failed ASSERT leaves this function but not the calling test, which goes on without a
  // complete archive.
  ASSERT_NE(zip, nullptr);
  for (const ZipTestEntry& e : entries) {
    zip_fileinfo info{};
    if (e.folder) info.external_fa = 0x10;
    info.dosDate = e.dos_time;
    ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    if (!e.content.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(zip, e.content.data(), static_cast<unsigned>(e.content.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

}  // namespace utility_test
