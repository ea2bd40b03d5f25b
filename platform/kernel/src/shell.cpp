#include "platform/kernel/shell.h"

#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "startup.h"
#include "sync_objects.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr HINSTANCE kShellSuccess = 42;

struct ShellState {
  std::mutex lock;
  OpenerHook hook;
  std::optional<std::string> work_tree;  // nullopt: not chosen yet
};

ShellState& State() {
  static ShellState* state = new ShellState;
  return *state;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Starts the opener without a shell and reaps it in the background.
bool StartOpener(const std::string& target) {
  std::vector<std::string> argv = {"xdg-open", target};
  OpenerHook hook;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    hook = State().hook;
  }
  if (hook) return hook(argv);
  std::vector<char*> args = {argv[0].data(), argv[1].data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, args.data(), environ) != 0) {
    sync::Log("cannot start xdg-open");
    return false;
  }
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DetectWorkTree() {
  std::string folder = startup::ProgramPath();
  while (true) {
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};
    folder.resize(slash);
    if (IsDir(folder + "/Bin") && IsDir(folder + "/Games")) return folder;
  }
}

std::string WorkTree() {
  std::lock_guard<std::mutex> guard(State().lock);
  if (!State().work_tree) State().work_tree = DetectWorkTree();
  return *State().work_tree;
}

// True when `path` is an existing regular file inside the work tree (after
// links are resolved).
bool InWorkTree(const std::string& path) {
  const std::string tree = WorkTree();
  if (tree.empty()) return false;
  char real_file[PATH_MAX], real_tree[PATH_MAX];
  if (!realpath(path.c_str(), real_file) || !realpath(tree.c_str(), real_tree)) return false;
  const std::string file(real_file), root(real_tree);
  return file.size() > root.size() && file.compare(0, root.size(), root) == 0 && file[root.size()] == '/';
}

// A "scheme:" prefix other than a drive letter.
bool HasScheme(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

INT StartProgram(std::string_view file, LPCSTR parameters, LPCSTR directory) {
  std::string command = "\"" + std::string(file) + "\"";
  if (parameters && *parameters) command += " " + std::string(parameters);
  PROCESS_INFORMATION info{};
  const std::string application(file);
  if (!CreateProcessA(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory && *directory ? directory : nullptr, nullptr, &info)) {
    return GetLastError() == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF;
  }
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return kShellSuccess;
}

}  // namespace

std::optional<std::string> CheckWebAddress(std::string_view address) {
  address = Trim(address);
  size_t scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos) return std::nullopt;
  std::string_view scheme = address.substr(0, scheme_end);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return std::nullopt;
  std::string_view rest = address.substr(scheme_end + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority, port;
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    for (char c : authority.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
    }
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else {
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    for (char c : host) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return std::nullopt;
    }
  }
  if (port.size() > 5) return std::nullopt;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  if (!port.empty() && std::atoi(std::string(port).c_str()) > 65535) return std::nullopt;
  std::string out;
  for (char ch : address) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (c == ' ' || c >= 0x80) {
      static const char hex[] = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool OpenUrl(std::string_view address) {
  std::optional<std::string> checked = CheckWebAddress(address);
  if (!checked) {
    sync::Log("refused to open \"" + std::string(address) + "\": not a web address");
    return false;
  }
  return StartOpener(*checked);
}

void SetOpenerHook(OpenerHook hook) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().hook = std::move(hook);
}

void SetShellWorkTree(std::string folder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().work_tree = std::move(folder);
}

}  // namespace platform

using namespace platform;

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (operation && *operation && !EqualsIgnoringCase(operation, "open")) {
    sync::Log("refused the shell verb \"" + std::string(operation) + "\"");
    return SE_ERR_NOASSOC;
  }
  std::string_view target = Trim(file ? file : "");
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"') target = target.substr(1, target.size() - 2);
  if (target.empty()) return SE_ERR_FNF;
  if (EqualsIgnoringCase(target, "IEXPLORE") || EqualsIgnoringCase(target, "IEXPLORE.EXE")) {
    return OpenUrl(parameters ? parameters : "") ? kShellSuccess : SE_ERR_NOASSOC;
  }
  if (HasScheme(target)) return OpenUrl(target) ? kShellSuccess : SE_ERR_NOASSOC;
  if (EndsWithIgnoringCase(target, ".exe")) return StartProgram(target, parameters, directory);
  std::string path = ToLinuxPath(target);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    sync::Log("refused to open \"" + std::string(target) + "\": no such file");
    return SE_ERR_FNF;
  }
  if (!InWorkTree(path)) {
    sync::Log("refused to open \"" + std::string(target) + "\": outside the work tree");
    return SE_ERR_ACCESSDENIED;
  }
  char real[PATH_MAX];
  return realpath(path.c_str(), real) && StartOpener(real) ? kShellSuccess : SE_ERR_NOASSOC;
}
