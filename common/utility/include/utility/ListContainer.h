// The container of the compressed list files ("gamecatalog_2.zip" and the
// like, which are not zip archives): a 288-byte header whose u32 at offset
// 20 (little-endian) is the length of the text, then one zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace utility {

inline constexpr size_t kListHeaderSize = 288;
inline constexpr size_t kListLengthOffset = 20;
// The header's length is outside input: a larger one reads as a broken file.
inline constexpr uint32_t kMaxListTextLength = 64u << 20;

// The text of a container's bytes, as long as the stream gave it. False for
// a short header, a length above the cap, or a stream that does not
// decompress into the announced length.
bool DecodeListContainer(std::string_view file, std::string* text);

// DecodeListContainer of a file (system path); false when it cannot be read.
bool ReadListContainer(std::string_view system_path, std::string* text);

// A container of `text` (the header's other bytes zero), for writers of
// lists and tests.
std::string EncodeListContainer(std::string_view text);

}  // namespace utility
