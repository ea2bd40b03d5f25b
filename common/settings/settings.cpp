#include "common/settings.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

namespace common {
namespace {

// Built-in values, equal to the servers'. Never logged.
constexpr uint8_t kBuiltInKey[32] = {
    0x13, 0x56, 0x36, 0x32, 0xa2, 0x52, 0x56, 0xd6, 0xe5, 0x79, 0xbb, 0x02, 0x24, 0x91, 0x81, 0x7b,
    0xcc, 0x23, 0x0d, 0x12, 0x0d, 0xb9, 0xc7, 0x6d, 0x6c, 0x00, 0x11, 0x45, 0xc4, 0xae, 0x76, 0xa5};
// The text the lobby servers expect in the binding request's signature.
constexpr char kBuiltInSigningText[] = "Zq4m8K";
constexpr char kBuiltInLoginSigningText[] = "r7Wd2";
// The remembered-accounts hash masks, fixed once for every build.
constexpr uint32_t kBuiltInMaskDjb2 = 0x5A3C96E1u;
constexpr uint32_t kBuiltInMaskSdbm = ~kBuiltInMaskDjb2;
static_assert((kBuiltInMaskDjb2 & kBuiltInMaskSdbm) == 0);
constexpr uint8_t kBuiltInVector[16] = {0x08, 0x4a, 0x51, 0x05, 0xdc, 0xd3, 0x76, 0xec,
                                        0x65, 0x9f, 0xcf, 0x97, 0xf3, 0x01, 0x96, 0xe1};

// Loading, replacing and the report are guarded by one lock; reading the
// snapshot in force is not.
std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}

// Every snapshot handed out stays alive until the process ends, also while
// static objects are destroyed (the list is never freed).
const ProtocolSettings* KeepSnapshot(ProtocolSettings settings) {
  static auto* snapshots = new std::deque<std::unique_ptr<const ProtocolSettings>>;
  snapshots->push_back(std::make_unique<const ProtocolSettings>(std::move(settings)));
  return snapshots->back().get();
}

SettingsReport& Report() {
  static SettingsReport report;
  return report;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


}  // namespace

bool ParseHex(const std::string& text, std::vector<uint8_t>* out) {
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == ':' || c == '\n' || c == '\r') continue;
    int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | d));
      high = -1;
    }
  }
  if (high >= 0) return false;
  *out = std::move(bytes);
  return true;
}

std::string FormatHex(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 15]);
  }
  return text;
}

ProtocolSettings DefaultSettings() {
  ProtocolSettings s;
  std::copy(std::begin(kBuiltInKey), std::end(kBuiltInKey), s.default_key.begin());
  std::copy(std::begin(kBuiltInVector), std::end(kBuiltInVector), s.init_vector.begin());
  s.text_key.assign(std::begin(kBuiltInKey), std::end(kBuiltInKey));
  s.signing_text = kBuiltInSigningText;
  s.login_signing_text = kBuiltInLoginSigningText;
  s.account_hash_mask_djb2 = kBuiltInMaskDjb2;
  s.account_hash_mask_sdbm = kBuiltInMaskSdbm;
  return s;
}

bool LoadSettingsFile(const std::string& path, ProtocolSettings* inout, std::string* error) {
  CSimpleIniA ini;
  if (ini.LoadFile(path.c_str()) < 0) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  ProtocolSettings result = *inout;
  struct Key {
    const char* name;
    size_t min, max;
  };
  auto read = [&](const Key& key, std::vector<uint8_t>* bytes) -> int {
    const char* value = ini.GetValue(kSettingsSection, key.name, nullptr);
    if (!value) return 0;
    if (!ParseHex(value, bytes) || bytes->size() < key.min || bytes->size() > key.max) {
      if (error) *error = std::string(path) + ": [" + kSettingsSection + "] " + key.name + " is not " +
                          (key.min == key.max ? std::to_string(key.min) : std::to_string(key.min) + " to " +
                                                                              std::to_string(key.max)) +
                          " bytes of hex";
      return -1;
    }
    return 1;
  };
  std::vector<uint8_t> bytes;
  int r = read({"DefaultKey", 32, 32}, &bytes);
  if (r < 0) return false;
  if (r > 0) std::copy(bytes.begin(), bytes.end(), result.default_key.begin());
  r = read({"InitVector", 16, 16}, &bytes);
  if (r < 0) return false;
  if (r > 0) std::copy(bytes.begin(), bytes.end(), result.init_vector.begin());
  r = read({"TextKey", 1, 128}, &bytes);
  if (r < 0) return false;
  if (r > 0) result.text_key = bytes;
  // A signing text of exactly `length` printable ASCII characters.
  auto read_signing = [&](const char* name, size_t length, const char* words, std::string* out) {
    const char* value = ini.GetValue(kSettingsSection, name, nullptr);
    if (!value) return true;
    const std::string text = value;
    bool printable = text.size() == length;
    for (char c : text) printable = printable && c > ' ' && c < 0x7F;
    if (!printable) {
      if (error) *error = std::string(path) + ": [" + kSettingsSection + "] " + name + " is not " + words + " printable characters";
      return false;
    }
    *out = text;
    return true;
  };
  if (!read_signing("SigningText", 6, "six", &result.signing_text)) return false;
  if (!read_signing("LoginSigningText", 5, "five", &result.login_signing_text)) return false;
  const char* djb2 = ini.GetValue(kAccountsSection, "HashMaskDjb2", nullptr);
  const char* sdbm = ini.GetValue(kAccountsSection, "HashMaskSdbm", nullptr);
  if (djb2 || sdbm) {
    std::vector<uint8_t> a, b;
    const bool ok = djb2 && sdbm && ParseHex(djb2, &a) && ParseHex(sdbm, &b) && a.size() == 4 && b.size() == 4;
    const uint32_t mask_a = ok ? (uint32_t{a[0]} << 24 | uint32_t{a[1]} << 16 | uint32_t{a[2]} << 8 | a[3]) : 0;
    const uint32_t mask_b = ok ? (uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]) : 0;
    if (!ok || (mask_a & mask_b) != 0) {
      if (error) *error = std::string(path) + ": [" + kAccountsSection +
                          "] HashMaskDjb2 and HashMaskSdbm are not two 8-digit hex masks without a bit in common";
      return false;
    }
    result.account_hash_mask_djb2 = mask_a;
    result.account_hash_mask_sdbm = mask_b;
  }
  *inout = std::move(result);
  return true;
}


constinit std::atomic<const ProtocolSettings*> detail::g_settings{nullptr};

const ProtocolSettings& detail::LoadSettings() {
  std::string line;
  SettingsReport report;
  const ProtocolSettings* loaded;
  {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    if (const ProtocolSettings* current = detail::g_settings.load(std::memory_order_relaxed)) return *current;
    ProtocolSettings s = DefaultSettings();
    std::string path = SettingsFilePath();
    std::string error;
    if (!path.empty() && !LoadSettingsFile(path, &s, &error)) {
      line = "Settings => " + error + "; built-in values used";
      report = Report();
    }
    loaded = KeepSnapshot(std::move(s));
    detail::g_settings.store(loaded, std::memory_order_release);
  }
  // Reported outside the lock: the report may read the settings itself.
  if (report) {
    report(line);
  } else if (!line.empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return *loaded;
}

void UseSettings(const ProtocolSettings& settings) {
  std::lock_guard<std::mutex> lock(SettingsMutex());
  detail::g_settings.store(KeepSnapshot(settings), std::memory_order_release);
}

SettingsReport SetSettingsReport(SettingsReport report) {
  std::lock_guard<std::mutex> lock(SettingsMutex());
  SettingsReport previous = std::move(Report());
  Report() = std::move(report);
  return previous;
}

}  // namespace common
