#include "contacts/link/ContactsText.h"

#include "engine/base/text_convert.h"
#include "platform/kernel/codepage.h"

namespace contacts {

namespace {

// The decoder's mark for a byte that starts no character.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

void AnsiToUtf8(std::string& out, const char* ansi, size_t length) {
  out.clear();
  if (!ansi || !length) return;
  const std::string utf8 = platform::GbkToUtf8(std::string_view(ansi, length));
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    if (utf8.compare(i, kReplacement.size(), kReplacement) == 0) {
      out.push_back('?');
      i += kReplacement.size();
    } else {
      out.push_back(utf8[i++]);
    }
  }
}

std::string AnsiToUtf8String(std::string_view ansi) {
  std::string out;
  AnsiToUtf8(out, ansi.data(), ansi.size());
  return out;
}

std::string Utf8ToAnsiString(std::string_view utf8) {
  // The module's text buffer: results are cut to 4047 bytes.
  char out[4048];
  const std::string text(utf8);
  const size_t n = engine::Utf8ToAnsi(text.c_str(), out, sizeof out);
  return std::string(out, n);
}

std::string UrlDecodeString(const std::string& text) { return engine::UrlDecode(text.c_str()); }

std::string_view CutUtf8(std::string_view utf8, size_t max_bytes) {
  if (utf8.size() <= max_bytes) return utf8;
  size_t end = max_bytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

}  // namespace contacts
