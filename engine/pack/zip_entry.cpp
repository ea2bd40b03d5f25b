/*
 * Reads and writes zip entries, doing the traditional ZIP encryption itself and leaving plain
 * entries to minizip. A ZipEntryReader goes through Open, Read and Close on the archive's current
 * entry, which LocateEntryByKey can select beforehand. Encrypted bytes are taken raw, decrypted by
 * ZipCipher and inflated if needed. ReadWholeEntry wraps that sequence, and WriteZipEntry does the
 * reverse.
 */
#include "pack/zip_entry.h"

#include "engine/base/text.h"
#include "engine/config/input_limits.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Length of the encryption header that stands before the data and counts in the compressed size.
constexpr size_t kHeaderSize = 12;
constexpr uLong kFlagEncrypted = 1;
constexpr uLong kFlagDataDescriptor = 8;

const z_crc_t* CrcTable() {
  static const z_crc_t* table = get_crc_table();
  return table;
}

// One step of the key schedule over a plain byte.
inline void StepKeys(const z_crc_t* table, uint32_t& k0, uint32_t& k1, uint32_t& k2, uint8_t plain) {
  // The order matters: k1 is built from the new k0, and k2 from the new k1.
  k0 = table[(k0 ^ plain) & 0xFF] ^ (k0 >> 8);
  k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
  k2 = table[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8);
}

inline uint8_t StreamByte(uint32_t k2) {
  // Only the low 16 bits of k2 count. For 0x1234, t is 0x1236, times 0x1237 gives 21738906, and
  // bits 8 to 15 of that are 0xB5.
  const uint32_t t = (k2 & 0xFFFF) | 2;
  return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
}

}  // namespace

// Each password byte steps the keys, so the same password leads to the same state. A null or empty
// one leaves the start values.
ZipCipher::ZipCipher(const char* password) : keys_{305419896u, 591751049u, 878082192u} {
  for (const char* p = password; p && *p; ++p) Update(static_cast<uint8_t>(*p));
}

void ZipCipher::Update(uint8_t plain) { StepKeys(CrcTable(), keys_[0], keys_[1], keys_[2], plain); }

uint8_t ZipCipher::Decrypt(uint8_t c) {
  uint8_t plain = c ^ StreamByte(keys_[2]);
  Update(plain);
  return plain;
}

// The keys stay in locals: stores through a byte pointer could alias the
// members and would reload them at every byte.
void ZipCipher::Decrypt(uint8_t* data, size_t count) {
  const z_crc_t* table = CrcTable();
  uint32_t k0 = keys_[0], k1 = keys_[1], k2 = keys_[2];
  for (size_t i = 0; i < count; ++i) {
    const uint8_t plain = data[i] ^ StreamByte(k2);
    data[i] = plain;
    StepKeys(table, k0, k1, k2, plain);
  }
  keys_[0] = k0;
  keys_[1] = k1;
  keys_[2] = k2;
}

// The keys step with the plain byte, as in Decrypt; stepping with the encrypted byte would put
// writer and reader out of step.
uint8_t ZipCipher::Encrypt(uint8_t c) {
  uint8_t out = c ^ StreamByte(keys_[2]);
  Update(c);
  return out;
}

// On failure archive_ is left null, so Read gives -1 and Close gives false.
bool ZipEntryReader::Open(unzFile archive, const char* password, bool check_password) {
  Close();
  if (archive == nullptr ||
      unzGetCurrentFileInfo64(archive, &info_, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  failed_ = false;
  produced_ = 0;
  crc_ = crc32(0, nullptr, 0);
  if ((info_.flag & kFlagEncrypted) == 0) {
    // For a plain entry minizip inflates the data and checks the CRC itself.
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
    archive_ = archive;
    return true;
  }
  if (password == nullptr || password[0] == 0) return false;
  if (info_.compression_method != 0 && info_.compression_method != Z_DEFLATED) return false;
  if (info_.compressed_size < kHeaderSize) return false;
  int method = 0, level = 0;
  // The last argument asks for raw bytes, because inflating has to wait until they are decrypted.
  if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) return false;
  archive_ = archive;
  decrypting_ = true;
  cipher_ = ZipCipher(password);
  // Still includes the header: of 112 stored bytes, 100 are left for the data once it is read.
  raw_left_ = info_.compressed_size;
  uint8_t header[kHeaderSize];
  // Reading the header also steps the cipher through its bytes, and decrypting the data depends on
  // that.
  if (ReadRaw(header, kHeaderSize) != static_cast<long>(kHeaderSize)) {
    Close();
    return false;
  }
  // With a data descriptor the CRC may not be known when the header is written, so the high byte
  // of the DOS time is compared. Otherwise a CRC of 0xA1B2C3D4 gives 0xA1.
  uint8_t check = (info_.flag & kFlagDataDescriptor) ? static_cast<uint8_t>(info_.dosDate >> 8)
                                                      : static_cast<uint8_t>(info_.crc >> 24);
  // A single byte lets about one wrong password in 256 through; the CRC comparison after a full
  // read has to find those.
  if (check_password && header[kHeaderSize - 1] != check) {
    Close();
    return false;
  }
  if (info_.compression_method == Z_DEFLATED) {
    std::memset(&inflater_, 0, sizeof inflater_);
    // Negative window bits select a bare deflate stream without the zlib header, as zip entries
    // store it.
    if (inflateInit2(&inflater_, -MAX_WBITS) != Z_OK) {
      Close();
      return false;
    }
    inflating_ = true;
  }
  return true;
}

// Stays within the entry's raw_left_ bytes and may return fewer than asked. Bytes have to be taken
// in order and only once, as the cipher's state depends on those before them.
long ZipEntryReader::ReadRaw(uint8_t* out, size_t count) {
  size_t want = static_cast<size_t>(std::min<uint64_t>(count, raw_left_));
  size_t done = 0;
  while (done < want) {
    // unzReadCurrentFile takes an unsigned count and returns an int, so large reads go in pieces
    // of up to 1 MiB.
    unsigned chunk = static_cast<unsigned>(std::min<size_t>(want - done, 1u << 20));
    int got = unzReadCurrentFile(archive_, out + done, chunk);
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  raw_left_ -= done;
  cipher_.Decrypt(out, done);
  return static_cast<long>(done);
}

// Returns the number of decoded bytes, which may be less than count, or -1. After an error failed_
// keeps later reads failing until the entry is opened again.
long ZipEntryReader::Read(void* buffer, size_t count) {
  if (archive_ == nullptr || failed_) return -1;
  auto* out = static_cast<uint8_t*>(buffer);
  long result = 0;
  if (!decrypting_) {
    size_t done = 0;
    while (done < count) {
      unsigned chunk = static_cast<unsigned>(std::min<size_t>(count - done, 1u << 20));
      int got = unzReadCurrentFile(archive_, out + done, chunk);
      if (got < 0) {
        failed_ = true;
        return -1;
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    result = static_cast<long>(done);
  } else if (!inflating_) {
    uint64_t total = info_.uncompressed_size;
    // A stored entry yields no more than its uncompressed size, even if more raw bytes are left.
    uint64_t left = total - std::min<uint64_t>(produced_, total);
    result = ReadRaw(out, static_cast<size_t>(std::min<uint64_t>(count, left)));
  } else {
    inflater_.next_out = out;
    inflater_.avail_out = static_cast<uInt>(std::min<size_t>(count, 1u << 30));
    while (inflater_.avail_out > 0) {
      if (inflater_.avail_in == 0) {
        if (raw_left_ == 0) break;  // a cut stream shows as a short read
        long got = ReadRaw(input_, sizeof input_);
        if (got <= 0) {
          failed_ = true;
          return -1;
        }
        inflater_.next_in = input_;
        inflater_.avail_in = static_cast<uInt>(got);
      }
      int status = inflate(&inflater_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) break;
      // Z_BUF_ERROR with the input used up only means that more is needed, so the loop refills it.
      // With input left it counts as an error.
      if (status == Z_OK || (status == Z_BUF_ERROR && inflater_.avail_in == 0)) continue;
      failed_ = true;
      return -1;
    }
    result = static_cast<long>(inflater_.next_out - out);
  }
  if (result < 0) {
    failed_ = true;
    return -1;
  }
  crc_ = crc32(crc_, out, static_cast<uInt>(result));
  produced_ += static_cast<uint64_t>(result);
  return result;
}

bool ZipEntryReader::Close() {
  if (archive_ == nullptr) return false;
  // The close call stands before the failed_ test so that it also runs after a failed read.
  bool ok = unzCloseCurrentFile(archive_) == UNZ_OK && !failed_;
  // An entry read only in part cannot be compared with its CRC, so the check waits until all bytes
  // were produced.
  if (decrypting_ && produced_ >= info_.uncompressed_size && crc_ != info_.crc) ok = false;
  if (inflating_) inflateEnd(&inflater_);
  archive_ = nullptr;
  decrypting_ = inflating_ = false;
  return ok;
}

// The second limit keeps the size within the 32 bits in which callers receive it.
bool EntrySizeAllowed(uint64_t size) { return size <= CurrentInputLimits().pack_entry_bytes && size <= UINT32_MAX; }

uint8_t* ReadWholeEntry(unzFile archive, const char* password, uint32_t* size) {
  ZipEntryReader entry;
  if (!entry.Open(archive, password)) return nullptr;
  const uint64_t total = entry.size();
  // The size is what the archive claims, so it is checked before memory is reserved for it.
  if (!EntrySizeAllowed(total)) return nullptr;
  // An empty entry gets one byte, so null means failure only. The caller frees the buffer.
  auto* buffer = static_cast<uint8_t*>(std::malloc(total == 0 ? 1 : static_cast<size_t>(total)));
  bool ok = buffer != nullptr &&
            (total == 0 || entry.Read(buffer, static_cast<size_t>(total)) == static_cast<long>(total));
  // The stored CRC decides: a wrong password or damaged data fails here too.
  if (!entry.Close()) ok = false;
  if (!ok) {
    std::free(buffer);
    return nullptr;
  }
  *size = static_cast<uint32_t>(total);
  return buffer;
}

bool WriteZipEntry(zipFile zip, const char* name, const zip_fileinfo& info, const void* data, size_t size,
                   const char* password) {
  // Taken over the plain data and needed early, because the encryption header carries part of it.
  uLong crc = crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(size));
  if (password == nullptr || password[0] == 0) {
    if (zipOpenNewFileInZip3(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                             0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0) != ZIP_OK)
      return false;
    bool written = size == 0 || zipWriteInFileInZip(zip, data, static_cast<unsigned>(size)) == ZIP_OK;
    // The entry is closed even after a failed write, so it does not stay open in the archive.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
  }

  // Deflate, then encrypt header and data, and hand the bytes over raw.
  std::vector<uint8_t> body(kHeaderSize + deflateBound(nullptr, static_cast<uLong>(size)) + 64);
  z_stream deflater{};
  if (deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  deflater.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  deflater.avail_in = static_cast<uInt>(size);
  deflater.next_out = body.data() + kHeaderSize;
  deflater.avail_out = static_cast<uInt>(body.size() - kHeaderSize);
  // deflateBound leaves room for the worst case, so one call with Z_FINISH is enough to end the
  // stream.
  int status = deflate(&deflater, Z_FINISH);
  size_t compressed = deflater.total_out;
  deflateEnd(&deflater);
  if (status != Z_STREAM_END) return false;
  body.resize(kHeaderSize + compressed);
  if (RAND_bytes(body.data(), static_cast<int>(kHeaderSize - 2)) != 1) return false;
  // For a CRC of 0xA1B2C3D4 these two bytes are 0xB2 and 0xA1; the last is the one that Open
  // compares.
  body[10] = static_cast<uint8_t>(crc >> 16);
  body[11] = static_cast<uint8_t>(crc >> 24);
  // One cipher runs through header and data without a restart, just as the reader decrypts them.
  ZipCipher cipher(password);
  for (uint8_t& b : body) b = cipher.Encrypt(b);

  if (zipOpenNewFileInZip4(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1,
                           -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, kFlagEncrypted) != ZIP_OK)
    return false;
  bool written = zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK;
  // minizip saw only encrypted bytes, so it has to be told the plain size and CRC.
  return zipCloseFileInZipRaw(zip, static_cast<uLong>(size), crc) == ZIP_OK && written;
}

// On true the archive stands on the wanted entry. With last_listed, a search resumes where the
// previous one stopped: once B was found among A, B and C, a search for C starts at C. Without it,
// a name not yet remembered is searched from the first entry.
bool LocateEntryByKey(unzFile archive, std::map<std::string, DWORD>* names, const std::string& wanted,
                      bool* listed_all, DWORD* last_listed) {
  auto known = names->find(wanted);
  if (known != names->end() && unzSetOffset(archive, known->second) == UNZ_OK) return true;
  int step = UNZ_OK;
  if (last_listed != nullptr && !names->empty()) {
    if (listed_all != nullptr && *listed_all) return false;  // every entry is remembered
    if (unzSetOffset(archive, *last_listed) != UNZ_OK) return false;
    step = unzGoToNextFile(archive);
  } else if (unzGoToFirstFile(archive) != UNZ_OK) {
    return false;
  }
  for (; step == UNZ_OK; step = unzGoToNextFile(archive)) {
    char entry_name[MAX_PATH] = {};
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, entry_name, sizeof entry_name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    std::string key = UpperBackslashKey(entry_name);
    const DWORD at = static_cast<DWORD>(unzGetOffset(archive));
    // For equal keys the first position stays, so the earlier entry is the one found.
    names->emplace(key, at);
    if (last_listed != nullptr) *last_listed = at;
    if (key == wanted) return true;
  }
  // Reached only when the walk ran out of entries without a match, so names now holds their keys.
  if (listed_all != nullptr) *listed_all = true;
  return false;
}

}  // namespace engine
