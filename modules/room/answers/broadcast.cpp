// Server broadcasts in JSON (host code 3): mode 3 repeats the text on the
// notice board, which reports each due showing (0x421) as a system line.
#include <json/json.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/base/text_convert.h"
#include "main_frame.h"
#include "notices/notice_strip.h"

namespace TableRoomOne {

namespace {

// A key of another type than the one read, or of a value that is no
// object, reads as null.
const Json::Value& Member(const Json::Value& v, const char* name) {
  static const Json::Value kNull;
  return v.isObject() && v.isMember(name) ? v[name] : kNull;
}
int Int(const Json::Value& v) { return v.isInt() ? v.asInt() : 0; }
unsigned UInt(const Json::Value& v) { return v.isUInt() ? v.asUInt() : 0; }
bool Bool(const Json::Value& v) { return v.isBool() && v.asBool(); }
std::string Text(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// URL-decoded, then UTF-8 to GBK, at most 4047 bytes.
std::string DecodedText(const Json::Value& v) {
  const std::string decoded = engine::UrlDecode(Text(v).c_str());
  char text[4048] = {};
  engine::Utf8ToAnsi(decoded.c_str(), text, sizeof text);
  return text;
}

}  // namespace

void MainFrame::OnBroadcastJson(const char* json) {
  if (!json) return;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  const char* end = json + std::strlen(json);
  if (!reader->parse(json, end, &root, &errors)) {
    RoomLog("json error: %s", errors.c_str());
    return;
  }
  const Json::Value& broadcast = Member(root, "broadcast");
  const int type = Int(Member(broadcast, "type"));
  const int mode = Int(Member(Member(broadcast, "display"), "mode"));
  (void)Bool(Member(Member(broadcast, "groups"), "viponly"));
  const Json::Value& repeat = Member(broadcast, "repeat");
  const unsigned count = UInt(Member(repeat, "count"));
  const int timer = Int(Member(repeat, "timer"));
  const Json::Value& messages = Member(broadcast, "messages");
  (void)DecodedText(Member(messages, "title"));
  const std::string text = DecodedText(Member(messages, "text"));
  if (mode == 3 && notice_board_)
    notice_board_->AddNotice(NoticeStrip::kNoticeKind, static_cast<uint8_t>(type), text.c_str(),
                             static_cast<uint32_t>(timer) * 1000u, count);
}

void MainFrame::OnNoticeDue(uint32_t type, const ScheduledNotice* notice) {
  if (!notice) return;
  if (type == 2) {
    AddSystemMessage(notice->text, 0xFF0000FFu, 2);
  } else {
    AddSystemMessage(notice->text, 0xFFFF0000u, 1);
  }
}

}  // namespace TableRoomOne
