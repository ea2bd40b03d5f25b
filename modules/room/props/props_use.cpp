// Props use from the room: the stock check, the use request, the player
// menu's props, the negative-score clearing, the two loudspeakers, the
// bank window and the reload of the user's props archive.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bank/bank_window.h"
#include "commands/room_commands.h"
#include "engine/base/text.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/shell/gui_shell.h"
#include "main_frame.h"
#include "panel/GameCatalogObject.h"
#include "notices/room_notices.h"
#include "room_dialogs.h"
#include "room_strings.h"
#include "item_view.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kClearScoreProps = 5;
constexpr uint32_t kSmallLoudspeakerProps = 301;
constexpr uint32_t kLargeLoudspeakerProps = 304;
constexpr char kPropsUnusable[] = "您选择的功能或道具暂时还无法使用！";
// The paste permission of the loudspeaker's edit: bit 3 of the login
// record's account flags.
constexpr size_t kAccountFlagsOffset = 320;
constexpr uint32_t kPastePermissionBit = 1u << 3;

uint32_t ServerNumberOf(const ItemLibrary::PropsEntry& entry) {
  return static_cast<uint32_t>(std::atoi(entry[3].c_str()));
}

}  // namespace

void FrameServices::ShowBankWindow(int show) {
  if (frame_) frame_->ShowBankWindow(show);
}
void FrameServices::UseTargetProp(uint32_t props_id, uint32_t area_id, uint32_t number_id, uint32_t count) {
  if (frame_) frame_->UseTargetProp(props_id, area_id, number_id, count);
}
void FrameServices::SmallLoudspeaker() {
  if (frame_) frame_->SmallLoudspeaker();
}
void FrameServices::LargeLoudspeaker() {
  if (frame_) frame_->LargeLoudspeaker();
}

uint32_t MainFrame::GetPropCount(uint32_t props_id) {
  return props_.library().FindProps(props_id) ? props_.Count(props_id) : 0;
}

int MainFrame::UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id, const char* text) {
  const ItemLibrary::PropsEntry* entry = props_.library().FindProps(props_id);
  if (!entry) return 0;
  const uint32_t server_number = ServerNumberOf(*entry);
  if (static_cast<int32_t>(props_.Count(props_id)) < static_cast<int32_t>(count)) {
    const std::string& name = (*entry)[2];
    char line[260];
    std::snprintf(line, sizeof line, "您已经没有%s道具了，请到商城购买后使用！", name.empty() ? "道具" : name.c_str());
    SystemLineAndGameNotice(line);
    return 1;
  }
  if (count == 0) return 1;
  char target[501];
  if (text && text[0]) {
    engine::CopyText(target, sizeof target, text);
  } else {
    char ids[64];
    std::snprintf(ids, sizeof ids, "areaid=%d;numid=%d;", static_cast<int>(area_id), static_cast<int>(number_id));
    engine::CopyText(target, sizeof target, ids);
  }
  return SendUseProps(props_id, count, target, server_number) > 0 ? 1 : 0;
}

void MainFrame::UseTargetProp(uint32_t props_id, uint32_t area_id, uint32_t number_id, uint32_t count) {
  if (!UseProps(props_id, count, area_id, number_id, nullptr)) AddSystemMessage(kPropsUnusable, kRed, 1);
}

int MainFrame::ClearNegativeScore() {
  const PlayerRecord* self = FindSelf();
  if (self && self->info.score >= 0) {
    AddSystemMessage("您的积分不为负数，不可使用负分清零功能！", kRed, 1);
    return 0;
  }
  const ItemLibrary::PropsEntry* entry = props_.library().FindProps(kClearScoreProps);
  if (!entry) return 0;
  if (SendUseProps(kClearScoreProps, 1, "", ServerNumberOf(*entry)) <= 0) return 0;
  commands_.clearing_score = true;
  return 1;
}

void MainFrame::ReloadProps(int with_catalogue) {
  char path[MAX_PATH] = {};
  engine::GetUserDirPath("props.zip", path, sizeof path);
  bank_.Refresh(path);
  if (with_catalogue && tool_panel_ && !props_.library().Load(path)) RoomLog("Can't init item library!");
}

void MainFrame::ShowBankWindow(int show) {
  if (!show) {
    if (commands_.bank_view) commands_.bank_view->Close();
    return;
  }
  if (!MakeBankWindow()) return;
  commands_.bank_view->ShowWindowOnce();
  const PlayerRecord* self = FindSelf();
  if (self && self->info.money != bank_.wallet()) ReloadProps(0);
}

bool MainFrame::MakeBankWindow() {
  if (commands_.bank_view) return true;
  auto window = std::make_unique<BankHostWindow>();
  if (!window->Create("银行", 100, 100, 0x61, GetShellWindow(), 0) || !window->Start(0, 0, 30, 0, 1) ||
      !window->GetShell())
    return false;
  BankWindow* view = engine::AdoptChild(window->GetShell(), std::make_unique<BankWindow>(&bank_), [](BankWindow& e) {
    return e.CreateWithAnimation("银行视图", "Bank.BankBG", 0, 0, nullptr, 0) != FALSE;
  });
  if (view == nullptr) {
    window->Destroy();
    return false;
  }
  window->view = view;
  commands_.bank_view = view;
  commands_.bank_window = std::move(window);
  bank_.SetView(commands_.bank_view);
  return true;
}

void MainFrame::SmallLoudspeaker() {
  const uint32_t count = GetPropCount(kSmallLoudspeakerProps);
  if (static_cast<int32_t>(count) <= 0) {
    ShowRoomMessage("您已经没有小喇叭了,请到道具商店购买后再使用!", 0x2001, nullptr, 0);
    return;
  }
  if (!loudspeaker_dialog_) return;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "你目前还剩下%d个小喇叭。", static_cast<int>(count));
  uint32_t flags = 0;
  std::memcpy(&flags, login_ + kAccountFlagsOffset, sizeof flags);
  loudspeaker_dialog_->Open(prompt, (flags & kPastePermissionBit) ? 1 : 0, nullptr);
}

void MainFrame::LargeLoudspeaker() {
  if (GetPropCount(kLargeLoudspeakerProps) == 0) {
    ShowRoomMessage("您已经没有大喇叭了,请到道具商店购买后再使用!", 0x2001, nullptr, 0);
    return;
  }
  char address[260] = {};
  if (!catalog_ || !catalog_->GetWebUrl(kLoudspeakerPageUrlId, address, sizeof address) || !address[0]) return;
  if (!commands_.loudspeaker_page) {
    auto window = std::make_unique<HidingWindow>();
    if (!window->Create("关闭确认窗口", 370, 250, 0x61, GetShellWindow(), 0) || !window->Start(0, 0, 30, 0, 1) ||
        !window->GetShell())
      return;
    WebPopup* page = engine::AdoptChild(window->GetShell(), std::make_unique<WebPopup>(WebPopupKind::kLoudspeaker),
                                        [](WebPopup& e) { return e.Create("大喇叭", 370, 250, nullptr, 0) != FALSE; });
    if (page == nullptr) {
      window->Destroy();
      return;
    }
    commands_.loudspeaker_page = page;
    commands_.loudspeaker_window = std::move(window);
  }
  std::string url(address, strnlen(address, sizeof address));
  ExpandUrlTemplate(url, 0);
  StringReplaceAll(url, "{GAMEID}", std::to_string(entered_room_.game_id));
  StringReplaceAll(url, "{ROOMID}", std::to_string(entered_room_.room_id));
  StringReplaceAll(url, "{PROPSID}", std::to_string(kLargeLoudspeakerProps));
  commands_.loudspeaker_page->ShowPage(0, GetShellWindow(), url.c_str(), nullptr);
}

bool MainFrame::OnPropsNotify(uint32_t code, WPARAM wparam, LPARAM lparam) {
  switch (code) {
    case kNotifyScoreReset:
      ClearNegativeScore();
      return true;
    case kNotifyBank:
      ShowBankWindow(1);
      return true;
    case kNotifyLoudspeakerSend:
      if (wparam > 0 && lparam &&
          !UseProps(kSmallLoudspeakerProps, 1, 0, 0, reinterpret_cast<const char*>(lparam)))
        AddSystemMessage(kPropsUnusable, kRed, 1);
      return true;
    default:
      return false;
  }
}

}  // namespace TableRoomOne
