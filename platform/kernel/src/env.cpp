#include "platform/kernel/env.h"

#include "platform/kernel/cmdline.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/terminal.h"
#include "startup.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

extern char** environ;

namespace platform {
namespace {

std::mutex& EnvLock() {
  static std::mutex lock;
  return lock;
}

// Every environment array and entry Set made, kept to the end of the
// process (never destroyed: threads may read the environment during exit).
struct Kept {
  std::vector<std::unique_ptr<char*[]>> arrays;
  std::vector<std::unique_ptr<char[]>> entries;
};
Kept& KeptEnvironment() {
  static Kept* kept = new Kept;
  return *kept;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool ValidName(std::string_view name) { return !name.empty() && name.find('=') == std::string_view::npos; }

// The entry of `name` in the C environment: the exact spelling first, else
// one that differs only in case. Caller holds the lock.
const char* FindEntryLocked(std::string_view name) {
  const char* folded = nullptr;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry_name = env::EntryName(*e);
    if (entry_name == name) return *e;
    if (!folded && SameNameIgnoringCase(entry_name, name)) folded = *e;
  }
  return folded;
}

struct StartState {
  std::vector<std::string> argv;
  std::optional<std::string> command_line;
  bool captured = false;
};

StartState& Start() {
  static StartState state;
  return state;
}

// Runs before main: glibc hands constructors argc, argv and the environment.
__attribute__((constructor)) void CaptureStart(int argc, char** argv, char**) {
  StartState& s = Start();
  startup::SetUpTerminalStreams();
  if (const char* carried = std::getenv(startup::kEnvCommandLine)) {
    // The text is ours when it splits into exactly the words we were started
    // with: the starter split it into our argv. That holds whether or not the
    // starter is still alive; a grandchild started by other means with other
    // words does not take it as its own.
    std::vector<std::string> words = SplitCommandLine(carried);
    bool ours = argv != nullptr && words.size() == static_cast<size_t>(argc);
    for (int i = 0; ours && i < argc; ++i) ours = argv[i] != nullptr && words[i] == argv[i];
    if (ours) s.command_line = std::string(carried);
    unsetenv(startup::kEnvCommandLine);
  }
  if (!argv) return;
  for (int i = 0; i < argc && argv[i]; ++i) {
    // Arguments from a Linux starter (a shell) come in its UTF-8; a parent
    // of the layer carries its GBK command line and the child's argv is
    // split from it.
    std::string arg = s.command_line ? std::string(argv[i]) : GbkFromLinuxArgument(argv[i]);
    if (arg != argv[i]) argv[i] = strdup(arg.c_str());  // main sees the GBK text; kept for the process's life
    s.argv.push_back(std::move(arg));
  }
  s.captured = true;
}

}  // namespace

namespace startup {

const std::optional<std::string>& CarriedCommandLine() { return Start().command_line; }

const std::vector<std::string>& Argv() {
  StartState& s = Start();
  static std::once_flag fallback;
  std::call_once(fallback, [&] {
    if (s.captured) return;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t pos = 0; pos < all.size();) {
      size_t end = all.find('\0', pos);
      if (end == std::string::npos) end = all.size();
      s.argv.push_back(all.substr(pos, end - pos));
      pos = end + 1;
    }
  });
  return s.argv;
}

const std::string& ProgramPath() {
  static const std::string path = [] {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  }();
  return path;
}

std::string ProgramFolder() {
  const std::string& path = ProgramPath();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace startup

namespace env {

std::string_view EntryName(std::string_view entry) {
  size_t eq = entry.find('=');
  // Windows keeps per-drive entries such as "=C:=C:\"; their name includes
  // the leading '='.
  if (eq == 0) eq = entry.find('=', 1);
  return eq == std::string_view::npos ? std::string_view() : entry.substr(0, eq);
}

std::optional<std::string> Get(std::string_view name) {
  if (!ValidName(name)) return std::nullopt;
  std::lock_guard<std::mutex> guard(EnvLock());
  const char* entry = FindEntryLocked(name);
  if (!entry) return std::nullopt;
  return std::string(std::strchr(entry, '=') + 1);
}

bool Set(std::string_view name, const std::optional<std::string>& value) {
  if (!ValidName(name)) return false;
  std::lock_guard<std::mutex> guard(EnvLock());
  const char* found = FindEntryLocked(name);
  const std::string spelling = found ? std::string(EntryName(found)) : std::string(name);
  // A new array with the change replaces `environ` whole; the old one and
  // its entries stay allocated (setenv would free them), as a thread of
  // ours or a library's may be inside getenv walking them.
  size_t count = 0;
  while (environ && environ[count]) ++count;
  auto array = std::make_unique<char*[]>(count + 2);
  char* changed = nullptr;  // the new entry; a changed one keeps its place
  if (value) {
    const std::string text = spelling + "=" + *value;
    auto entry = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(entry.get(), text.c_str(), text.size() + 1);
    changed = entry.get();
    KeptEnvironment().entries.push_back(std::move(entry));
  }
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    if (environ[i] != found) {
      array[out++] = environ[i];
    } else if (changed) {
      array[out++] = changed;
      changed = nullptr;
    }
  }
  if (changed) array[out++] = changed;
  array[out] = nullptr;
  environ = array.get();
  KeptEnvironment().arrays.push_back(std::move(array));
  return true;
}

std::vector<std::string> Entries() {
  std::lock_guard<std::mutex> guard(EnvLock());
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
  return out;
}

std::optional<std::vector<std::string>> ParseBlock(const char* block, size_t max_bytes) {
  if (!block) return std::nullopt;
  std::vector<std::string> entries;
  size_t pos = 0;
  while (pos < max_bytes) {
    const void* nul = std::memchr(block + pos, '\0', max_bytes - pos);
    if (!nul) return std::nullopt;
    size_t len = static_cast<const char*>(nul) - (block + pos);
    if (len == 0) return entries;  // the second NUL of the end
    entries.emplace_back(block + pos, len);
    pos += len + 1;
  }
  return std::nullopt;
}

}  // namespace env
}  // namespace platform

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::optional<std::string> value = platform::env::Get(name);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  value = platform::GbkFromLinux(*value);  // a value set from a UTF-8 shell
  // Success clears the last error, so an empty value (result 0) can be told
  // from an absent one.
  SetLastError(ERROR_SUCCESS);
  const DWORD length = static_cast<DWORD>(value->size());
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, value->data(), length);
  buffer[length] = '\0';
  return length;
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !platform::env::Set(name, value ? std::optional<std::string>(value) : std::nullopt)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

LPSTR GetEnvironmentStringsA() {
  std::vector<std::string> entries = platform::env::Entries();
  size_t total = 1;
  for (const auto& e : entries) total += e.size() + 1;
  if (entries.empty()) total = 2;
  char* block = static_cast<char*>(std::malloc(total));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  char* out = block;
  for (const auto& e : entries) {
    std::memcpy(out, e.c_str(), e.size() + 1);
    out += e.size() + 1;
  }
  if (entries.empty()) *out++ = '\0';
  *out = '\0';
  return block;
}

BOOL FreeEnvironmentStringsA(LPSTR block) {
  std::free(block);
  return TRUE;
}
