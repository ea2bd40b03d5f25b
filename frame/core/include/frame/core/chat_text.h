// The texts of the chat: the escaping for the chat view, what the chat edit
// sends, what a received chat line shows, the speaker field, each bounded to
// its field without splitting a double-byte character.
#pragma once

#include <cstddef>
#include <string>

namespace frame {

// Bytes of the shown chat line and of the speaker field, terminator included.
inline constexpr size_t kChatLineBytes = 1024;
inline constexpr size_t kSpeakerBytes = 64;

// The text with &, <, >, " and ' written as entities, so the chat view
// shows it literally; empty for null.
std::string EscapeChatText(const char* text);

// The chat edit's text as it is sent: every "<" written "&lt;", every ">"
// "&gt;". Empty for null.
std::string ChatEditEntities(const char* text);
// The two entities of the chat edit back to their characters.
std::string ChatEntitiesToText(const char* text);
// At most `max_bytes` bytes of an escaped text, cut neither inside a
// double-byte character nor inside an entity.
std::string CutEscapedText(const std::string& text, size_t max_bytes);
// At most `max_bytes` bytes of a text with markup, cut inside no
// double-byte character, entity ("&name;", "&#n;") or tag.
std::string CutMarkupText(const std::string& text, size_t max_bytes);
// The chat view's line of a received record: the chat edit's entities back
// to characters, speaker and message escaped for the chat view, then the
// message alone for an empty speaker, else "speaker:message", within 1023
// bytes.
std::string ReceivedChatLine(const char* speaker, const char* message);
// "%s说" with the own nickname, or "%s对%s说" with a target's, within 63
// bytes.
std::string SpeakerText(const char* own, const char* target);

}  // namespace frame
