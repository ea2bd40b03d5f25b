// Fixture files of the remembered accounts: CustomInfo.dat bodies
// enciphered under a hardware text, the older block format and legacy
// records enciphered in the encrypting direction of the engine's DES.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace signin_test {

// The hardware text of the test machine (identity_testing::TableMachine).
std::string TableHardwareText();
std::string TableLegacyKeyText();

// Header, filler, n and the XML enciphered under the hardware text's key.
std::string AccountsFile(const std::string& xml, const std::string& hardware_text);
// The deciphered body of a CustomInfo.dat written under the hardware text
// ("" when the file has no body).
std::string AccountsBody(const std::string& file, const std::string& hardware_text);

// The older format: 516 ignored bytes, then one 10244-byte block per
// document ({u32 compressed length, zlib data, padding}); a length of 0
// uses the stream's own.
struct OldBlock {
  std::string xml;
  uint32_t announced = 0;
};
std::string OldAccountsFile(const std::vector<OldBlock>& blocks);

// A legacy file: the 16-byte header (magic, size, version as given) and
// records {flag, name, password, third} enciphered under the key text.
struct LegacyEntry {
  int32_t flag;
  std::string name, password, third;
};
std::string LegacyHeader(uint32_t version = 20100311);
std::string LegacyRecordBytes(const LegacyEntry& entry, const std::string& key_text);

}  // namespace signin_test
