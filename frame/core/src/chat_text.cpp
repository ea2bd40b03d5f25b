#include "frame/core/chat_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "frame/core/text_cut.h"

namespace frame {

namespace {

// The longest entity EscapeChatText writes.
constexpr size_t kLongestEntity = 6;
// "&" to ";" of the longest entity a line of the client's own may hold.
constexpr size_t kLongestMarkupEntity = 10;

}  // namespace

std::string EscapeChatText(const char* text) {
  std::string out;
  if (!text) return out;
  // The five characters are below 0x40: never the second byte of a GBK
  // character.
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p; break;
    }
  }
  return out;
}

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
    if (amp != std::string::npos && body.find(';', amp) == std::string::npos && body.size() - amp < kLongestEntity)
      body.resize(amp);
  }
  return body;
}

std::string CutMarkupText(const std::string& text, size_t max_bytes) {
  std::string body = CutText(text.c_str(), max_bytes);
  if (body.size() == text.size()) return body;
  // An open tag at the end would swallow what follows it.
  const size_t open = body.rfind('<');
  if (open != std::string::npos && body.find('>', open) == std::string::npos) body.resize(open);
  // So would an entity cut in two, shown as its start.
  const size_t amp = body.rfind('&');
  if (amp != std::string::npos && body.find(';', amp) == std::string::npos) {
    const size_t end = text.find(';', amp);
    const bool entity = end != std::string::npos && end - amp <= kLongestMarkupEntity &&
                        std::all_of(text.begin() + amp + 1, text.begin() + end,
                                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '#'; });
    if (entity) body.resize(amp);
  }
  return body;
}

std::string ReceivedChatLine(const char* speaker, const char* message) {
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
