#include "url_template.h"

#include <cstdio>
#include <ctime>

#include "engine/base/text_convert.h"
#include "engine/crypto/crypto.h"
#include "platform/kernel/codepage.h"
#include "room_strings.h"

namespace TableRoomOne {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string UrlValue(std::string_view text) { return engine::UrlEncode(text, kFormEncodedMax); }

std::string Hex(const uint8_t* bytes, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += kHex[bytes[i] >> 4], out += kHex[bytes[i] & 15];
  return out;
}

std::string Decimal(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return text;
}

// Only the first occurrence.
void ReplaceFirst(std::string& text, std::string_view pattern, const std::string& value) {
  const size_t at = text.find(pattern);
  if (at != std::string::npos) text.replace(at, pattern.size(), value);
}

}  // namespace

void ExpandUrlTemplate(std::string& text, const LoginRecord& login, int32_t timestamp) {
  const std::string user(LoginRecord::Text(login.accountName));
  const std::string nickname(LoginRecord::Text(login.nickname));
  const std::string password(LoginRecord::Text(login.password));
  enum Count { kAll, kFirst };
  // Each value is computed only when its macro occurs.
  const struct {
    const char* macro;
    Count count;
    std::string (*value)(const LoginRecord&, const std::string&, const std::string&, const std::string&, int32_t);
  } macros[] = {
      {"{AREATYPEID}", kAll, [](auto& l, auto&, auto&, auto&, int32_t) { return Decimal(l.areaTypeId); }},
      {"{AREAID}", kAll, [](auto& l, auto&, auto&, auto&, int32_t) { return Decimal(l.areaId); }},
      {"{NUMBERID}", kAll, [](auto& l, auto&, auto&, auto&, int32_t) { return Decimal(l.numberId); }},
      {"{USERNAME}", kAll, [](auto&, auto& u, auto&, auto&, int32_t) { return u; }},
      {"{USERNAME:URL}", kAll, [](auto&, auto& u, auto&, auto&, int32_t) { return UrlValue(u); }},
      {"{USERNAME:UTF}", kAll, [](auto&, auto& u, auto&, auto&, int32_t) { return platform::GbkToUtf8(u); }},
      {"{USERNAME:UTF:URL}", kAll,
       [](auto&, auto& u, auto&, auto&, int32_t) { return UrlValue(platform::GbkToUtf8(u)); }},
      {"{USERID}", kAll,
       [](auto& l, auto&, auto&, auto&, int32_t) {
         char id[32];
         std::snprintf(id, sizeof id, "%08X%08X", static_cast<uint32_t>(l.areaId), static_cast<uint32_t>(l.numberId));
         return std::string(id);
       }},
      {"{PTID}", kAll, [](auto& l, auto&, auto&, auto&, int32_t) { return std::string(LoginRecord::Text(l.ptAccountId)); }},
      {"{NICKNAME}", kFirst, [](auto&, auto&, auto& n, auto&, int32_t) { return n; }},
      {"{NICKNAME:URL}", kAll, [](auto&, auto&, auto& n, auto&, int32_t) { return UrlValue(n); }},
      {"{NICKNAME:UTF}", kAll, [](auto&, auto&, auto& n, auto&, int32_t) { return platform::GbkToUtf8(n); }},
      {"{NICKNAME:UTF:URL}", kFirst,
       [](auto&, auto&, auto& n, auto&, int32_t) { return UrlValue(platform::GbkToUtf8(n)); }},
      {"{PASSWORD:MD5}", kAll,
       [](auto&, auto&, auto&, auto& p, int32_t) {
         uint8_t digest[16] = {};
         engine::ComputeMD5(digest, p.data(), p.size());
         return Hex(digest, sizeof digest);
       }},
      {"{SESSIONID}", kAll, [](auto& l, auto&, auto&, auto&, int32_t) { return Hex(l.sessionId, sizeof l.sessionId); }},
      {"{SEX}", kAll,
       [](auto& l, auto&, auto&, auto&, int32_t) { return std::string(l.sex != 0 && l.sex != '0' ? "1" : "0"); }},
      {"{TIMESTAMP}", kAll,
       [](auto&, auto&, auto&, auto&, int32_t stamp) {
         return Decimal(stamp != 0 ? stamp : static_cast<int64_t>(std::time(nullptr)));
       }},
  };
  for (const auto& m : macros) {
    if (text.find(m.macro) == std::string::npos) continue;
    const std::string value = m.value(login, user, nickname, password, timestamp);
    if (m.count == kFirst) {
      ReplaceFirst(text, m.macro, value);
    } else {
      StringReplaceAll(text, m.macro, value);
    }
  }
}

}  // namespace TableRoomOne
