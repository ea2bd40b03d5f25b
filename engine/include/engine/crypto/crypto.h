// DES and two-key triple DES, zlib decompression and MD5 digests.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// DES (FIPS 46-3) in ECB mode over 8-byte blocks; the length is rounded up
// to whole blocks and the last input block is read as zero-padded. The key
// is its first 16 bytes, zero-padded: up to 8 bytes single DES, more
// two-key triple DES (E K1, D K2, E K1). 0 for a null pointer, a length of
// 0, or an output capacity below the rounded length.
BOOL DesCrypt(void* out, size_t out_capacity, const void* in, size_t length, const void* key, size_t key_length,
              BOOL decrypt);
BOOL DesDecrypt(void* out, size_t out_capacity, const void* in, size_t length, const void* key, size_t key_length);

// zlib one-shot uncompress; *dest_length is the capacity in and the length
// out. Returns the uncompressed length, or 0 on failure.
DWORD UncompressData(void* dest, DWORD* dest_length, const void* source, DWORD source_length);

// MD5 (RFC 1321) of memory.
BOOL ComputeMD5(uint8_t digest[16], const void* data, size_t length);
// size nonzero: digest of the memory at `name_or_data`. Otherwise the named
// file: mapped read-only when `map_file`, else read through the disk and
// pack loader. A missing file, a failed mapping or zero length: 0.
BOOL ComputeFileMD5(uint8_t digest[16], const void* name_or_data, size_t size, BOOL map_file);

}  // namespace engine
