// The remembered accounts: the entry, the file "CustomInfo.dat" of the
// engine base directory (fixed header and filler, then an XML document
// enciphered with AES-CFB under a key made from this computer's hardware
// text), the older block format it replaced (read only) and the legacy
// file "PlayNook/Userinfo.dat" of an earlier client (imported once).
//
// The file key is a 32-bit hash of public hardware values and the vector is
// the protocol's: the format stays because existing files must open, but it
// protects nothing. A kept password is therefore sealed with the platform's
// per-user protected store before it goes into the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "common/aes_cfb_codec.h"

namespace signin {

struct UserInfoEntry {
  int32_t AreaID = 0;  // 0 in a file: the current area
  int32_t AreaTypeID = 0;
  int32_t NumberID = 0;
  int32_t LoginType = 0;
  int32_t IsSavePassword = 0;
  char Username[128] = {};
  char Password[128] = {};  // only with IsSavePassword 1
  char UserPTID[128] = {};
  char EMail[128] = {};
  char EncryptKey[8] = {};
};
static_assert(sizeof(UserInfoEntry) == 540);

using AccountList = std::list<UserInfoEntry>;

// Copies at most `capacity - 1` bytes of the text without splitting a
// double-byte character, NUL-terminated.
void SetEntryText(char* field, size_t capacity, std::string_view text);
template <size_t N>
void SetEntryText(char (&field)[N], std::string_view text) {
  SetEntryText(field, N, text);
}

inline constexpr const char* kAccountsFileName = "CustomInfo.dat";
inline constexpr const char* kLegacyAccountsFileName = "PlayNook\\Userinfo.dat";
inline constexpr uint32_t kAccountsFormatVersion = 120110112;
inline constexpr size_t kAccountsHeaderSize = 16;
inline constexpr size_t kAccountsFillerSize = 516;
inline constexpr size_t kOldBlockSize = 10244;
inline constexpr size_t kOldBlockData = 10240;
inline constexpr uint32_t kLegacyFormatVersion = 20100311;
inline constexpr size_t kLegacyRecordSize = 516;

// DJB2 and SDBM of the text's first 512 bytes (signed characters, 32-bit
// arithmetic), masked with the two masks of the settings and joined.
uint32_t HardwareHash(std::string_view text);
// The 32 characters of the file key: HardwareHash formatted "%032X".
std::string AccountKeyText(std::string_view hardware_text);

// The 16-byte header and the 516-byte filler, as written.
std::string AccountsFilePrefix();
// The XML document of the list (declaration, root XmlUserInfoMgr, one
// UserInfo per entry, passwords sealed), as the XML library prints it.
std::string BuildAccountXml(const AccountList& accounts);
// Appends the entries of one document (text, length) to the list.
void ReadAccountXml(const char* text, size_t length, int32_t current_area, AccountList* accounts);

// The file's reader and writer over a codec keyed for this computer.
class AccountFile {
 public:
  // Keys the codec with AccountKeyText of the hardware text.
  void SetKey(std::string_view hardware_text);
  // Writes the whole list (header, filler, n, enciphered body); false when
  // the file cannot be made.
  bool Save(const char* path, const AccountList& accounts);
  // Appends what the file holds; false when it cannot be opened.
  bool Load(const char* path, int32_t current_area, AccountList* accounts);

 private:
  AesCfbCodec codec_;
};

// ---- legacy file
struct LegacyRecord {
  int32_t flag = 0;
  char name[128] = {};
  char password[128] = {};
  char third[8] = {};
};

// Copies the length word of a 516-byte record and deciphers its first L
// bytes (whole DES blocks) into `out` + 4 with the key text; the routine's
// success flag.
int DecryptLegacyRecord(uint8_t* out, const uint8_t* in, std::string_view key_text);
// Decodes deciphered content (flag and three byte strings, each cut to its
// field); false when the bytes run out first.
bool ParseLegacyRecord(const uint8_t* record, LegacyRecord* out);
// Appends the legacy file's readable records; false when it does not open.
bool ImportLegacyFile(const char* path, std::string_view key_text, int32_t current_area, AccountList* accounts);

}  // namespace signin
