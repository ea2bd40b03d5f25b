#include "invitation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "chat/chat_html.h"
#include "platform/kernel/codepage.h"
#include "room_strings.h"

namespace TableRoomOne {

namespace {

std::string Fill(const std::string& inviter, const std::string& location, int32_t table, int32_t seat) {
  std::string html = kInvitationTemplate;
  StringReplaceAll(html, "{INVITER}", inviter);
  StringReplaceAll(html, "{LOCATION}", location);
  StringReplaceFormat(html, "{TABLE}", "%d", table);
  StringReplaceFormat(html, "{SEAT}", "%d", seat);
  return html;
}

std::string Escaped(std::string text) {
  EscapeHtml(text);
  return text;
}

// Drops the last character of the text (never half a double-byte one).
void DropLastCharacter(std::string& text) {
  text.resize(platform::SafeCutLength(text, text.empty() ? 0 : text.size() - 1));
}

// A decimal number of at most 11 characters at `at`; the position after it.
bool ReadNumber(std::string_view text, size_t* at, int32_t* value) {
  size_t end = *at;
  if (end < text.size() && text[end] == '-') ++end;
  const size_t digits = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == digits || end - *at > 11) return false;
  const long long v = std::strtoll(std::string(text.substr(*at, end - *at)).c_str(), nullptr, 10);
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  *at = end;
  return true;
}

bool Expect(std::string_view text, size_t* at, std::string_view part) {
  if (text.substr(*at, part.size()) != part) return false;
  *at += part.size();
  return true;
}

// The text up to `stop` (which must follow).
bool ReadUntil(std::string_view text, size_t* at, std::string_view stop, std::string* out) {
  const size_t end = text.find(stop, *at);
  if (end == std::string_view::npos) return false;
  *out = std::string(text.substr(*at, end - *at));
  *at = end + stop.size();
  return true;
}

}  // namespace

std::string FillInvitation(const std::string& inviter, const std::string& location, int32_t table, int32_t seat,
                           size_t limit) {
  std::string who = inviter, where = location;
  std::string html = Fill(Escaped(who), Escaped(where), table, seat);
  // The longer text gives way first, a character at a time.
  while (html.size() > limit && (!who.empty() || !where.empty())) {
    DropLastCharacter(Escaped(where).size() >= Escaped(who).size() && !where.empty() ? where : who);
    html = Fill(Escaped(who), Escaped(where), table, seat);
  }
  return html;
}

std::optional<Invitation> ParseInvitation(const std::string& text) {
  const std::string_view shape = kInvitationTemplate;
  const size_t inviter_at = shape.find("{INVITER}"), location_at = shape.find("{LOCATION}");
  const size_t table_at = shape.find("{TABLE}"), seat_at = shape.find("{SEAT}");
  const std::string_view head = shape.substr(0, inviter_at);
  const std::string_view middle = shape.substr(inviter_at + 9, location_at - inviter_at - 9);
  const std::string_view before_table = shape.substr(location_at + 10, table_at - location_at - 10);
  const std::string_view comma = shape.substr(table_at + 7, seat_at - table_at - 7);
  const std::string_view tail = shape.substr(seat_at + 6);
  Invitation invitation;
  size_t at = 0;
  if (!Expect(text, &at, head) || !ReadUntil(text, &at, middle, &invitation.inviter) ||
      !ReadUntil(text, &at, before_table, &invitation.location) || !ReadNumber(text, &at, &invitation.table) ||
      !Expect(text, &at, comma) || !ReadNumber(text, &at, &invitation.seat) || !Expect(text, &at, tail) ||
      at != text.size())
    return std::nullopt;
  return invitation;
}

std::string RebuildInvitation(const Invitation& invitation) {
  return Fill(Reescaped(invitation.inviter), Reescaped(invitation.location), invitation.table, invitation.seat);
}

}  // namespace TableRoomOne
