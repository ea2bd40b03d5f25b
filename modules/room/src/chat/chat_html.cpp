/*
 * Fills chat markup templates with text, colour and images; EscapeHtml is a separate step, and the
 * two fill functions insert their text unescaped.
 */
#include "chat_html.h"

#include "room_strings.h"

namespace TableRoomOne {

void EscapeHtml(std::string& text) {
  static constexpr struct {
    const char* character;
    const char* entity;
  } kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {" ", "&nbsp;"}};
  // The ampersand must go first: "<" becomes "&lt;", which a later ampersand pass would turn into
  // "&amp;lt;".
  for (const auto& e : kEntities) StringReplaceAll(text, e.character, e.entity);
}

std::string FillTextTemplate(const char* text_template, uint32_t colour, const std::string& text) {
  std::string html = text_template;
  // The top byte is dropped: 0xFF008080 gives #008080.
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
