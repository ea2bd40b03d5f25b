// The protocol's shared constants: the built-in default key, the
// initialisation vector and the text key. They are a setting of the work
// tree ("Settings.ini", section [Protocol]) whose defaults are the values the
// servers use, so every component and every peer reads the same ones.
// None of them is ever written to a log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace protocol {

struct ProtocolSettings {
  std::array<uint8_t, 32> default_key{};   // AES-256 key before the session key
  std::array<uint8_t, 16> init_vector{};   // CFB vector of every body, both directions
  std::vector<uint8_t> text_key;           // RC4 key of the hex text transform, 1 to 128 bytes
  std::string signing_text;                // six characters signing the binding request
};

// Name of the settings file and of its section.
inline constexpr const char* kSettingsFileName = "Settings.ini";
inline constexpr const char* kSettingsSection = "Protocol";

// The built-in values.
ProtocolSettings DefaultSettings();

// The settings in force: loaded once from SettingsFilePath() (defaults where
// the file or a key is missing), unless UseSettings replaced them.
const ProtocolSettings& Settings();
// Replaces the settings in force (tests, peers started with their own file).
void UseSettings(const ProtocolSettings& settings);

// Reads the [Protocol] keys DefaultKey (64 hex digits), InitVector (32),
// TextKey (2 to 256) and SigningText (six printable ASCII characters) from
// an INI file over `base`; keys that are absent keep
// their value in `base`. False with a reason (never a value) in `error` when
// the file cannot be read or a key is malformed; nothing is changed then.
bool LoadSettingsFile(const std::string& path, ProtocolSettings* inout, std::string* error);

// The settings file of this work tree: $ZK_ENVAR_DIR_WORK/Settings.ini when
// set, else the first Settings.ini in the program's folder or one or two
// folders above it (Bin/, Games/<game>/). Empty when none exists.
std::string SettingsFilePath();

// Hex text helpers shared by the settings, the peers and the tests.
bool ParseHex(const std::string& text, std::vector<uint8_t>* out);
std::string FormatHex(const uint8_t* bytes, size_t count);

}  // namespace protocol
