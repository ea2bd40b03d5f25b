// The work tree's settings file ("Settings.ini") and the cipher constants it
// holds: the built-in default key, the initialisation vector and the text key
// (section [Protocol]), whose defaults are the values the servers use, so
// every component and every peer reads the same ones. None of them is ever
// written to a log.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace common {

struct ProtocolSettings {
  std::array<uint8_t, 32> default_key{};   // AES-256 key before the session key
  std::array<uint8_t, 16> init_vector{};   // CFB vector of every body, both directions
  std::vector<uint8_t> text_key;           // RC4 key of the hex text transform, 1 to 128 bytes
  std::string signing_text;                // six characters signing the binding request
  std::string login_signing_text;          // five characters signing the login request
  // The two masks of the remembered-accounts key hash ([Accounts]): the
  // DJB2 and the SDBM value are masked with them and joined; no bit in
  // common. Every build that reads the same files needs the same two.
  uint32_t account_hash_mask_djb2 = 0;
  uint32_t account_hash_mask_sdbm = 0;
};

// Name of the settings file, of the cipher section and of the section of
// the remembered-accounts hash masks.
inline constexpr const char* kSettingsFileName = "Settings.ini";
inline constexpr const char* kSettingsSection = "Protocol";
inline constexpr const char* kAccountsSection = "Accounts";

// The built-in values.
ProtocolSettings DefaultSettings();

namespace detail {
// The snapshot in force; null until the first load.
extern constinit std::atomic<const ProtocolSettings*> g_settings;
const ProtocolSettings& LoadSettings();
}  // namespace detail

// The settings in force: loaded once from SettingsFilePath() (defaults where
// the file or a key is missing), unless UseSettings replaced them. The result
// is an immutable snapshot that stays valid for the life of the process;
// after the first load a call costs one atomic read (the cipher reads its
// vector here for every body).
inline const ProtocolSettings& Settings() {
  const ProtocolSettings* current = detail::g_settings.load(std::memory_order_acquire);
  return current ? *current : detail::LoadSettings();
}
// Replaces the settings in force (tests, peers started with their own file).
// Snapshots handed out before keep their values.
void UseSettings(const ProtocolSettings& settings);

// Where the reason goes when the settings file holds a malformed value (the
// built-in values stay). Without a report, the line goes to standard error.
using SettingsReport = std::function<void(const std::string& line)>;
// Sets the report; returns the previous one.
SettingsReport SetSettingsReport(SettingsReport report);

// Reads the [Protocol] keys DefaultKey (64 hex digits), InitVector (32),
// TextKey (2 to 256), SigningText (six printable ASCII characters) and
// LoginSigningText (five) and
// the [Accounts] keys HashMaskDjb2 and HashMaskSdbm (8 hex digits each,
// read as one pair: both or neither, without a bit in common) from
// an INI file over `base`; keys that are absent keep
// their value in `base`. False with a reason (never a value) in `error` when
// the file cannot be read or a key is malformed; nothing is changed then.
bool LoadSettingsFile(const std::string& path, ProtocolSettings* inout, std::string* error);

// The settings file of this work tree: $ZK_ENVAR_DIR_WORK/Settings.ini when
// set, else the first Settings.ini in the program's folder or one or two
// folders above it (Bin/, Games/<game>/). Empty when none exists.
std::string SettingsFilePath();

// A positive whole number of the settings file: the value of `key` in
// `section`, or `fallback` when the tree has no settings file, the key is
// absent, or its value is not a positive number.
long SettingsFilePositiveNumber(const char* section, const char* key, long fallback);

// Hex text helpers shared by the settings, the peers and the tests.
bool ParseHex(const std::string& text, std::vector<uint8_t>* out);
std::string FormatHex(const uint8_t* bytes, size_t count);

}  // namespace common
