#include "word_filter.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/text.h"
#include "engine/file/file_stream.h"
#include "room_strings.h"

namespace TableRoomOne {

void WordFilter::Load(const char* path) {
  std::vector<uint8_t> bytes;
  if (!path || !engine::ReadWholeFile(path, &bytes)) return;
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (size_t start = 0; start < file.size();) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, engine::GbkCutLength(line, kLineMax));
    if (!line.empty()) Add(AnsiToUtf16(line));
    start = end + 1;
  }
}

void WordFilter::Add(std::u16string word) {
  if (!word.empty()) words_.insert(std::move(word));
}

int WordFilter::MaskWords(std::string& text, const char* replacement, bool same_length) const {
  if (words_.empty() || text.empty()) return 0;
  std::u16string wide = AnsiToUtf16(text);
  std::u16string mask = replacement && *replacement ? AnsiToUtf16(replacement) : std::u16string(u"*");
  int total = 0;
  for (const std::u16string& word : words_) {
    size_t at = wide.find(word);
    if (at == std::u16string::npos) continue;
    if (same_length) mask.resize(word.size(), u'*');
    for (; at != std::u16string::npos; at = wide.find(word, at)) {
      wide.replace(at, word.size(), mask);
      at += mask.size();
      ++total;
    }
  }
  if (total != 0) text = Utf16ToAnsi(wide);
  return total;
}

}  // namespace TableRoomOne
