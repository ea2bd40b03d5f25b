/*
 * Builds and inspects the folder trees the update tests work on. A TempRoot supplies a fresh
 * directory, WriteFile, RandomBytes and WriteZip provide its content, and TreeDigests, TreeTimes
 * and Temporaries take snapshots that a test can compare. MakeUnwritable blocks writes to one
 * folder, and the TempRoot destructor calls MakeWritable on subfolders so that they can be
 * deleted. Two more helpers flatten task events into numbers or text for assertions.
 */
#include "test_files.h"

#include "platform/kernel/path.h"
#include "update/core/StagedInstall.h"
#include "common/md5_stream.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <minizip/zip.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace update_test {
namespace fs = std::filesystem;

namespace {

// O_DIRECTORY makes the open fail for anything but a folder. The flags are read before they are
// written, so the folder's other attributes survive the change.
bool SetImmutable(const std::string& linux_path, bool on) {
  const int fd = open(linux_path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

}  // namespace

TempRoot::TempRoot() {
  char folder[] = "/tmp/update-task-XXXXXX";
  path_ = mkdtemp(folder);
}

TempRoot::~TempRoot() {
  std::error_code ec;
  // The iterator enters a folder only when it is incremented, so a folder is unlocked before its
  // contents are visited. Links are skipped because is_directory follows them and the chmod would
  // land on their target.
  for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) MakeWritable(it->path().string());
  }
  fs::remove_all(path_, ec);
}

std::string TempRoot::System(const std::string& relative) const { return platform::ToSystemPath(Linux(relative)); }

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& linux_path) {
  std::ifstream in(linux_path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& linux_path, const std::string& bytes) {
  fs::create_directories(fs::path(linux_path).parent_path());
  std::ofstream out(linux_path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

std::map<std::string, std::string> TreeDigests(const std::string& linux_folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(linux_folder, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec) && it->is_regular_file(ec)) {
      out[it->path().lexically_relative(linux_folder).generic_string()] =
          common::Md5OfText(ReadFile(it->path().string()));
    }
  }
  return out;
}

std::vector<std::string> Temporaries(const std::string& linux_folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(linux_folder, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (update::IsTemporaryName(it->path().filename().string()) ||
        it->path().filename().string().find(".part~") != std::string::npos) {
      out.push_back(it->path().lexically_relative(linux_folder).generic_string());
    }
  }
  return out;
}

std::map<std::string, long long> TreeTimes(const std::string& linux_folder) {
  std::map<std::string, long long> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(linux_folder, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat st {};
    if (!it->is_symlink(ec) && it->is_regular_file(ec) && stat(it->path().c_str(), &st) == 0) {
      // Seconds and nanoseconds merge into one number: 2 s and 5 ns give 2000000005. This can
      // reveal a file rewritten with identical bytes, which its digest can't.
      out[it->path().lexically_relative(linux_folder).generic_string()] =
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
  }
  return out;
}

bool WriteZip(const std::string& linux_path, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(fs::path(linux_path).parent_path());
  zipFile zip = zipOpen64(linux_path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo info{};
    // Once a step fails, ok stays false and the remaining entry calls are skipped, yet zipClose
    // below still runs and frees the handle.
    ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1) == ZIP_OK;
    ok = ok && (bytes.empty() || zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK);
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool MakeUnwritable(const std::string& linux_folder) {
  // Root bypasses permission bits, so it needs the immutable flag; for other users mode 0555 still
  // allows listing and reading.
  if (geteuid() == 0) return SetImmutable(linux_folder, true);
  return chmod(linux_folder.c_str(), 0555) == 0;
}

void MakeWritable(const std::string& linux_folder) {
  // The flag goes first, since chmod fails on an immutable folder.
  SetImmutable(linux_folder, false);
  chmod(linux_folder.c_str(), 0755);
}

std::vector<int32_t> Kinds(const std::vector<update::TaskEvent>& events) {
  std::vector<int32_t> out;
  for (const update::TaskEvent& event : events) out.push_back(event.kind);
  return out;
}

std::string KindsText(const std::vector<update::TaskEvent>& events) {
  std::string out;
  for (const update::TaskEvent& event : events) {
    out += std::to_string(event.kind);
    // A failed or aborted event of kind k with text x prints as "k(x) "; other kinds print the
    // number alone.
    if (!event.text.empty() && (event.kind == update::kEventFailed || event.kind == update::kEventAborted)) {
      out += "(" + event.text + ")";
    }
    out += " ";
  }
  return out;
}

}  // namespace update_test
