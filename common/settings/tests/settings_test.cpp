/*
 * Checks the settings loader through real INI files in a temporary folder, and the swapping of the
 * settings in force. Each file case starts from the defaults, loads one small file and compares
 * the fields, so a refused file must leave the target as it was. The second test changes state
 * shared by the whole process and puts it back at its end.
 */
#include "common/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

TEST(ProtocolSettings, FileOverridesAndRefusesMalformedValues) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file.
  fs::path dir = fs::temp_directory_path() / ("protocol-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "Settings.ini";
  {
    // The inner scope closes the stream, so the text is on disk before the loader opens the file.
    std::ofstream f(file);
    f << "[Protocol]\nInitVector=000102030405060708090a0b0c0d0e0f\nTextKey=0102\n";
  }
  common::ProtocolSettings s = common::DefaultSettings();
  std::string error;
  ASSERT_TRUE(common::LoadSettingsFile(file.string(), &s, &error)) << error;
  // 32 hex digits make 16 bytes; the last pair, 0f, lands at index 15.
  EXPECT_EQ(s.init_vector[15], 0x0f);
  EXPECT_EQ(s.text_key, Bytes({1, 2}));
  EXPECT_EQ(s.default_key, common::DefaultSettings().default_key);  // absent key keeps its value

  {
    std::ofstream f(file);
    f << "[Protocol]\nDefaultKey=00112233\n";
  }
  common::ProtocolSettings t = common::DefaultSettings();
  EXPECT_FALSE(common::LoadSettingsFile(file.string(), &t, &error));
  EXPECT_NE(error.find("DefaultKey"), std::string::npos);
  EXPECT_EQ(error.find("00112233"), std::string::npos) << "values are never reported";
  EXPECT_EQ(t.default_key, common::DefaultSettings().default_key);
  EXPECT_FALSE(common::LoadSettingsFile((dir / "missing.ini").string(), &t, &error));

  // The signing texts: six (binding) and five (login) printable
  // characters, never reported.
  const struct {
    const char* key;
    // A pointer to member lets one loop check both text fields.
    std::string common::ProtocolSettings::*field;
    size_t length;
    // The refused values are one too short, one too long, and one of the right length with a
    // blank: "ab cde" has six characters, so its length alone cannot refuse it.
    std::vector<const char*> values;  // the first one is good
  } signing[] = {
      {"SigningText", &common::ProtocolSettings::signing_text, 6, {"Ab3$x9", "short", "seven77", "ab cde"}},
      {"LoginSigningText", &common::ProtocolSettings::login_signing_text, 5, {"Ab3$x", "four", "six666", "a cd!"}},
  };
  for (const auto& key : signing) {
    EXPECT_EQ((common::DefaultSettings().*key.field).size(), key.length) << key.key;
    for (const char* value : key.values) {
      {
        std::ofstream f(file);
        f << "[Protocol]\n" << key.key << "=" << value << "\n";
      }
      common::ProtocolSettings u = common::DefaultSettings();
      // Compares pointers, not text: value is a copy of the list's own element, so only the first
      // one matches.
      const bool ok = value == key.values.front();
      EXPECT_EQ(common::LoadSettingsFile(file.string(), &u, &error), ok) << key.key << " " << value;
      EXPECT_EQ(u.*key.field, ok ? std::string(value) : common::DefaultSettings().*key.field);
      if (!ok) { EXPECT_EQ(error.find(value), std::string::npos) << "values are never reported"; }
    }
  }

  // The account hash masks: a pair of 8-digit masks without a common bit.
  const common::ProtocolSettings defaults = common::DefaultSettings();
  EXPECT_EQ(defaults.account_hash_mask_djb2 & defaults.account_hash_mask_sdbm, 0u);
  EXPECT_NE(defaults.account_hash_mask_djb2, 0u);
  EXPECT_NE(defaults.account_hash_mask_sdbm, 0u);
  struct MaskCase {
    const char* lines;
    bool ok;
    // Read only when ok is true. Of the refused cases, the first gives one mask alone, the second
    // shares bit 16 (FFFF0000 and 0001FFFF), and the third has six digits.
    uint32_t djb2, sdbm;
  } masks[] = {
      {"HashMaskDjb2=FFFF0000\nHashMaskSdbm=0000ffff\n", true, 0xFFFF0000u, 0x0000FFFFu},
      {"HashMaskDjb2=FFFF0000\n", false, 0, 0},
      {"HashMaskDjb2=FFFF0000\nHashMaskSdbm=0001FFFF\n", false, 0, 0},
      {"HashMaskDjb2=FFFF00\nHashMaskSdbm=0000FFFF\n", false, 0, 0},
  };
  for (const MaskCase& c : masks) {
    {
      std::ofstream f(file);
      f << "[Accounts]\n" << c.lines;
    }
    common::ProtocolSettings u = defaults;
    EXPECT_EQ(common::LoadSettingsFile(file.string(), &u, &error), c.ok) << c.lines;
    EXPECT_EQ(u.account_hash_mask_djb2, c.ok ? c.djb2 : defaults.account_hash_mask_djb2) << c.lines;
    EXPECT_EQ(u.account_hash_mask_sdbm, c.ok ? c.sdbm : defaults.account_hash_mask_sdbm) << c.lines;
  }
  fs::remove_all(dir);
}


TEST(ProtocolSettings, ReplacingKeepsEarlierSnapshots) {
  const common::ProtocolSettings saved = common::Settings();
  // A reference, unlike the copy above: it must still read the old values after UseSettings has
  // put others in force.
  const common::ProtocolSettings& before = common::Settings();
  common::ProtocolSettings other = common::DefaultSettings();
  other.init_vector.fill(0x5C);
  common::UseSettings(other);
  EXPECT_EQ(common::Settings().init_vector, other.init_vector);
  EXPECT_EQ(before.init_vector, saved.init_vector);
  common::UseSettings(saved);
  EXPECT_EQ(common::Settings().init_vector, saved.init_vector);
}
