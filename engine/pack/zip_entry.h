// Reading and writing zip entries, with the traditional zip encryption done
// here: the packaged library's own cipher reads its CRC table with the wrong
// width on 64-bit systems, refuses to decrypt at all, and draws its header
// bytes from the C library's global rand().
#pragma once

#include "pack/zip_io.h"
#include "platform/wintypes.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class ZipCipher {
 public:
  explicit ZipCipher(const char* password);
  uint8_t Decrypt(uint8_t c);
  // Decrypts `count` bytes in place, as Decrypt of each in turn.
  void Decrypt(uint8_t* data, size_t count);
  uint8_t Encrypt(uint8_t c);

 private:
  void Update(uint8_t plain);
  uint32_t keys_[3];
};

// The current entry of an archive, opened for reading. Encrypted entries
// need the password; a wrong one fails at the header check or, at the end
// of a whole read, at the CRC check.
class ZipEntryReader {
 public:
  ZipEntryReader() = default;
  ~ZipEntryReader() { Close(); }
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // Opens the entry the archive is positioned on. `check_password` verifies
  // the encryption header's check byte (reads do; plain lookups do not).
  bool Open(unzFile archive, const char* password, bool check_password = true);
  // Up to `count` bytes; the number read, or -1 on an error.
  long Read(void* buffer, size_t count);
  // False when the entry was read whole and its CRC does not match, or the
  // library reports an error.
  bool Close();
  uint64_t size() const { return info_.uncompressed_size; }

 private:
  long ReadRaw(uint8_t* out, size_t count);

  unzFile archive_ = nullptr;
  unz_file_info64 info_{};
  bool decrypting_ = false;
  bool inflating_ = false;
  bool failed_ = false;
  ZipCipher cipher_{""};
  z_stream inflater_{};
  uint8_t input_[4096];
  uint64_t raw_left_ = 0;
  uint64_t produced_ = 0;
  uLong crc_ = 0;
};

// Whether an entry of `size` bytes may be read whole: within the pack entry
// limit (input_limits.h) and 32 bits.
bool EntrySizeAllowed(uint64_t size);

// The current entry read whole into a new malloc block (one byte for an
// empty entry), its size in `size`; null when the directory gives it more
// bytes than the pack entry limit (input_limits.h; refused before anything
// is allocated or inflated), or opening, reading or the check of the
// password or CRC fails.
uint8_t* ReadWholeEntry(unzFile archive, const char* password, uint32_t* size);

// Positions `archive` on the entry whose key (UpperBackslashKey of its
// name) is `wanted`: straight to a position `names` remembers, else walking
// from the first entry and remembering the position of every entry passed.
// With `last_listed` (an archive held open) a walk goes on after the last
// entry listed, and none is made once every entry is listed.
// False when the archive has no such entry (or none at all).
bool LocateEntryByKey(unzFile archive, std::map<std::string, DWORD>* names, const std::string& wanted,
                      bool* listed_all = nullptr, DWORD* last_listed = nullptr);

// Adds one deflated entry; encrypted when `password` is non-empty.
bool WriteZipEntry(zipFile zip, const char* name, const zip_fileinfo& info, const void* data, size_t size,
                   const char* password);

}  // namespace engine
