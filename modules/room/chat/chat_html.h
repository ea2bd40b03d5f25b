// The chat pages' HTML: the fragment templates, escaping of typed text and
// the filling of a template's placeholders.
#pragma once

#include <cstdint>
#include <string>

namespace TableRoomOne {

inline constexpr char kPublicLineTemplate[] = "<font color=\"{COLOR}\">{TEXT}</font><br/>";
inline constexpr char kPrivateTextTemplate[] = "<font class=\"font_normal\" color=\"{COLOR}\">{TEXT}</font>";
inline constexpr char kSystemTextTemplate[] = "<font class=\"font_system\" color=\"{COLOR}\">{TEXT}</font>";
inline constexpr char kSystemTagTemplate[] = "<img src=\"{IMG}\" alt=\"{ALT}\" />&nbsp;";
inline constexpr char kBlockStart[] = "<div class=\"div_normal\">";
inline constexpr char kBlockEnd[] = "</div>";
inline constexpr char kLineBreak[] = "<br/>";
inline constexpr char kSystemTagAlt[] = "系统消息";
inline constexpr char kSystemTagImage[] = "Theme\\messages\\tag_system.gif";

// &, <, >, " and blanks become entities, in that order.
void EscapeHtml(std::string& text);
// The five entities EscapeHtml writes become their characters again.
void UnescapeHtml(std::string& text);
// Escaped as EscapeHtml does after undoing its entities: an escaped text
// stays as it is, markup in a raw one becomes text.
std::string Reescaped(std::string text);

// A text template ({COLOR} and {TEXT}) filled: the colour's low 24 bits as
// "#%06X", the text as it is (each value cut at 1023 bytes).
std::string FillTextTemplate(const char* text_template, uint32_t colour, const std::string& text);

// The system tag image template filled with a picture path and its alt text.
std::string FillTagTemplate(const std::string& image, const char* alt);

}  // namespace TableRoomOne
