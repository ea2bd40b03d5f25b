// The room's forbidden words: loaded from the area's keyword file (one GBK
// word a line) and masked in chat texts.
#pragma once

#include <set>
#include <string>

namespace TableRoomOne {

class WordFilter {
 public:
  // Longest line taken, in bytes; the rest of a longer line is skipped.
  static constexpr size_t kLineMax = 510;

  // Adds every non-empty line of the file (a carriage return before the
  // line feed dropped); a file that cannot be read adds nothing.
  void Load(const char* path);
  void Add(std::u16string word);
  const std::set<std::u16string>& words() const { return words_; }

  // Replaces every listed word in `text`, in list order: with `replacement`
  // ("*" when empty), fitted to the word's length under `same_length`. A
  // text without hits keeps its bytes. The number of replacements.
  int MaskWords(std::string& text, const char* replacement, bool same_length) const;

 private:
  std::set<std::u16string> words_;
};

}  // namespace TableRoomOne
