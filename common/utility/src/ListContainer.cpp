/*
 * Packs a text into a header followed by one zlib stream, and unpacks it again. The header carries
 * the text length as four bytes, lowest first; decoding sizes its buffer from that number and
 * encoding fills it in last. Reading from disk loads the whole file and then decodes it the same
 * way.
 */
#include "utility/ListContainer.h"

#include "platform/kernel/file.h"

#include <zlib.h>

#include <vector>

namespace utility {

bool DecodeListContainer(std::string_view file, std::string* text) {
  if (file.size() < kListHeaderSize) return false;
  const auto* header = reinterpret_cast<const unsigned char*>(file.data());
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | header[kListLengthOffset + static_cast<size_t>(i)];
  // Checked before the buffer is allocated, so a damaged length field cannot ask for gigabytes.
  if (length > kMaxListTextLength) return false;
  // One byte more than announced, so the text can always be terminated.
  std::vector<unsigned char> out(static_cast<size_t>(length) + 1);
  // Capacity going in, real size coming out: a stream longer than announced fails, a shorter one
  // is accepted with its own length.
  uLongf out_length = length;
  std::string_view body = file.substr(kListHeaderSize);
  if (uncompress(out.data(), &out_length, reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size())) !=
      Z_OK) {
    return false;
  }
  text->assign(reinterpret_cast<const char*>(out.data()), out_length);
  return true;
}

bool ReadListContainer(std::string_view system_path, std::string* text) {
  std::string file;
  return platform::ReadWholeFile(system_path, &file) && DecodeListContainer(file, text);
}

std::string EncodeListContainer(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(kListHeaderSize + size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data() + kListHeaderSize), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  // compressBound gave the worst case; size now holds what compress really wrote.
  out.resize(kListHeaderSize + size);
  auto length = static_cast<uint32_t>(text.size());
  for (size_t i = 0; i < 4; ++i) out[kListLengthOffset + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace utility
