/*
 * Keeps the list of remembered accounts in an encrypted file and reads two older formats as well.
 * Saving turns the list into XML, seals each remembered password on its own and encrypts the whole
 * text with a key derived from hardware text. Loading reverses this for the current format and
 * otherwise tries the older block format; both end in the same XML reader. The legacy file has its
 * own cipher and record layout and is imported separately. SetKey has to come before Save or Load,
 * with the same hardware text for both. Readers append to the caller's list without clearing it.
 */
#include "signin/RememberedAccounts.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/settings.h"
#include "engine/crypto/crypto.h"
#include "engine/file/file_stream.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"
#include "platform/kernel/protect.h"
#include "protocol/packet_stream.h"
#include "utility/XmlDepth.h"

namespace signin {

namespace {

constexpr uint8_t kAccountsMagic[4] = {0x89, 'A', 'C', 'I'};
constexpr uint8_t kLegacyMagic[4] = {0x89, 'Z', 'K', '2'};
// With the closing NUL the filler is 512 bytes long, and its 4-byte count makes 516.
constexpr int32_t kFillerCount = 511;
constexpr const char* kEntryComment = "user info comment";

// Closes and releases the stream on every return path. unique_ptr does not call it for a null
// stream, so a failed open needs no special care.
struct StreamCloser {
  void operator()(engine::FileStream* file) const {
    file->Close();
    file->Release();
  }
};
using OwnedStream = std::unique_ptr<engine::FileStream, StreamCloser>;

OwnedStream Open(const char* path, DWORD flags) { return OwnedStream(engine::OpenFileStream(path, flags)); }

void PutU32(std::string* out, uint32_t v) {
  // Lowest byte first, matching GetU32: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
// overflow a signed int.
uint32_t GetU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

bool ReadExactly(engine::FileStream& file, void* buffer, size_t n) {
  return file.Read(buffer, static_cast<DWORD>(n)) == n;
}

std::string TextAttribute(const TiXmlElement& e, const char* name) {
  const char* value = e.Attribute(name);
  return value ? value : "";
}

// A missing attribute and one that is not a number both give 0.
int32_t IntAttribute(const TiXmlElement& e, const char* name) {
  int value = 0;
  return e.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}

// Older block format: 10244-byte blocks after the first 516 bytes, each a
// zlib stream of one document.
void ReadOldBlocks(engine::FileStream& file, int64_t size, int32_t current_area, AccountList* accounts) {
  // Load has already read the header bytes, and this format counts its 516 bytes from the start of
  // the file.
  file.Seek(0, 0);
  std::vector<uint8_t> first(kAccountsFillerSize);
  if (!ReadExactly(file, first.data(), first.size())) return;
  if (size - static_cast<int64_t>(kAccountsFillerSize) < static_cast<int64_t>(kOldBlockSize)) return;
  std::vector<uint8_t> block(kOldBlockSize);
  while (ReadExactly(file, block.data(), block.size())) {
    const uint32_t compressed = GetU32(block.data());
    // A block that is empty, oversized or does not unpack is skipped, and reading goes on with the
    // next one, because the blocks have a fixed size.
    if (compressed == 0 || compressed > kOldBlockData) continue;  // not this block's data
    std::vector<char> text(static_cast<size_t>(size), 0);
    DWORD length = static_cast<DWORD>(text.size());
    if (!engine::UncompressData(text.data(), &length, block.data() + 4, compressed)) continue;
    // The buffer is zero-filled, so passing its full size is fine: the XML reader stops at the
    // first NUL after the document.
    ReadAccountXml(text.data(), text.size(), current_area, accounts);
  }
}

}  // namespace

void SetEntryText(char* field, size_t capacity, std::string_view text) {
  if (capacity == 0) return;
  // One byte is held back for the terminating NUL, so a field of 32 takes at most 31 bytes of
  // text.
  const size_t n = platform::SafeCutLength(text, capacity - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// Runs two hashes side by side and takes some bits from each, as the masks in the settings select.
// The result feeds the file key, so a change to the masks, the 512-character limit or the
// arithmetic makes existing account files unreadable.
uint32_t HardwareHash(std::string_view text) {
  uint32_t djb2 = 5381, sdbm = 0;
  for (size_t i = 0; i < text.size() && i < 512; ++i) {
    // Characters are sign-extended, so byte 0xB0 is added as 0xFFFFFFB0. The casts fix this
    // whatever the sign of plain char is on the platform.
    const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    djb2 = djb2 * 33u + c;
    sdbm = sdbm * 65599u + c;
  }
  const common::ProtocolSettings& s = common::Settings();
  return (djb2 & s.account_hash_mask_djb2) | (sdbm & s.account_hash_mask_sdbm);
}

std::string AccountKeyText(std::string_view hardware_text) {
  char key[40] = {};
  // The hash has 32 bits, so the key text is 24 zeros and then 8 upper-case hex digits, 32
  // characters in all.
  std::snprintf(key, sizeof key, "%032X", HardwareHash(hardware_text));
  return key;
}

// Gives 532 bytes: four 4-byte header values, the filler count, 511 filler characters and a NUL.
// Load checks the magic, version, header size and count, so both must change together.
std::string AccountsFilePrefix() {
  std::string out(reinterpret_cast<const char*>(kAccountsMagic), 4);
  PutU32(&out, kAccountsFormatVersion);
  PutU32(&out, kAccountsHeaderSize);
  PutU32(&out, 0);
  PutU32(&out, static_cast<uint32_t>(kFillerCount));
  out.append(kFillerCount, 'X');
  out.push_back('\0');
  return out;
}

std::string BuildAccountXml(const AccountList& accounts) {
  TiXmlDocument document;
  // TinyXML takes ownership of each linked node, so the document frees everything created with new
  // here.
  document.LinkEndChild(new TiXmlDeclaration("1.0", "GB2312", "1.0"));
  auto* root = new TiXmlElement("XmlUserInfoMgr");
  document.LinkEndChild(root);
  int index = 0;
  for (const UserInfoEntry& a : accounts) {
    auto* e = new TiXmlElement("UserInfo");
    // UserID is just the position in this list; ReadAccountXml does not read it back.
    e->SetAttribute("UserID", index++);
    e->SetAttribute("AreaID", a.AreaID);
    e->SetAttribute("AreaTypeID", a.AreaTypeID);
    e->SetAttribute("NumberID", a.NumberID);
    e->SetAttribute("LoginType", a.LoginType);
    e->SetAttribute("IsSavePassword", a.IsSavePassword == 1 ? 1 : 0);
    e->SetAttribute("Username", a.Username);
    // A password is written only for an entry whose flag is exactly 1. For any other flag the
    // attribute is empty, even if the entry still holds a password in memory.
    const std::string sealed =
        a.IsSavePassword == 1 && a.Password[0] ? platform::protect::ProtectToHex(a.Password) : std::string();
    e->SetAttribute("Password", sealed.c_str());
    e->SetAttribute("UserPTID", a.UserPTID);
    e->SetAttribute("EMail", a.EMail);
    e->SetAttribute("EncryptKey", a.EncryptKey);
    e->LinkEndChild(new TiXmlText(kEntryComment));
    root->LinkEndChild(e);
  }
  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.Str();
}

void ReadAccountXml(const char* text, size_t length, int32_t current_area, AccountList* accounts) {
  std::string copy(text, length);  // parsing stops at the first NUL
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, copy.c_str(), TIXML_ENCODING_LEGACY);
  // Entries completed before a parse error are kept.
  const TiXmlElement* root = document.RootElement();
  if (!root) return;
  // Element names are not checked, so each child of the root is taken as an account.
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    UserInfoEntry entry;
    entry.AreaID = IntAttribute(*e, "AreaID");
    entry.AreaTypeID = IntAttribute(*e, "AreaTypeID");
    entry.NumberID = IntAttribute(*e, "NumberID");
    entry.LoginType = IntAttribute(*e, "LoginType");
    entry.IsSavePassword = IntAttribute(*e, "IsSavePassword");
    SetEntryText(entry.Username, TextAttribute(*e, "Username"));
    // A sealed value is opened. One that cannot be opened (a lost or other
    // key) is no remembered password; a value that is not sealed at all is
    // an older file's clear password.
    const std::string stored = TextAttribute(*e, "Password");
    std::string password;
    if (!stored.empty() && !platform::protect::UnprotectHex(stored, &password)) {
      if (platform::protect::LooksSealedHex(stored)) {
        entry.IsSavePassword = 0;
      } else {
        password = stored;
      }
    }
    SetEntryText(entry.Password, password);
    // The fixed field now holds its own copy, so the temporary clear text is overwritten.
    std::fill(password.begin(), password.end(), '\0');
    SetEntryText(entry.UserPTID, TextAttribute(*e, "UserPTID"));
    SetEntryText(entry.EMail, TextAttribute(*e, "EMail"));
    SetEntryText(entry.EncryptKey, TextAttribute(*e, "EncryptKey"));
    // Entries stored without an area are assigned to the area in use now.
    if (entry.AreaID == 0) entry.AreaID = current_area;
    // An entry without a user name is dropped, whatever else it holds.
    if (entry.Username[0] == '\0') continue;
    accounts->push_back(entry);
  }
}

void AccountFile::SetKey(std::string_view hardware_text) {
  const std::string key = AccountKeyText(hardware_text);
  codec_.Reset();
  codec_.SetKey(key.data(), static_cast<uint16_t>(key.size()));
}

bool AccountFile::Save(const char* path, const AccountList& accounts) {
  OwnedStream file = Open(path, engine::kFileWrite | engine::kFileCreate);
  if (!file) return false;
  // Only the user reads the file, before anything is written into it.
  chmod(platform::ToLinuxPath(path).c_str(), 0600);
  const std::string prefix = AccountsFilePrefix();
  file->Write(prefix.data(), static_cast<DWORD>(prefix.size()));
  std::string text = BuildAccountXml(accounts);
  if (!text.empty()) {
    std::string length;
    // The length in front of the body is that of the plain text; the cipher keeps the size, so it
    // also tells Load how many bytes to read.
    PutU32(&length, static_cast<uint32_t>(text.size()));
    file->Write(length.data(), 4);
    std::vector<uint8_t> body(text.size());
    // Vector and offset must be the same here and in Load, or the text does not decrypt.
    codec_.Encrypt(text.data(), body.data(), text.size(), AesCfbCodec::ProtocolVector(), 0);
    std::fill(text.begin(), text.end(), '\0');
    file->Write(body.data(), static_cast<DWORD>(body.size()));
  }
  file->Flush();
  return true;
}

// Returns false only if the file cannot be opened. True may come with no accounts added, for
// example when the body is damaged.
bool AccountFile::Load(const char* path, int32_t current_area, AccountList* accounts) {
  OwnedStream file = Open(path, engine::kFileRead);
  if (!file) return false;
  const int64_t size = file->GetLength();
  uint8_t header[kAccountsHeaderSize] = {};
  const bool whole_header = ReadExactly(*file, header, sizeof header);
  // Once the header matches, the file is never tried as old blocks, even if a later check fails.
  if (whole_header && std::memcmp(header, kAccountsMagic, 4) == 0 && GetU32(header + 4) == kAccountsFormatVersion &&
      GetU32(header + 8) == kAccountsHeaderSize) {
    uint8_t filler[kAccountsFillerSize] = {};
    uint8_t length[4] = {};
    if (!ReadExactly(*file, filler, sizeof filler) || GetU32(filler) != static_cast<uint32_t>(kFillerCount)) {
      return true;
    }
    if (!ReadExactly(*file, length, sizeof length)) return true;
    const uint32_t n = GetU32(length);
    // The length comes from the file, so it is held against the file size before a buffer of that
    // size is allocated.
    if (n == 0 || static_cast<int64_t>(n) > size) return true;
    std::vector<char> body(n);
    if (!ReadExactly(*file, body.data(), n)) return true;
    codec_.Decrypt(body.data(), body.data(), n, AesCfbCodec::ProtocolVector(), 0);
    ReadAccountXml(body.data(), n, current_area, accounts);
    std::fill(body.begin(), body.end(), '\0');
    return true;
  }
  ReadOldBlocks(*file, size, current_area, accounts);
  return true;
}

// ---- legacy file -------------------------------------------------------------------

int DecryptLegacyRecord(uint8_t* out, const uint8_t* in, std::string_view key_text) {
  std::memcpy(out, in, 4);
  // Read as signed, so a length such as 0xFFFFFFFF becomes -1 and is rejected by the lower bound.
  const auto length = static_cast<int32_t>(GetU32(in));
  if (length < 1 || length > static_cast<int32_t>(kLegacyRecordSize - 4)) return 0;
  // The writer enciphered whole blocks; the last one is read as it stands,
  // not as a zero-padded part block.
  const size_t blocks = (static_cast<size_t>(length) + 7) / 8 * 8;
  return engine::DesDecrypt(out + 4, kLegacyRecordSize - 4, in + 4, blocks, key_text.data(), key_text.size());
}

bool ParseLegacyRecord(const uint8_t* record, LegacyRecord* out) {
  *out = LegacyRecord{};
  const auto length = static_cast<int32_t>(GetU32(record));
  if (length < 1 || length > static_cast<int32_t>(kLegacyRecordSize - 4)) return false;
  PacketStream in = PacketStream::Reader(record + 4, static_cast<size_t>(length));
  auto read_text = [&](char* field, size_t capacity) {
    // The full string is read even when it is longer than the field, because the next value starts
    // right behind it; only the copy is cut.
    const size_t n = in.ReadStringLength();
    std::string text(n, '\0');
    if (n) in.ReadBytes(text.data(), n);
    SetEntryText(field, capacity, text);
  };
  // The stream throws when a record's contents do not fit its length. The output is then cleared,
  // so no half-filled record reaches the caller.
  try {
    out->flag = in.ReadI32();
    read_text(out->name, sizeof out->name);
    read_text(out->password, sizeof out->password);
    read_text(out->third, sizeof out->third);
  } catch (const biosexception&) {
    *out = LegacyRecord{};
    return false;
  } catch (const agproexception&) {
    *out = LegacyRecord{};
    return false;
  }
  return true;
}

bool ImportLegacyFile(const char* path, std::string_view key_text, int32_t current_area, AccountList* accounts) {
  OwnedStream file = Open(path, engine::kFileRead);
  if (!file) return false;
  const int64_t size = file->GetLength();
  uint8_t header[16] = {};
  // A file with another header is left alone and still counts as success; false means only that it
  // could not be opened.
  if (!ReadExactly(*file, header, sizeof header) || std::memcmp(header, kLegacyMagic, 4) != 0 ||
      GetU32(header + 4) != 16 || GetU32(header + 8) != kLegacyFormatVersion) {
    return true;
  }
  int64_t offset = sizeof header;
  uint8_t in[kLegacyRecordSize] = {};
  uint8_t plain[kLegacyRecordSize] = {};
  // Records have a fixed size, so a bad one can be skipped without losing the place; a shorter
  // rest at the end is ignored.
  while (size - offset >= static_cast<int64_t>(kLegacyRecordSize)) {
    if (!ReadExactly(*file, in, sizeof in)) break;
    offset += kLegacyRecordSize;
    LegacyRecord record;
    if (!DecryptLegacyRecord(plain, in, key_text) || !ParseLegacyRecord(plain, &record)) continue;
    UserInfoEntry entry;
    entry.AreaID = current_area;
    // The legacy flag is taken over unchanged. BuildAccountXml later treats only the value 1 as a
    // saved password.
    entry.IsSavePassword = record.flag;
    SetEntryText(entry.Username, record.name);
    SetEntryText(entry.Password, record.password);
    accounts->push_back(entry);
    // Clears the decrypted password from the stack once the entry has its copy.
    std::memset(static_cast<void*>(&record), 0, sizeof record);
  }
  std::memset(plain, 0, sizeof plain);
  return true;
}

}  // namespace signin
