/*
 * Converts chat text between its plain and entity forms and builds received lines and speaker
 * captions from it. A received line first has its entities turned back into characters, is then
 * escaped as a whole, and is cut last, so the cut has to respect entities.
 */
#include "frame/framework/chat_text.h"

#include <cstring>

#include "frame/framework/rich_view.h"
#include "frame/framework/text_cut.h"

namespace frame {

namespace {

// The longest entity EscapeChatText writes.
constexpr size_t kLongestEntity = 6;

}  // namespace

std::string ChatEditEntities(const char* text) {
  std::string out;
  if (!text) return out;
  // Both characters are below 0x40: never the second byte of a GBK character.
  for (const char* p = text; *p; ++p) {
    if (*p == '<') out += "&lt;";
    else if (*p == '>') out += "&gt;";
    else out += *p;
  }
  return out;
}

// One pass with no rescanning: "&lt;lt;" gives "<lt;". Null gives an empty string.
std::string ChatEntitiesToText(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p;) {
    if (std::strncmp(p, "&lt;", 4) == 0) {
      out += '<';
      p += 4;
    } else if (std::strncmp(p, "&gt;", 4) == 0) {
      out += '>';
      p += 4;
    } else {
      out += *p++;
    }
  }
  return out;
}

std::string CutEscapedText(const std::string& text, size_t max_bytes) {
  std::string body = CutText(text.c_str(), max_bytes);
  if (body.size() < text.size()) {
    // An entity cut in two would show its start as text.
    const size_t amp = body.rfind('&');
    // With max_bytes 4, "ab&lt;" is cut to "ab&l": the '&' is at 2, no ';' follows and the tail
    // has 2 bytes, so "ab" is left.
    if (amp != std::string::npos && body.find(';', amp) == std::string::npos && body.size() - amp < kLongestEntity)
      body.resize(amp);
  }
  return body;
}

std::string ReceivedChatLine(const char* speaker, const char* message) {
  // A "<" that arrives raw and one that arrives as "&lt;" reach EscapeChatText as the same
  // character.
  const std::string who = EscapeChatText(ChatEntitiesToText(speaker).c_str());
  const std::string what = EscapeChatText(ChatEntitiesToText(message).c_str());
  return CutEscapedText(who.empty() ? what : who + ":" + what, kChatLineBytes - 1);
}

std::string SpeakerText(const char* own, const char* target) {
  const std::string text =
      target ? std::string(own ? own : "") + "对" + target + "说" : std::string(own ? own : "") + "说";
  return CutText(text.c_str(), kSpeakerBytes - 1);
}

}  // namespace frame
