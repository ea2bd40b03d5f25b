#include "platform/kernel/module.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr HMODULE kProgramModule = 0x00400000;
constexpr HMODULE kLayerModule = 0x7FFE0000;
constexpr HMODULE kFirstModule = 0x10000000;

enum class ModuleKind { Library, StandIn };

struct ModuleRecord {
  ModuleKind kind = ModuleKind::Library;
  void* dl = nullptr;
  link_map* lm = nullptr;
  std::string linux_path;
  std::string key;  // lower-case deliverable base name, "network.so"
  int loads = 0;    // LoadLibrary references (each holds one dlopen reference)
  std::map<std::string, FARPROC> exports;  // stand-ins
};

struct StandIn {
  enum { Exports, Missing, Redirect } kind;
  std::map<std::string, FARPROC> exports;
  std::string path;
};

struct Modules {
  std::recursive_mutex mutex;
  std::map<HMODULE, ModuleRecord> records;
  HMODULE next = kFirstModule;
  std::map<std::string, FARPROC> system_functions;
  std::map<std::string, StandIn> stand_ins;
  std::vector<std::string> extra_roots;
};

Modules& M() {
  static Modules* modules = new Modules;
  return *modules;
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

std::string ProgramLinuxPath() {
  static const std::string path = RealPath("/proc/self/exe");
  return path;
}

std::string FolderOf(const std::string& linux_path) {
  size_t slash = linux_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : linux_path.substr(0, slash);
}

bool IsFolder(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string_view BaseOf(std::string_view name) {
  size_t sep = FindLastSeparator(name, true);
  return sep == std::string_view::npos ? name : name.substr(sep + 1);
}

// Lower-case deliverable base name of a module name: "..\NETWORK.DLL" -> "network.so".
std::string KeyOf(std::string_view name) { return AsciiLower(DeliverableName(BaseOf(name), PathKind::Module)); }

std::string KeyOfLinuxPath(const std::string& linux_path) {
  return AsciiLower(Utf8ToGbk(linux_path.substr(linux_path.rfind('/') + 1)));
}

std::vector<std::string> AllowedRoots() {
  std::vector<std::string> roots;
  std::string dir = FolderOf(ProgramLinuxPath());
  std::string tree = dir;
  for (std::string up = dir; !up.empty();) {
    if (IsFolder(up + "/Bin") && IsFolder(up + "/Modules")) {
      tree = up;
      break;
    }
    if (up == "/") break;
    up = FolderOf(up);
  }
  roots.push_back(tree);
  if (auto work = env::Get("WORK_DIR"); work && !work->empty() && (*work)[0] == '/') roots.push_back(RealPath(*work));
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  for (const std::string& r : M().extra_roots) roots.push_back(r);
  return roots;
}

bool InsideRoots(const std::string& real) {
  for (const std::string& root : AllowedRoots()) {
    if (root.empty()) continue;
    if (root == "/" || real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                                        real[root.size()] == '/')) {
      return true;
    }
  }
  return false;
}

link_map* LinkMapOf(void* dl) {
  link_map* lm = nullptr;
  if (dl && dlinfo(dl, RTLD_DI_LINKMAP, &lm) != 0) return nullptr;
  return lm;
}

link_map* ProgramLinkMap() {
  static link_map* lm = LinkMapOf(dlopen(nullptr, RTLD_NOW));
  return lm;
}

// Record for a link map, made on first sight (caller holds the lock).
HMODULE RecordFor(link_map* lm, const std::string& linux_path) {
  Modules& m = M();
  for (auto& [id, r] : m.records) {
    if (r.kind == ModuleKind::Library && r.lm == lm) return id;
  }
  HMODULE id = m.next;
  m.next += 0x10000;
  ModuleRecord& r = m.records[id];
  r.lm = lm;
  r.linux_path = linux_path;
  r.key = KeyOfLinuxPath(linux_path);
  return id;
}

HMODULE StandInRecord(const std::string& key, const StandIn& s) {
  Modules& m = M();
  for (auto& [id, r] : m.records) {
    if (r.kind == ModuleKind::StandIn && r.key == key) return id;
  }
  HMODULE id = m.next;
  m.next += 0x10000;
  ModuleRecord& r = m.records[id];
  r.kind = ModuleKind::StandIn;
  r.key = key;
  r.exports = s.exports;
  return id;
}

// Finds the file a LoadLibraryA name stands for ("" when there is none).
std::string Locate(std::string_view name) {
  bool has_folder = FindLastSeparator(name, true) != std::string_view::npos || (name.size() > 1 && name[1] == ':');
  if (has_folder) {
    std::string p = ToLinuxPath(name, PathKind::Module);
    return IsRegularFile(p) ? RealPath(p) : std::string();
  }
  std::vector<std::string> folders = {FolderOf(ProgramLinuxPath())};
  if (char* cwd = getcwd(nullptr, 0)) {
    folders.emplace_back(cwd);
    free(cwd);
  }
  for (const std::string& folder : folders) {
    std::string p = ToLinuxPath(ToSystemPath(folder) + "\\" + std::string(name), PathKind::Module);
    if (IsRegularFile(p)) return RealPath(p);
  }
  return std::string();
}

bool IsSystemKey(const std::string& key) {
  static const std::set<std::string> kNames = {
      "advapi32", "comctl32", "comdlg32", "crypt32",  "dbghelp",  "dwmapi",   "gdi32",   "gdiplus",
      "icmp",     "imm32",    "iphlpapi", "kernel32", "msimg32",  "mpr",      "netapi32", "ntdll",
      "ole32",    "oleaut32", "psapi",    "rpcrt4",   "secur32",  "setupapi", "shell32", "shlwapi",
      "urlmon",   "user32",   "userenv",  "uxtheme",  "version",  "winmm",    "wininet", "winspool",
      "wintrust", "ws2_32",   "wsock32",  "msvcrt",
  };
  std::string base = key.size() > 3 && key.compare(key.size() - 3, 3, ".so") == 0 ? key.substr(0, key.size() - 3) : key;
  return kNames.count(base) != 0;
}

void Report(const char* what, std::string_view name, const char* detail) {
  std::fprintf(stderr, "platform: %s \"%.*s\"%s%s\n", what, static_cast<int>(name.size()), name.data(),
               detail ? ": " : "", detail ? detail : "");
}

}  // namespace

bool IsSystemLibraryName(std::string_view name) { return IsSystemKey(KeyOf(name)); }

HMODULE ModuleFromAddress(const void* address) {
  Dl_info info;
  link_map* lm = nullptr;
  if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) || !lm) return 0;
  if (lm == ProgramLinkMap()) return kProgramModule;
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  std::string path = RealPath(info.dli_fname ? info.dli_fname : "");
  return RecordFor(lm, path.empty() ? std::string(info.dli_fname ? info.dli_fname : "") : path);
}

std::string ModuleLinuxPath(HMODULE module) {
  if (module == 0 || module == kProgramModule) return ProgramLinuxPath();
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  auto it = M().records.find(module);
  return it == M().records.end() ? std::string() : it->second.linux_path;
}

void* ModuleDlHandle(HMODULE module) {
  if (module == 0 || module == kProgramModule) {
    static void* program = dlopen(nullptr, RTLD_NOW);
    return program;
  }
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  auto it = M().records.find(module);
  if (it == M().records.end() || it->second.kind != ModuleKind::Library) return nullptr;
  ModuleRecord& r = it->second;
  if (!r.dl) {
    // a module we did not load ourselves: a handle without a new load
    r.dl = dlopen(r.linux_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (r.dl) dlclose(r.dl);  // the loader keeps it; we only need the handle value
  }
  return r.dl;
}

void RegisterSystemFunction(const std::string& name, FARPROC function) {
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  M().system_functions[name] = function;
}

void AddModuleRoot(const std::string& linux_folder) {
  std::string real = RealPath(linux_folder);
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  if (!real.empty()) M().extra_roots.push_back(real);
}

void RegisterModuleStandIn(const std::string& name, std::map<std::string, FARPROC> exports) {
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  M().stand_ins[KeyOf(name)] = StandIn{StandIn::Exports, std::move(exports), {}};
}

void RegisterMissingModule(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  M().stand_ins[KeyOf(name)] = StandIn{StandIn::Missing, {}, {}};
}

void RegisterModuleRedirect(const std::string& name, const std::string& linux_path) {
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  M().stand_ins[KeyOf(name)] = StandIn{StandIn::Redirect, {}, linux_path};
}

void ClearModuleStandIns() {
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  Modules& m = M();
  m.stand_ins.clear();
  for (auto it = m.records.begin(); it != m.records.end();) {
    it = it->second.kind == ModuleKind::StandIn ? m.records.erase(it) : std::next(it);
  }
}

}  // namespace platform

using namespace platform;

HMODULE LoadLibraryA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string key = KeyOf(name);
  std::string path;
  {
    std::lock_guard<std::recursive_mutex> lock(M().mutex);
    auto s = M().stand_ins.find(key);
    if (s != M().stand_ins.end()) {
      if (s->second.kind == StandIn::Missing) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
      }
      if (s->second.kind == StandIn::Exports) {
        HMODULE id = StandInRecord(key, s->second);
        ++M().records[id].loads;
        return id;
      }
      path = RealPath(s->second.path);
    }
  }
  if (path.empty()) {
    if (IsSystemKey(key)) return kLayerModule;
    path = Locate(name);
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!InsideRoots(path)) {
    Report("refused to load a module outside the work tree", path, nullptr);
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // without our lock: constructors may call us
  if (!dl) {
    Report("cannot load", name, dlerror());
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::lock_guard<std::recursive_mutex> lock(M().mutex);
  link_map* lm = LinkMapOf(dl);
  HMODULE id = RecordFor(lm, path);
  ModuleRecord& r = M().records[id];
  r.dl = dl;
  ++r.loads;
  return id;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  std::unique_lock<std::recursive_mutex> lock(M().mutex);
  if (module == kLayerModule) {
    auto it = M().system_functions.find(name);
    if (it != M().system_functions.end()) return it->second;
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  link_map* owner = nullptr;
  if (module != 0 && module != kProgramModule) {
    auto it = M().records.find(module);
    if (it == M().records.end()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    if (it->second.kind == ModuleKind::StandIn) {
      auto e = it->second.exports.find(name);
      if (e != it->second.exports.end() && e->second) return e->second;
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
    owner = it->second.lm;
  } else {
    owner = ProgramLinkMap();
  }
  lock.unlock();
  void* dl = ModuleDlHandle(module);
  void* symbol = dl ? dlsym(dl, name) : nullptr;
  // Only the module's own exports count, not those of libraries it uses.
  Dl_info info;
  link_map* lm = nullptr;
  if (!symbol || !dladdr1(symbol, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) || lm != owner) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == kLayerModule || module == kProgramModule) return TRUE;
  void* to_close = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(M().mutex);
    auto it = M().records.find(module);
    if (it == M().records.end() || it->second.loads <= 0) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
    ModuleRecord& r = it->second;
    --r.loads;
    if (r.kind == ModuleKind::Library) to_close = r.dl;
    if (r.loads == 0) M().records.erase(it);
  }
  if (to_close) dlclose(to_close);
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
  if (!name) return kProgramModule;
  if (!*name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string key = KeyOf(name);
  std::string_view base = BaseOf(name);
  if (AsciiLower(DeliverableName(base, PathKind::Program)) == KeyOfLinuxPath(ProgramLinuxPath())) {
    return kProgramModule;
  }
  {
    std::lock_guard<std::recursive_mutex> lock(M().mutex);
    auto s = M().stand_ins.find(key);
    if (s != M().stand_ins.end() && s->second.kind != StandIn::Redirect) {
      for (auto& [id, r] : M().records) {
        if (r.kind == ModuleKind::StandIn && r.key == key && r.loads > 0) return id;
      }
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    if (IsSystemKey(key)) return kLayerModule;
    for (auto& [id, r] : M().records) {
      if (r.kind == ModuleKind::Library && r.key == key && r.loads > 0) return id;
    }
  }
  // Loaded by someone else: look it up by soname (or path), without loading.
  std::vector<std::string> tries;
  if (base.size() != std::string_view(name).size()) tries.push_back(RealPath(ToLinuxPath(name, PathKind::Module)));
  tries.push_back(GbkToUtf8(DeliverableName(base, PathKind::Module)));
  for (const std::string& t : tries) {
    if (t.empty()) continue;
    void* dl = dlopen(t.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!dl) continue;
    link_map* lm = LinkMapOf(dl);
    std::string path = lm && lm->l_name ? RealPath(lm->l_name) : std::string();
    dlclose(dl);
    if (!lm || lm == ProgramLinkMap()) continue;
    std::lock_guard<std::recursive_mutex> lock(M().mutex);
    return RecordFor(lm, path);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return 0;
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HMODULE found = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? ModuleFromAddress(name) : GetModuleHandleA(name);
  *module = found;
  if (!found) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (!(flags & (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_PIN))) {
    // a counted reference, released by FreeLibrary
    std::string path = ModuleLinuxPath(found);
    std::lock_guard<std::recursive_mutex> lock(M().mutex);
    auto it = M().records.find(found);
    if (it != M().records.end()) {
      if (it->second.kind == ModuleKind::Library) {
        void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (dl) {
          it->second.dl = dl;
          ++it->second.loads;
        }
      } else {
        ++it->second.loads;
      }
    }
  }
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  bool program = module == 0 || module == kProgramModule || module == kLayerModule;
  std::string linux_path = program ? ProgramLinuxPath() : ModuleLinuxPath(module);
  if (linux_path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string text = ToSystemPath(linux_path, program ? PathKind::Program : PathKind::Module);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (text.size() + 1 > size) {
    size_t len = SafeCutLength(text, size - 1);
    std::memcpy(buffer, text.data(), len);
    buffer[len] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(text.size());
}
