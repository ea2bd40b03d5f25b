#include "engine/base/split_command_line.h"

namespace engine {

std::vector<std::string> SplitCommandLine(std::string_view text, TildeBeforeOther rule) {
  enum class State { Plain, Quoted, Escape };
  std::vector<std::string> words;
  std::string word;
  State state = State::Plain;
  auto end_word = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : text) {
    if (state == State::Escape) {
      if (c == '"' || c == '~') {
        state = State::Quoted;
      } else if (rule == TildeBeforeOther::kKeepQuoted) {
        word += '~';
        state = State::Quoted;
      } else if (rule == TildeBeforeOther::kEndQuote) {
        state = State::Plain;
      } else if (c == ' ') {
        end_word();  // kStayEscaped: blanks end words, the escape stays
        continue;
      }
      word += c;
    } else if (c == '"') {
      state = state == State::Plain ? State::Quoted : State::Plain;
    } else if (c == '~' && state == State::Quoted) {
      state = State::Escape;
    } else if (c == ' ' && state == State::Plain) {
      end_word();
    } else {
      word += c;
    }
  }
  if (state == State::Escape && rule == TildeBeforeOther::kKeepQuoted) word += '~';
  end_word();
  return words;
}

}  // namespace engine
