// The panel modules' notifications (0x2400) and the contacts broadcast.
#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "panel/GameCatalogObject.h"
#include "engine/log/engine_log.h"
#include "lobby/LobbyStartup.h"
#include "lobby/NoticeBar.h"
#include "lobby/TitleBar.h"
#include "lobby/UrlTemplates.h"
#include "panel/LoginPanel.h"
#include "platform/kernel/codepage.h"

#include <json/json.h>

#include <memory>

namespace lobby {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr size_t kBroadcastTextLimit = 4047;

}  // namespace

std::string PercentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

LRESULT MainFrame::OnModuleNotify(WPARAM sender, uint32_t code, uintptr_t a, uintptr_t b) {
  const HWND source = static_cast<HWND>(sender);
  if (contactsHost_ != nullptr && contactsHost_->GetWindow() != 0 && source == contactsHost_->GetWindow()) {
    if (code == kUnreadCount) OnUnreadCount(static_cast<uint32_t>(a));
    if (code == kBroadcast) return OnBroadcast(a, b);
    return 0;
  }
  if (messagePanel_ != nullptr && source != 0 && source == messagePanel_->GetWindow()) {
    if (code == 1 || code == 0) OnCommand(0x102, code, 0);
    return 0;
  }
  if (loginPanel() != nullptr && source != 0 && source == loginPanel()->GetWindow()) {
    switch (code) {
      case 0x5001: OnCommand(0x101, 0, 0); break;
      case 0x5002: OnCommand(0x101, 1, 0); break;
      case 0x5003: OnCommand(1, a, b); break;
      case 0x5004:
        OnCommand(0x101, 0, 0);
        ReloadCatalogs(static_cast<int32_t>(a), static_cast<int32_t>(b));
        break;
      case kPropsReceived: OnPropsReceived(); break;
      default: break;
    }
    return 0;
  }
  if (catalogPanel() != nullptr && source != 0 && source == catalogPanel()->GetWindow()) {
    CatalogNode* item = reinterpret_cast<CatalogNode*>(a);
    switch (code) {
      case 0x2001: OnGameTreeClick(item); break;
      case 0x2003: EnterFromTree(item); break;
      case 0x2004: OnGameTreeMenu(item); break;
      default: break;
    }
    return 0;
  }
  if (code == 0) LeaveRoom(source);
  return 0;
}

void MainFrame::OnUnreadCount(uint32_t count) {
  if (titleBar_ == nullptr || titleBar_->FindToolbarButton(TitleBar::kContactsCommand) == nullptr) return;
  titleBar_->SetMessageCount(static_cast<int32_t>(count));
  if (count != 0) {
    trayIcon_.ShowUnread();
  } else {
    trayIcon_.ShowNormal();
  }
}

void MainFrame::OnPropsReceived() {
  const LoginRecord* record = loginPanel() != nullptr ? loginPanel()->GetLoginRecord() : nullptr;
  if (record == nullptr) return;
  propertyValues_ = {record->propsAttributes[0], record->propsAttributes[1], record->propsAttributes[2]};
  std::string url = FillAreaPlaceholders(GetWebUrlText(9));
  std::string config = GetEnvText("ZK_ENVAR_DIR_AREA", "");
  if (!config.empty() && config.back() != '\\' && config.back() != '/') config += '\\';
  config += "Config\\Config.ini";
  const std::string post = ReadIniString(config.c_str(), "SIGNINPANEL", "WebPost", "0");
  const std::string send = ReadIniString(config.c_str(), "SIGNINPANEL", "WebSend", "0");
  if (send != "0") url += send;
  ShowWebView(url.c_str(), post != "0" ? post.c_str() : nullptr, 0);
  SetLoginRecord(nullptr);
}

int MainFrame::OnGameTreeClick(CatalogNode* item) {
  if (item == nullptr) return 0;
  switch (item->kind) {
    case 5: ShowWebView(item->url.c_str(), nullptr, 0); break;
    case 1: ShowWebView(GetWebUrlText(9).c_str(), nullptr, 0); break;
    case 4:
      if (!item->url.empty()) ShowWebView(item->url.c_str(), nullptr, 0);
      if (item->onlineCounted == 0 && onlineCounts_ != nullptr)
        onlineCounts_->QueryOnlineCountEx(item, loginRecord_.areaId, loginRecord_.areaTypeId);
      break;
    default: break;
  }
  return 1;
}

int MainFrame::OnGameTreeMenu(CatalogNode* item) {
  if (item == nullptr) return 0;
  if (!item->url.empty()) ShowWebView(item->url.c_str(), nullptr, 0);
  return 1;
}

LRESULT MainFrame::OnBroadcast(uintptr_t a, uintptr_t b) {
  const HWND shell = GetShellWindow();
  for (const auto& [window, panel] : roomPanels_) {
    panel->OnHostNotify(shell, room_host_code::kBroadcast, static_cast<int>(a), reinterpret_cast<void*>(b));
  }
  const char* json = reinterpret_cast<const char*>(a != 0 ? a : b);
  const std::string text = json != nullptr ? json : "";
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
    engine::WriteLog(1, "json error: %s", errors.c_str());
    return 1;
  }
  auto member = [](const Json::Value& value, const char* key) -> const Json::Value& {
    static const Json::Value none;
    return value.isObject() && value.isMember(key) ? value[key] : none;
  };
  auto integer = [](const Json::Value& value) { return value.isInt() ? value.asInt() : 0; };
  const Json::Value& broadcast = member(root, "broadcast");
  const int mode = integer(member(member(broadcast, "display"), "mode"));
  const Json::Value& repeat = member(broadcast, "repeat");
  const int count = integer(member(repeat, "count"));
  const int timer = integer(member(repeat, "timer"));
  const Json::Value& message = member(member(broadcast, "messages"), "text");
  std::string shown = platform::Utf8ToGbk(PercentDecode(message.isString() ? message.asString() : ""));
  // Cut on a whole character.
  size_t keep = 0;
  while (keep < shown.size()) {
    const size_t step = static_cast<unsigned char>(shown[keep]) >= 0x81 && keep + 1 < shown.size() ? 2 : 1;
    if (keep + step > kBroadcastTextLimit) break;
    keep += step;
  }
  shown.resize(keep);
  if (mode == 1 && announcement_ != nullptr) {
    announcement_->AddNotice(2, shown.c_str(), static_cast<uint32_t>(timer) * 1000u, static_cast<uint32_t>(count));
  }
  return 0;
}

}  // namespace lobby
