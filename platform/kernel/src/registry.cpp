/*
 * Implements the Win32 registry calls over two text files, one per hive. A call takes the
 * registry's mutex, turns its handle into a KeyRef with RootRef and gets the tree from Load, which
 * parses the file again when its stamp differs. A change also takes the file's PathLock, reloads
 * with LoadToChange, edits the tree and saves it through Store. Open keys hold a path, not a
 * pointer, because reloading replaces the whole tree. Syncing to the disk is put off until the
 * last handle closes, RegFlushKey or exit. Keys of the built-in servers are answered from a table
 * when no stored key exists.
 */
#include "platform/kernel/registry.h"

#include "file_internal.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// `data` holds the raw bytes as the caller gave them, for text including its NUL if the caller
// counted it. An empty name is the key's default value.
struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct Key {
  // As spelled when the key was created; `children` is keyed by the lower-case form, so lookups
  // ignore case while listings still show this spelling.
  std::string name;
  std::map<std::string, Key> children;  // by lower-case name
  std::vector<Value> values;            // in the order first set
};

// The values index both Registry::hives and kHiveFiles, so all of them must stay in step.
enum HiveId { kCurrentUser = 0, kLocalMachine = 1, kHiveCount = 2 };

// Tells whether a file is still the one that was parsed. A replacement by rename normally shows in
// the inode, a write in place in the size or the time.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  int64_t mtime_ns = 0;
  bool operator==(const Stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime_ns == o.mtime_ns;
  }
};

struct Hive {
  Key root;
  // Empty means that the tree must not be relied on, and the next Load reads the file again.
  std::optional<Stamp> stamp;  // of the file the tree was read from
  bool unsynced = false;       // written since the last sync to the disk
};

// An open key: its hive and the path below the hive's root.
struct KeyRef {
  HiveId hive;
  std::vector<std::string> path;
};

struct Registry {
  // Guards everything below. It is taken before a file's PathLock, and each call has to keep this
  // order to avoid a deadlock.
  std::mutex mutex;
  Hive hives[kHiveCount];
  std::string folder;  // the folder the hives were read from
  std::map<HKEY, KeyRef> open;
  HKEY next = 0x100;
};

Registry& R() {
  // Not destroyed at exit, as SyncHivesAtExit still needs it then.
  static Registry* registry = new Registry;
  return *registry;
}

const char* kHiveFiles[kHiveCount] = {"current_user.reg", "local_machine.reg"};
const char kHeader[] = "platform-registry 1";

std::string Lower(std::string_view s) { return AsciiLower(s); }

// Key paths split on '\' only ('/' is a valid name character), skipping
// GBK trail bytes; empty parts are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t pos = 0; pos < path.size();) {
    size_t len = CharLength(path, pos);
    if (len == 1 && path[pos] == '\\') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.append(path.substr(pos, len));
    }
    pos += len;
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// ---- the hive file: "key <path>" lines, each followed by its "val" lines

std::string Escape(std::string_view s) {
  static const char kHex[] = "0123456789ABCDEF";
  // The leading '=' gives even an empty name a visible token: the default value is written as "=".
  // "A B%" becomes "=A%20B%25".
  std::string out = "=";
  for (unsigned char c : s) {
    // Space and line feed separate tokens and lines in the file and '%' starts an escape, so all
    // three must be escaped; bytes from 0x80 up pass unchanged.
    if (c <= 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view token, std::string* out) {
  if (token.empty() || token[0] != '=') return false;
  out->clear();
  for (size_t i = 1; i < token.size(); ++i) {
    if (token[i] != '%') {
      *out += token[i];
      continue;
    }
    // Both digits must lie inside the token: in "=%4" i is 1, and 1 + 2 is not below the size 3.
    if (i + 2 >= token.size()) return false;
    int hi = HexDigit(token[i + 1]), lo = HexDigit(token[i + 2]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::string Hex(std::string_view data) {
  static const char kHex[] = "0123456789abcdef";
  // Empty data still needs a token, as ParseHive expects four on a "val" line with a valid last
  // one; Unhex turns "-" back into nothing.
  if (data.empty()) return "-";
  std::string out;
  for (unsigned char c : data) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

bool Unhex(std::string_view text, std::string* out) {
  out->clear();
  if (text == "-") return true;
  if (text.size() % 2) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

Key* Child(Key& key, const std::string& name, bool create) {
  auto it = key.children.find(Lower(name));
  if (it != key.children.end()) return &it->second;
  if (!create) return nullptr;
  // std::map does not move its nodes, so the pointer survives later inserts; it ends when the key
  // is erased or the hive is reloaded.
  Key& child = key.children[Lower(name)];
  child.name = name;
  return &child;
}

// The pointer goes into a vector, so it must not be kept once values are added or removed.
Value* FindValue(Key& key, std::string_view name) {
  for (Value& v : key.values) {
    if (EqualsNoCase(v.name, name)) return &v;
  }
  return nullptr;
}

// A damaged line is skipped; the rest of the hive is kept.
Key ParseHive(const std::string& text) {
  Key root;
  // "val" lines before the first "key" line belong to the root, which Serialize writes without a
  // "key" line.
  Key* current = &root;
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line(text.data() + pos, (nl == std::string::npos ? text.size() : nl) - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (first) {
      first = false;
      if (line == kHeader) continue;
    }
    std::vector<std::string_view> tokens;
    // The <= lets a trailing space give one more, empty token, so "key =A" has two tokens, while
    // the same line with a space at its end has three and is skipped.
    for (size_t start = 0; start <= line.size();) {
      size_t space = line.find(' ', start);
      if (space == std::string_view::npos) space = line.size();
      tokens.push_back(line.substr(start, space - start));
      start = space + 1;
    }
    std::string name;
    if (tokens.size() == 2 && tokens[0] == "key" && Unescape(tokens[1], &name)) {
      current = &root;
      // Creates missing parents on the way, so a key line works without lines for the keys above
      // it.
      for (const std::string& part : SplitKeyPath(name)) current = Child(*current, part, true);
    } else if (tokens.size() == 4 && tokens[0] == "val" && Unescape(tokens[1], &name)) {
      Value v;
      v.name = name;
      v.type = static_cast<DWORD>(std::strtoul(std::string(tokens[2]).c_str(), nullptr, 10));
      if (!Unhex(tokens[3], &v.data)) continue;
      // A repeated name replaces the earlier value, which keeps names unique within a key as
      // RegSetValueExA does.
      if (Value* existing = FindValue(*current, v.name)) *existing = v;
      else current->values.push_back(v);
    }
  }
  return root;
}

// A key's line and values come before its children, because ParseHive adds each "val" line to the
// last key read. Nested names are joined with '\', as in "key =Software\Classes".
void Serialize(const Key& key, const std::string& path, std::string* out) {
  if (!path.empty()) *out += "key " + Escape(path) + "\n";
  for (const Value& v : key.values) {
    *out += "val " + Escape(v.name) + " " + std::to_string(v.type) + " " + Hex(v.data) + "\n";
  }
  for (const auto& [lower, child] : key.children) {
    Serialize(child, path.empty() ? child.name : path + "\\" + child.name, out);
  }
}

std::optional<Stamp> StampOf(const std::string& file) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return std::nullopt;
  Stamp s;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000ll + st.st_mtim.tv_nsec;
  return s;
}

std::string HivePath(HiveId hive) { return RegistryFolder() + "/" + kHiveFiles[hive]; }

// The hive as it is on disk now (caller holds the registry's mutex).
Hive& Load(HiveId id) {
  Registry& r = R();
  std::string folder = RegistryFolder();
  if (folder != r.folder) {  // the folder changed (tests): forget every cache
    for (Hive& h : r.hives) h = Hive();
    r.folder = folder;
  }
  Hive& hive = r.hives[id];
  std::string file = HivePath(id);
  // Taken before reading: if the file is replaced in between, the kept stamp is the old one and
  // the next Load reads again.
  std::optional<Stamp> now = StampOf(file);
  if (now && hive.stamp && *now == *hive.stamp) return hive;
  // A missing or unreadable file gives an empty hive without a stamp, so each later Load tries
  // again.
  hive.root = Key();
  hive.stamp.reset();
  std::string text;
  if (now && fileutil::ReadAll(file, &text)) {
    hive.root = ParseHive(text);
    hive.stamp = now;
  }
  return hive;
}

// The hive read again under the file's lock, for a change: files replaced
// in quick turns by other processes may reuse an inode with the same size
// and the same coarse time, which the stamp cannot tell apart.
Hive& LoadToChange(HiveId id) {
  // Key pointers from before this call must not be used afterwards, as Load builds a new tree.
  R().hives[id].stamp.reset();
  return Load(id);
}

// Syncs the hives written since their last sync (caller holds the mutex).
void SyncHives() {
  Registry& r = R();
  for (int id = 0; id < kHiveCount; ++id) {
    if (!r.hives[id].unsynced) continue;
    r.hives[id].unsynced = false;
    fileutil::SyncFile(HivePath(static_cast<HiveId>(id)));
  }
}

// A change set ends when its last open key is closed, at a flush and at exit.
void SyncHivesAtExit() {
  std::lock_guard<std::mutex> lock(R().mutex);
  SyncHives();
}

void SyncAtExitOnce() {
  // The static runs its initialiser once, so the handler is registered a single time however often
  // Store calls this.
  static const bool registered = std::atexit(SyncHivesAtExit) == 0;
  (void)registered;
}

// Each change replaces the hive's file whole (a temporary file renamed over
// it), so another process or a crash of this one sees the old or the new
// tree; the file is synced to the disk once, when the change set ends
// (SyncHives).
bool Store(HiveId id) {
  // The caller holds the mutex and the file's lock and has loaded the hive with LoadToChange;
  // otherwise the tree written here could undo another process's change.
  Hive& hive = R().hives[id];
  std::string text = std::string(kHeader) + "\n";
  Serialize(hive.root, "", &text);
  std::string file = HivePath(id);
  if (!fileutil::WriteAtomic(file, text, false)) return false;
  // The stamp of the file just written, so the next Load keeps this tree instead of parsing its
  // own output.
  hive.stamp = StampOf(file);
  hive.unsynced = true;
  SyncAtExitOnce();
  return true;
}

bool EnsureFolder() {
  std::string folder = RegistryFolder();
  if (folder.empty()) return false;
  // Makes each part in turn: "/a/b" tests "/a" and then "/a/b". Callers run this before locking
  // the hive, whose file lies in this folder.
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos == folder.size() || folder[pos] == '/') {
      std::string part = folder.substr(0, pos);
      struct stat st;
      // Another process may make the same folder between the two calls.
      if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// ---- the in-process servers this platform reports as installed: the video
// chat filters, registered to the program's "Video" folder. Their
// registration entry points never run here.

struct InstalledServer {
  const char* clsid;
  const char* file;
};

const InstalledServer kInstalledServers[] = {
    {"{70D5BFE1-18AC-4425-93ED-6EF6D8F2A25F}", "brAudioDecoder.ax"},
    {"{7C1EE535-553F-4EE6-A5F2-093C827D5C73}", "brAudioEncoder.ax"},
    {"{A7A0342B-A7EB-4AC3-A347-B706E5317080}", "brAudioSink.ax"},
    {"{F255ABCB-7875-4D58-8D39-93084F6E71E8}", "brAudioSource.ax"},
    {"{0F5D5373-1DFC-43A5-920E-B7C7672B52F8}", "brVideoSink.ax"},
    {"{19987BE6-A393-4F3B-8006-CF34F4475838}", "brVideoSource.ax"},
    {"{45E88380-8326-4B45-8676-E798DC90729B}", "brVideoDecoder.ax"},
    {"{E6F0E3E1-F38F-4635-B69B-71D92E3D0CBF}", "brVideoEncoder.ax"},
};

// HKEY_CLASSES_ROOT is shown as this path in the local machine hive.
const std::vector<std::string> kClassesPrefix = {"Software", "Classes"};

// The installed server whose key `path` (in HKLM) is, or that lies below
// `path` when `prefix_ok`.
const InstalledServer* InstalledAt(HiveId hive, const std::vector<std::string>& path, bool prefix_ok) {
  if (hive != kLocalMachine) return nullptr;
  const char* fixed[] = {"software", "classes", "clsid"};
  // Compares as many of the three fixed parts as the path has, so "Software" passes and
  // "Software\Foo" does not.
  for (size_t i = 0; i < path.size() && i < 3; ++i) {
    if (Lower(path[i]) != fixed[i]) return nullptr;
  }
  // A path this short names a key above all the servers; the first entry serves only as an answer
  // that is not null.
  if (path.size() < 4) return prefix_ok ? &kInstalledServers[0] : nullptr;
  for (const InstalledServer& s : kInstalledServers) {
    if (!EqualsNoCase(path[3], s.clsid)) continue;
    // Five parts must end in InprocServer32, the key that carries the server's path; four name the
    // server's own key, which counts only with `prefix_ok`.
    if (path.size() == 5 && EqualsNoCase(path[4], "InprocServer32")) return &s;
    if (path.size() == 4 && prefix_ok) return &s;
    return nullptr;
  }
  return nullptr;
}

std::string InstalledServerPath(const InstalledServer& server) {
  char program[MAX_PATH * 4];
  DWORD len = GetModuleFileNameA(0, program, sizeof(program));
  std::string folder(program, len);
  size_t sep = FindLastSeparator(folder);
  // Keeps the separator, so "C:\Game\run.exe" leads to "C:\Game\Video\" plus the file name;
  // without a separator the result is relative.
  folder = sep == std::string::npos ? std::string() : folder.substr(0, sep + 1);
  return folder + "Video\\" + server.file;
}

// ---- keys

std::optional<KeyRef> RootRef(HKEY key) {
  // HKEY_USERS is not mapped: like an unknown handle it gives nullopt, and the calls return
  // ERROR_INVALID_HANDLE.
  switch (key) {
    case HKEY_CURRENT_USER: return KeyRef{kCurrentUser, {}};
    case HKEY_LOCAL_MACHINE: return KeyRef{kLocalMachine, {}};
    case HKEY_CLASSES_ROOT: return KeyRef{kLocalMachine, kClassesPrefix};
    default: break;
  }
  auto it = R().open.find(key);
  if (it == R().open.end()) return std::nullopt;
  return it->second;
}

// Whether the key exists: stored, a root, or an installed server's key.
Key* Resolve(Hive& hive, HiveId id, const std::vector<std::string>& path, bool* virtual_key) {
  *virtual_key = false;
  Key* key = &hive.root;
  for (const std::string& part : path) {
    key = Child(*key, part, false);
    if (!key) break;
  }
  // A stored key wins over a built-in one at the same path.
  if (key) return key;
  // One shared object answers for the virtual keys and is cleared on each use, under the mutex. It
  // has no children or values, and changes made to it would not be stored.
  static Key empty;
  empty = Key();
  bool is_classes_root = path.size() <= kClassesPrefix.size() && id == kLocalMachine &&
                         (path.empty() || EqualsNoCase(path[0], "Software")) &&
                         (path.size() < 2 || EqualsNoCase(path[1], "Classes"));
  if (is_classes_root || InstalledAt(id, path, true)) {
    *virtual_key = true;
    return &empty;
  }
  return nullptr;
}

HKEY NewHandle(KeyRef ref) {
  Registry& r = R();
  HKEY id = r.next;
  // Ids run 0x100, 0x104, 0x108 and go back to 0x100 at 0x7FFFFFF0, staying below 0x80000000,
  // where the Win32 root keys begin.
  r.next = r.next >= 0x7FFFFFF0u ? 0x100 : r.next + 4;
  r.open[id] = std::move(ref);
  return id;
}

std::vector<std::string> Joined(const KeyRef& base, LPCSTR subkey) {
  // A null or empty subkey leaves the base path as it is, so the base key itself is meant.
  std::vector<std::string> path = base.path;
  if (subkey) {
    for (std::string& part : SplitKeyPath(subkey)) path.push_back(std::move(part));
  }
  return path;
}

LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (!size) return ERROR_INVALID_PARAMETER;
  // *size counts the NUL on the way in but not on the way out: "Run" needs 4 and gives 3. When the
  // name does not fit, *size is left unchanged.
  if (!buffer || name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

// The first that is set wins: the variable named by kEnvRegistry, XDG_CONFIG_HOME, which counts
// only when absolute, then HOME. An empty result makes EnsureFolder fail, so changes are refused.
std::string RegistryFolder() {
  if (auto folder = env::Get(kEnvRegistry); folder && !folder->empty()) return *folder;
  if (auto config = env::Get("XDG_CONFIG_HOME"); config && !config->empty() && (*config)[0] == '/') {
    return *config + "/gameplatform/registry";
  }
  if (auto home = env::Get("HOME"); home && !home->empty()) return *home + "/.config/gameplatform/registry";
  return std::string();
}

}  // namespace platform

using namespace platform;

LONG RegCreateKeyExA(HKEY key, LPCSTR subkey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                     LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> base = RootRef(key);
  if (!base) return ERROR_INVALID_HANDLE;
  KeyRef ref{base->hive, Joined(*base, subkey)};
  bool virtual_key = false;
  Key* existing = Resolve(Load(ref.hive), ref.hive, ref.path, &virtual_key);
  // A stored key is answered without the file lock. A virtual one goes on and is written to the
  // hive as a new key.
  if (existing && !virtual_key) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(ref);
    return ERROR_SUCCESS;
  }
  // A handle can outlive its key, and creating a subkey must not bring the deleted path back. A
  // hive's root has an empty path and cannot be deleted, so it needs no test.
  if (!base->path.empty() && !Resolve(Load(ref.hive), ref.hive, base->path, &virtual_key)) return ERROR_KEY_DELETED;
  if (!EnsureFolder()) return ERROR_ACCESS_DENIED;
  // Lock, then reload, then edit: changes that another process saved since the first Load are then
  // part of the tree.
  fileutil::PathLock file_lock(HivePath(ref.hive), true);
  if (!file_lock.held()) return ERROR_ACCESS_DENIED;
  Hive& hive = LoadToChange(ref.hive);
  Key* k = &hive.root;
  // Decided again on the reloaded tree, since another process may have made the key meanwhile;
  // then nothing is written and the key counts as opened.
  bool created = false;
  for (const std::string& part : ref.path) {
    Key* next = Child(*k, part, false);
    if (!next) {
      next = Child(*k, part, true);
      created = true;
    }
    k = next;
  }
  if (created && !Store(ref.hive)) {
    // The tree holds keys that could not be saved; without its stamp the next Load throws it away
    // and reads the file.
    hive.stamp.reset();
    return ERROR_ACCESS_DENIED;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(ref);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyA(HKEY key, LPCSTR subkey, PHKEY result) {
  return RegCreateKeyExA(key, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subkey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> base = RootRef(key);
  if (!base) return ERROR_INVALID_HANDLE;
  KeyRef ref{base->hive, Joined(*base, subkey)};
  bool virtual_key = false;
  // A virtual key can be opened too, so the built-in servers are found without anything stored.
  if (!Resolve(Load(ref.hive), ref.hive, ref.path, &virtual_key)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(ref);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyA(HKEY key, LPCSTR subkey, PHKEY result) { return RegOpenKeyExA(key, subkey, 0, KEY_ALL_ACCESS, result); }

LONG RegCloseKey(HKEY key) {
  // Root keys are not in the table of open keys, so closing them succeeds without effect.
  if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS) {
    return ERROR_SUCCESS;
  }
  std::lock_guard<std::mutex> lock(R().mutex);
  if (!R().open.erase(key)) return ERROR_INVALID_HANDLE;
  // The files are synced here when no handle is left; changes made through root keys alone wait
  // for a flush, a later last close or exit.
  if (R().open.empty()) SyncHives();
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> ref = RootRef(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!EnsureFolder()) return ERROR_ACCESS_DENIED;
  fileutil::PathLock file_lock(HivePath(ref->hive), true);
  if (!file_lock.held()) return ERROR_ACCESS_DENIED;
  Hive& hive = LoadToChange(ref->hive);
  bool virtual_key = false;
  // Checked before the loop below, which would otherwise bring a deleted key back.
  if (!Resolve(hive, ref->hive, ref->path, &virtual_key)) return ERROR_KEY_DELETED;
  Key* k = &hive.root;
  for (const std::string& part : ref->path) k = Child(*k, part, true);  // a virtual key becomes a stored one
  std::string value_name = name ? name : "";
  // Stored byte for byte: a text's NUL is kept only if `size` counts it. Null data with size 0
  // gives an empty value.
  std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  // An existing value keeps its place and its spelling; only type and data change.
  if (Value* v = FindValue(*k, value_name)) {
    v->type = type;
    v->data = bytes;
  } else {
    k->values.push_back(Value{value_name, type, bytes});
  }
  if (!Store(ref->hive)) {
    hive.stamp.reset();
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> ref = RootRef(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  bool virtual_key = false;
  Key* k = Resolve(Load(ref->hive), ref->hive, ref->path, &virtual_key);
  if (!k) return ERROR_KEY_DELETED;
  std::string value_name = name ? name : "";
  Value found;
  // A stored value comes first; the built-in path is given only for the default value of a
  // server's InprocServer32 key.
  if (Value* v = FindValue(*k, value_name)) {
    found = *v;
  } else if (const InstalledServer* server = InstalledAt(ref->hive, ref->path, false);
             server && value_name.empty()) {
    found.type = REG_SZ;
    found.data = InstalledServerPath(*server);
    // REG_SZ data counts its NUL, so the size reported below includes it.
    found.data += '\0';
  } else {
    return ERROR_FILE_NOT_FOUND;
  }
  if (type) *type = found.type;
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(found.data.size());
  // With null data only the size is reported, so a caller can ask first and then allocate. For a
  // buffer that is too small, no data is copied and *size tells what is needed.
  if (data && needed > *size) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, found.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR key_class, LPDWORD class_size,
                   FILETIME* last_write) {
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> ref = RootRef(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  bool virtual_key = false;
  Key* k = Resolve(Load(ref->hive), ref->hive, ref->path, &virtual_key);
  if (!k) return ERROR_KEY_DELETED;
  // The index follows the order of the lower-case names in the tree as it is now, so creating or
  // deleting a key between calls can shift it. Only stored children are counted, so built-in keys
  // are not listed.
  if (index >= k->children.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k->children.begin();
  std::advance(it, index);
  LONG rc = CopyName(it->second.name, name, name_size);
  if (rc != ERROR_SUCCESS) return rc;
  // Classes are not stored, so an empty one is reported; the write time is likewise zero.
  if (key_class && class_size && *class_size > 0) key_class[0] = '\0';
  if (class_size) *class_size = 0;
  if (last_write) *last_write = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD name_size) {
  // The length is updated in this function's own copy, so the caller learns it only from the NUL.
  return RegEnumKeyExA(key, index, name, &name_size, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD data_size) {
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> ref = RootRef(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  bool virtual_key = false;
  Key* k = Resolve(Load(ref->hive), ref->hive, ref->path, &virtual_key);
  if (!k) return ERROR_KEY_DELETED;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[index];
  // The name is copied before the data is checked, so when the data does not fit, the name and
  // type are set already.
  LONG rc = CopyName(v.name, name, name_size);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = v.type;
  if (data_size) {
    DWORD needed = static_cast<DWORD>(v.data.size());
    if (data && needed > *data_size) {
      *data_size = needed;
      return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, v.data.data(), needed);
    *data_size = needed;
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subkey) {
  if (!subkey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> base = RootRef(key);
  if (!base) return ERROR_INVALID_HANDLE;
  // An empty subkey names the key behind the handle itself, which is then the one deleted.
  std::vector<std::string> path = Joined(*base, subkey);
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a hive's root
  if (!EnsureFolder()) return ERROR_ACCESS_DENIED;
  fileutil::PathLock file_lock(HivePath(base->hive), true);
  if (!file_lock.held()) return ERROR_ACCESS_DENIED;
  Hive& hive = LoadToChange(base->hive);
  Key* parent = &hive.root;
  // Walks to the parent, leaving out the last part: for a path of three parts it steps through the
  // first two.
  for (size_t i = 0; i + 1 < path.size() && parent; ++i) parent = Child(*parent, path[i], false);
  Key* target = parent ? Child(*parent, path.back(), false) : nullptr;
  if (!target) return ERROR_FILE_NOT_FOUND;
  // Values go with the key, but subkeys must be deleted first.
  if (!target->children.empty()) return ERROR_ACCESS_DENIED;
  parent->children.erase(Lower(path.back()));
  if (!Store(base->hive)) {
    hive.stamp.reset();
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, LPCSTR name) {
  std::lock_guard<std::mutex> lock(R().mutex);
  std::optional<KeyRef> ref = RootRef(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!EnsureFolder()) return ERROR_ACCESS_DENIED;
  fileutil::PathLock file_lock(HivePath(ref->hive), true);
  if (!file_lock.held()) return ERROR_ACCESS_DENIED;
  Hive& hive = LoadToChange(ref->hive);
  Key* k = &hive.root;
  for (const std::string& part : ref->path) {
    k = Child(*k, part, false);
    // The walk covers stored keys only, since a built-in key has no stored value to delete.
    if (!k) return ERROR_FILE_NOT_FOUND;
  }
  std::string value_name = name ? name : "";
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (!EqualsNoCase(it->name, value_name)) continue;
    // The erase ends the iterator and names are unique within a key, so both ways on from here
    // return instead of continuing the loop.
    k->values.erase(it);
    if (!Store(ref->hive)) {
      hive.stamp.reset();
      return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG RegFlushKey(HKEY key) {
  std::lock_guard<std::mutex> lock(R().mutex);
  if (!RootRef(key)) return ERROR_INVALID_HANDLE;
  // `key` only has to be valid: each hive with unsynced changes is synced, whichever one the key
  // belongs to.
  SyncHives();
  return ERROR_SUCCESS;
}
