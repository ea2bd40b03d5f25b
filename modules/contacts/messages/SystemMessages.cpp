/*
 * Decides whether a system message is new and how it is shown. A new id is remembered first; then
 * plain messages become a popup, while those titled TYPE_JSON are parsed, may give a popup and are
 * passed on whole.
 */
#include "contacts/messages/SystemMessages.h"

#include "contacts/link/ContactsText.h"
#include "platform/kernel/debug.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace contacts {

namespace {

// One line of the debugger output, formatted with a bound.
template <class... Args>
void DebugLine(const char* format, Args... args) {
  char line[2048];
  // Text beyond 2047 characters is cut off.
  std::snprintf(line, sizeof line, format, args...);
  ::OutputDebugStringA(line);
}

}  // namespace

// Inserts at the lower bound, so the list stays sorted and free of duplicates.
void SystemMessages::Remember(uint32_t id) {
  history_.last_shown = id;
  auto at = std::lower_bound(history_.shown.begin(), history_.shown.end(), id);
  if (at == history_.shown.end() || *at != id) history_.shown.insert(at, id);
}

void SystemMessages::OnSystemMessage(uint32_t id, const std::string& title, const std::string& content,
                                     const std::string& link) {
  DebugLine("=== IM SYSTEM MESSAGE<%d> ===\n", static_cast<int>(id));
  DebugLine("=== TITLE: %s\n", title.c_str());
  DebugLine("=== CONTENT: %s\n", content.c_str());
  DebugLine("=== URL: %s\n", link.c_str());
  DebugLine("=== IM SYSTEM MESSAGE<%d> ===\n", static_cast<int>(id));
  // Ids must rise: after 10, both 9 and 10 are ignored and 11 is shown.
  if (id <= history_.last_shown) return;
  // Remembered before parsing, so content that fails to parse is not tried again under the same
  // id.
  Remember(id);
  if (title != "TYPE_JSON") {
    show_.ShowPopup(title, content, link);
    return;
  }
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(content.data(), content.data() + content.size(), &root, &errors)) return;
  // The end pointer is the key's length past its start, 9 for "broadcast"; the number must change
  // with the key.
  const Json::Value* broadcast = root.isObject() ? root.find("broadcast", "broadcast" + 9) : nullptr;
  if (broadcast && broadcast->isObject()) {
    const Json::Value* display = broadcast->find("display", "display" + 7);
    const Json::Value* messages = broadcast->find("messages", "messages" + 8);
    const Json::Value* mode = display && display->isObject() ? display->find("mode", "mode" + 4) : nullptr;
    const Json::Value* text = messages && messages->isObject() ? messages->find("text", "text" + 4) : nullptr;
    if (mode && mode->isIntegral() && mode->asInt64() == 2 && text && text->isString()) {
      // URL decoding comes first because the escapes stand for UTF-8 bytes, which are then
      // converted.
      show_.ShowPopup(title, Utf8ToAnsiString(UrlDecodeString(text->asString())), link);
    }
  }
  show_.NotifyJson(content);
}

}  // namespace contacts
