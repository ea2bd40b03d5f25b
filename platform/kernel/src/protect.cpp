/*
 * Encrypts secrets with AES-256-GCM under a random key kept in a folder private to the user, and
 * stores named secrets there. Protect and Unprotect fetch the key through CurrentKey and pass it
 * to Seal and Open; setting and getting a credential do the same with the entry's name bound in.
 * CurrentKey finds or makes the folder, then reads or makes the key file and caches the key in
 * memory. Changes to the credentials file run through UpdateCredentials, which holds a lock file
 * from reading to the final rename. The folder choice and the key cache are shared between threads
 * under store_mutex.
 */
#include "platform/kernel/protect.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::protect {
namespace {

// Starts each sealed blob and is also authenticated with it; Open and LooksSealedHex refuse data
// that begins otherwise.
constexpr char kMagic[4] = {'P', 'P', 'S', '1'};
// AES-256 takes a key of 32 bytes; the key file has to be exactly this long.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr const char* kKeyName = "key";
constexpr const char* kCredentialsName = "credentials";

// Guards the three strings below. Functions whose names end in Locked expect it to be held
// already, and as it is not recursive they must not call StoreFolder or CurrentKey.
std::mutex store_mutex;
std::string folder_override;
// The cached key counts only while the chosen folder equals this one, so a changed environment
// leads to a fresh read.
std::string cached_key_folder;
std::string cached_key;

void Report(const std::string& what) { std::fprintf(stderr, "protect: %s\n", what.c_str()); }

// mkdir -p with 0700 for every folder made here.
bool MakeFolders(const std::string& path) {
  // Starts at 1 to skip the leading '/': "/a/b" makes "/a" and then "/a/b". A folder that is there
  // already gives EEXIST and keeps its mode.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string prefix = path.substr(0, pos);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool MakePrivateFolder(const std::string& path) {
  if (!MakeFolders(path)) return false;
  struct stat st;
  // lstat() does not follow a link in the last part, so a link to a folder is refused here, as is
  // a folder owned by another user.
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

// The first that is set wins: the override, the variable named by kEnvProtectFolder,
// XDG_CONFIG_HOME, HOME. The last two must be absolute paths; with none of them the result is
// empty and the callers fail.
std::string ChooseFolder() {
  if (!folder_override.empty()) return folder_override;
  if (const char* given = std::getenv(kEnvProtectFolder); given && *given) return given;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    return std::string(config) + "/gameplatform/protect";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::string(home) + "/.config/gameplatform/protect";
  }
  return {};
}

std::string PrivateFolderLocked() {
  // Trailing slashes are dropped because lstat() on "dir/" would follow a link named dir. A single
  // "/" is kept.
  std::string folder = ChooseFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty() || !MakePrivateFolder(folder)) return {};
  return folder;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// An empty file gives an empty string, a read error gives nullopt; what was read before the error
// is dropped.
std::optional<std::string> ReadWhole(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return data;
    data.append(buffer, static_cast<size_t>(n));
  }
}

// Writes `data` to a fresh 0600 file next to `path`, flushed, and returns its name.
std::optional<std::string> WriteTemporary(const std::string& path, std::string_view data) {
  // The temporary file shares the folder of `path`, since link() and rename() work only within one
  // file system. mkstemp() fills in the X's in place.
  std::string temp = path + ".XXXXXX";
  UniqueFd fd(mkstemp(temp.data()));
  if (!fd) return std::nullopt;
  // The data is synced before the file gets its final name, so a crash does not leave that name on
  // a half-written file.
  bool ok = fchmod(fd.get(), 0600) == 0 && WriteAll(fd.get(), data.data(), data.size()) && fsync(fd.get()) == 0;
  // close() comes first in the condition so that it runs after a failed write too, and its own
  // error counts.
  ok = fd.close() == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

// Reads the key file, refusing one that others could read or that is not ours.
std::optional<std::string> ReadKeyFile(const std::string& path, bool* missing) {
  *missing = false;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    *missing = errno == ENOENT;
    if (!*missing) Report("cannot open the key file " + path);
    return std::nullopt;
  }
  struct stat st;
  std::optional<std::string> key;
  // The checks use the open descriptor, not the path, so the file that was checked is the one read
  // even if the path is replaced meanwhile.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    Report("refusing the key file " + path + ": not private to this user");
  } else {
    key = ReadWhole(fd.get());
    if (key && key->size() != kKeySize) {
      Report("refusing the key file " + path + ": wrong size");
      key.reset();
    }
  }
  return key;
}

std::optional<std::string> LoadOrMakeKeyLocked(const std::string& folder) {
  if (folder == cached_key_folder && !cached_key.empty()) return cached_key;
  const std::string path = folder + "/" + kKeyName;
  bool missing = false;
  std::optional<std::string> key = ReadKeyFile(path, &missing);
  // Only an absent file leads to a new key. Replacing one that is unreadable or refused would lose
  // the means to open everything sealed under it.
  if (!key && missing) {
    std::string fresh(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), static_cast<int>(kKeySize)) != 1) return std::nullopt;
    auto temp = WriteTemporary(path, fresh);
    if (!temp) return std::nullopt;
    // link() never replaces: when another process made the key first, use its key.
    int linked = link(temp->c_str(), path.c_str());
    // unlink() may overwrite errno, so the result of link() is kept first.
    int link_errno = errno;
    unlink(temp->c_str());
    std::fill(fresh.begin(), fresh.end(), '\0');
    if (linked != 0 && link_errno != EEXIST) return std::nullopt;
    // Read back from the path in either case, so that processes starting together end up with the
    // same key whichever of them made the file.
    key = ReadKeyFile(path, &missing);
  }
  if (!key) return std::nullopt;
  cached_key_folder = folder;
  cached_key = *key;
  return key;
}

// Returns a copy, so the key can be used after the mutex is released. The folder is checked again
// on each call, even when the key is cached.
std::optional<std::string> CurrentKey() {
  std::lock_guard<std::mutex> lock(store_mutex);
  std::string folder = PrivateFolderLocked();
  if (folder.empty()) {
    Report("no private store folder");
    return std::nullopt;
  }
  return LoadOrMakeKeyLocked(folder);
}

// Frees the context on each return path of Seal and Open. A failed allocation leaves ctx null,
// which both test before using it. Copying one would free the context twice.
struct CipherContext {
  CipherContext() : ctx(EVP_CIPHER_CTX_new()) {}
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  EVP_CIPHER_CTX* ctx;
};

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Lays out magic (4), nonce (12), encrypted body and tag (16); GCM keeps the length of the text,
// so 5 bytes give 37. `sealed` is set only on success.
bool Seal(const std::string& key, std::string_view context, std::string_view plain, std::string* sealed) {
  std::string out(sizeof(kMagic) + kNonceSize + plain.size() + kTagSize, '\0');
  std::memcpy(out.data(), kMagic, sizeof(kMagic));
  auto* nonce = reinterpret_cast<unsigned char*>(out.data() + sizeof(kMagic));
  // GCM loses its protection when a nonce is used twice with one key, so each call draws a new
  // one; the same text therefore gives other bytes when sealed again.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return false;
  CipherContext c;
  int len = 0;
  // The context is authenticated but not stored, so Open has to be given the same one.
  std::string aad = std::string(kMagic, sizeof(kMagic)) + std::string(context);
  auto* body = reinterpret_cast<unsigned char*>(out.data() + sizeof(kMagic) + kNonceSize);
  // The order matters: the nonce length must be set before the key and nonce, the extra data (null
  // output) goes in before the text, and the tag exists only after the final step.
  if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
      EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, Bytes(key), nonce) != 1 ||
      EVP_EncryptUpdate(c.ctx, nullptr, &len, Bytes(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_EncryptUpdate(c.ctx, body, &len, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(c.ctx, body + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + plain.size()) != 1) {
    return false;
  }
  *sealed = std::move(out);
  return true;
}

bool Open(const std::string& key, std::string_view context, std::string_view sealed, std::string* plain) {
  if (sealed.size() < sizeof(kMagic) + kNonceSize + kTagSize) return false;
  if (std::memcmp(sealed.data(), kMagic, sizeof(kMagic)) != 0) return false;
  // Cannot wrap, as the length was checked above; a blob of exactly 32 bytes holds an empty text.
  const size_t body_size = sealed.size() - sizeof(kMagic) - kNonceSize - kTagSize;
  std::string_view nonce = sealed.substr(sizeof(kMagic), kNonceSize);
  std::string_view body = sealed.substr(sizeof(kMagic) + kNonceSize, body_size);
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  std::string aad = std::string(kMagic, sizeof(kMagic)) + std::string(context);
  std::string out(body_size, '\0');
  CipherContext c;
  int len = 0;
  auto* dest = reinterpret_cast<unsigned char*>(out.data());
  // The tag is compared in the final step, so a wrong key, another context or a changed byte fails
  // there. The decrypted bytes stay in `out` until then, which leaves `plain` untouched on
  // failure.
  if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
      EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(c.ctx, nullptr, &len, Bytes(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_DecryptUpdate(c.ctx, dest, &len, Bytes(body), static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(c.ctx, dest + len, &len) != 1) {
    return false;
  }
  *plain = std::move(out);
  return true;
}

// Binds a sealed secret to its entry: moved under another name, or given to Unprotect, which uses
// an empty context, it does not open.
std::string CredentialContext(std::string_view name) { return "credential:" + std::string(name); }

// ---- the credentials file: one "hex(name) hex(sealed)" line per entry ----

using CredentialMap = std::map<std::string, std::string>;

CredentialMap ParseCredentials(const std::string& text) {
  CredentialMap entries;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    size_t blank = line.find(' ');
    std::string name, sealed;
    if (blank == std::string_view::npos || !FromHex(line.substr(0, blank), &name) ||
        !FromHex(line.substr(blank + 1), &sealed) || name.empty()) {
      continue;  // a damaged line is skipped, the rest stays readable
    }
    // When a name occurs twice, the later line wins.
    entries[name] = sealed;
  }
  return entries;
}

// Holds the credentials lock of a store folder while it lives.
class CredentialsLock {
 public:
  explicit CredentialsLock(const std::string& folder) {
    // A separate lock file is needed because the credentials file is replaced by rename(): a lock
    // on that file would stay with the old one.
    std::string path = folder + "/" + kCredentialsName + ".lock";
    fd_.reset(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    while (fd_ && flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  bool held() const { return fd_.valid(); }

 private:
  UniqueFd fd_;  // closing releases the lock
};

std::optional<CredentialMap> ReadCredentials(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  // A missing file is an empty store, any other error is nullopt, which keeps UpdateCredentials
  // from writing an empty map over entries it could not read.
  if (!fd) return errno == ENOENT ? std::optional<CredentialMap>(CredentialMap{}) : std::nullopt;
  auto text = ReadWhole(fd.get());
  fd.reset();
  if (!text) return std::nullopt;
  return ParseCredentials(*text);
}

bool WriteCredentials(const std::string& path, const CredentialMap& entries) {
  std::string text;
  // Hex keeps blanks and line breaks in the bytes from clashing with the file's separators.
  for (const auto& [name, sealed] : entries) text += ToHex(name) + " " + ToHex(sealed) + "\n";
  auto temp = WriteTemporary(path, text);
  if (!temp) return false;
  // Replaces the file in one step, so GetCredential, which reads without the lock, sees either the
  // old or the new content.
  if (rename(temp->c_str(), path.c_str()) != 0) {
    unlink(temp->c_str());
    return false;
  }
  return true;
}

// Runs `change` on the credential entries under the lock and writes them back.
template <typename Change>
bool UpdateCredentials(Change change) {
  std::string folder = StoreFolder();
  if (folder.empty()) return false;
  CredentialsLock lock(folder);
  if (!lock.held()) return false;
  const std::string path = folder + "/" + kCredentialsName;
  auto entries = ReadCredentials(path);
  if (!entries) return false;
  // `change` returns false to give up, and the file is then left as it is.
  if (!change(*entries)) return false;
  return WriteCredentials(path, *entries);
}

}  // namespace

std::string StoreFolder() {
  std::lock_guard<std::mutex> lock(store_mutex);
  return PrivateFolderLocked();
}

// An empty folder goes back to the environment's choice. The cached key is dropped, as it belongs
// to the old folder.
void SetStoreFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(store_mutex);
  folder_override = folder;
  cached_key_folder.clear();
  std::fill(cached_key.begin(), cached_key.end(), '\0');
  cached_key.clear();
}

bool Protect(std::string_view plain, std::string* sealed) {
  auto key = CurrentKey();
  return key && Seal(*key, {}, plain, sealed);
}

bool Unprotect(std::string_view sealed, std::string* plain) {
  auto key = CurrentKey();
  return key && Open(*key, {}, sealed, plain);
}

std::string ProtectToHex(std::string_view plain) {
  std::string sealed;
  // An empty string can only mean failure: even empty text seals to 32 bytes, or 64 hex digits.
  return Protect(plain, &sealed) ? ToHex(sealed) : std::string();
}

bool UnprotectHex(std::string_view hex, std::string* plain) {
  std::string sealed;
  return FromHex(hex, &sealed) && Unprotect(sealed, plain);
}

// Tests length and magic only, without the key, so a true result does not promise that Unprotect
// succeeds.
bool LooksSealedHex(std::string_view hex) {
  std::string sealed;
  return FromHex(hex, &sealed) && sealed.size() >= sizeof(kMagic) + kNonceSize + kTagSize &&
         std::memcmp(sealed.data(), kMagic, sizeof(kMagic)) == 0;
}

bool SetCredential(std::string_view name, std::string_view secret) {
  if (name.empty()) return false;
  auto key = CurrentKey();
  std::string sealed;
  if (!key || !Seal(*key, CredentialContext(name), secret, &sealed)) return false;
  return UpdateCredentials([&](CredentialMap& entries) {
    entries[std::string(name)] = sealed;
    return true;
  });
}

bool GetCredential(std::string_view name, std::string* secret) {
  if (name.empty()) return false;
  auto key = CurrentKey();
  std::string folder = StoreFolder();
  if (!key || folder.empty()) return false;
  auto entries = ReadCredentials(folder + "/" + kCredentialsName);
  if (!entries) return false;
  auto found = entries->find(std::string(name));
  return found != entries->end() && Open(*key, CredentialContext(name), found->second, secret);
}

bool DeleteCredential(std::string_view name) {
  if (name.empty()) return false;
  bool existed = false;
  bool written = UpdateCredentials([&](CredentialMap& entries) {
    // An unknown name gives false, which skips the write.
    existed = entries.erase(std::string(name)) > 0;
    return existed;
  });
  return written && existed;
}

std::string ToHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // unsigned char keeps b >> 4 within 0 to 15; a negative char would index outside the table.
  for (unsigned char b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

// `bytes` is set only when the whole text is valid. Empty text is valid and gives empty bytes.
bool FromHex(std::string_view hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  *bytes = std::move(out);
  return true;
}

}  // namespace platform::protect
