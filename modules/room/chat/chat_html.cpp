/*
 * Converts chat text to and from HTML entities and fills the fragment templates. Escaping and
 * unescaping edit the caller's string in place; the template functions escape nothing, so text
 * that must show as typed has to be escaped before it reaches them.
 */
#include "chat_html.h"

#include <string_view>

#include "room_strings.h"

namespace TableRoomOne {

void EscapeHtml(std::string& text) {
  static constexpr struct {
    const char* character;
    const char* entity;
  } kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {" ", "&nbsp;"}};
  // The ampersand goes first: "<" becomes "&lt;", and a later ampersand pass would turn that into
  // "&amp;lt;".
  for (const auto& e : kEntities) StringReplaceAll(text, e.character, e.entity);
}

void UnescapeHtml(std::string& text) {
  static constexpr struct {
    std::string_view entity;
    char character;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
  std::string out;
  out.reserve(text.size());
  // A single pass that does not rescan its output, so "&amp;lt;" gives "&lt;" and not "<".
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& e : kEntities) {
        if (text.compare(i, e.entity.size(), e.entity) == 0) {
          out += e.character;
          i += e.entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  text = std::move(out);
}

std::string Reescaped(std::string text) {
  UnescapeHtml(text);
  EscapeHtml(text);
  return text;
}

std::string FillTextTemplate(const char* text_template, uint32_t colour, const std::string& text) {
  std::string html = text_template;
  // The colour is filled before the text, so a "{COLOR}" inside the text stays as typed.
  StringReplaceFormat(html, "{COLOR}", "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
  StringReplaceFormat(html, "{TEXT}", "%s", text.c_str());
  return html;
}

std::string FillTagTemplate(const std::string& image, const char* alt) {
  std::string html = kSystemTagTemplate;
  StringReplaceFormat(html, "{IMG}", "%s", image.c_str());
  StringReplaceFormat(html, "{ALT}", "%s", alt);
  return html;
}

}  // namespace TableRoomOne
