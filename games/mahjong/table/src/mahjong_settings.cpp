// The view's settings in Config.ini [GAME], the settings and exit panels,
// the window's notice of a turn and the title bar's buttons.
#include <cstring>
#include <memory>
#include <string>

#include "engine/config/ini_file.h"
#include "engine/controls/button.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/shell/gui_shell.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/table_dialogs.h"
#include "platform/kernel/file.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace mahjong {

namespace {

constexpr char kSection[] = "GAME";
constexpr uint32_t kClickCode = 528;
constexpr int32_t kWideWindow = 1000;
constexpr uint16_t kLookerOn = 5;

struct IniRelease {
  void operator()(engine::IniFile* ini) const { ini->Release(); }
};
using IniPtr = std::unique_ptr<engine::IniFile, IniRelease>;

// The six settings with their keys and the values a file without the key gives.
struct SettingKey {
  const char* key;
  int32_t MahjongSettings::*value;
  int32_t fallback;
};
constexpr SettingKey kSettingKeys[] = {
    {"SND", &MahjongSettings::sound, 1},     {"ANI", &MahjongSettings::animation, 0},
    {"WNDTOP", &MahjongSettings::alwaysOnTop, 0}, {"WNDFLASH", &MahjongSettings::flash, 1},
    {"WNDJUMP", &MahjongSettings::jump, 0},  {"SCREEN", &MahjongSettings::screen, 0},
};

std::string EnginePath(const char* name) { return engine::MakeEnginePath(name, nullptr, 0); }

bool Is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

// --- settings ---

void MahjongGameArea::LoadSettings() {
  IniPtr ini(engine::CreateIniFile());
  if (ini && ini->LoadFile(EnginePath("Config.ini").c_str(), FALSE)) {
    for (const SettingKey& k : kSettingKeys)
      settings_.*k.value = static_cast<int32_t>(ini->GetLongValue(kSection, k.key, k.fallback));
  }
  ApplySound();
  ApplyTopmost(settings_.alwaysOnTop);
}

void MahjongGameArea::SaveSettings() {
  settings_.screen = FrameworkWidth() >= kWideWindow ? 1 : 0;
  const std::string path = EnginePath("Config.ini");
  IniPtr ini(engine::CreateIniFile());
  if (!ini) return;
  // A file that is there but does not read is left as it is rather than
  // replaced by the six keys alone.
  if (!ini->LoadFile(path.c_str(), FALSE) && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    engine::WriteLog(0, "Can't read %s, the settings are not saved!", path.c_str());
    return;
  }
  for (const SettingKey& k : kSettingKeys) ini->SetLongValue(kSection, k.key, settings_.*k.value, nullptr, FALSE);
  if (!ini->SaveFile(path.c_str())) engine::WriteLog(0, "Can't save %s!", path.c_str());
}

void MahjongGameArea::ApplySound() {
  if (engine::GuiShell* shell = GetShell()) shell->EnableSound(settings_.sound != 0 ? TRUE : FALSE);
}

void MahjongGameArea::ApplyTopmost(int32_t flag) {
  const HWND window = GetShellWindow();
  if (!window) return;
  SetWindowPos(window, flag == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void MahjongGameArea::NoticeTurn() {
  const HWND window = GetShellWindow();
  if (!window) return;
  if (settings_.jump == 1 && GetForegroundWindow() != window) SetForegroundWindow(window);
  if (settings_.flash == 1) FlashWindow(window, TRUE);
}

void MahjongGameArea::ReadHelpAddress() {
  helpAddress_.clear();
  IniPtr ini(engine::CreateIniFile());
  if (ini && ini->LoadFile(EnginePath("layout.ini").c_str(), FALSE)) {
    const char* url = ini->GetValue("TITLEBAR", "ButtonHelp.Url", "");
    helpAddress_ = url ? url : "";
  }
}

void MahjongGameArea::OnFrameworkPanelsCreated() {
  engine::GUI* help = framework_ ? framework_->FindControl("Button", 0, "TitleBarBtnHelp") : nullptr;
  if (!help || !help->IsKindOf(&engine::uiButton::kTypeInfo)) return;
  // The element takes no input, and the button shows its disabled look.
  const BOOL enabled = helpAddress_.empty() ? FALSE : TRUE;
  help->Enable(enabled);
  static_cast<engine::uiButton*>(help)->SetEnable(enabled);
}

// --- panels ---

void MahjongGameArea::ShowSettingsPanel() {
  SetupValues values;
  values.sound = settings_.sound;
  values.animation = settings_.animation;
  values.alwaysOnTop = settings_.alwaysOnTop;
  values.windowNotice = settings_.flash;
  values.bringToFront = settings_.jump;
  settingsPanel_->SetValues(values);
  settingsPanel_->SetPosition((GetWidth() - settingsPanel_->GetWidth()) / 2,
                              (GetHeight() - settingsPanel_->GetHeight()) / 2);
  settingsPanel_->BringToFront();
}

void MahjongGameArea::TakeSettingsPanel() {
  const SetupValues& values = settingsPanel_->GetValues();
  settings_.sound = values.sound;
  settings_.animation = values.animation;
  settings_.alwaysOnTop = values.alwaysOnTop;
  settings_.flash = values.windowNotice;
  settings_.jump = values.bringToFront;
  ApplySound();
  ApplyTopmost(settings_.alwaysOnTop);
}

bool MahjongGameArea::OnSettingsNote(engine::GUI* sender, uint32_t code) {
  if (!created_ || code != kNotifySetupOk || sender != settingsPanel_) return false;
  TakeSettingsPanel();
  return true;
}

// --- title bar ---

void MahjongGameArea::OpenAddress(const std::string& address) {
  // Only a web address reaches the desktop's opener, as its one argument.
  if (!platform::CheckWebAddress(address)) {
    engine::WriteLog(0, "Refused to open \"%s\": not a web address!", address.c_str());
    return;
  }
  ShellExecuteA(GetShellWindow(), "open", "IEXPLORE", address.c_str(), nullptr, SW_SHOWNORMAL);
}

int MahjongGameArea::OnControlEvent(uint32_t code, uint32_t, uint32_t, const char*, int, const char* keyword) {
  if (!created_ || code != kClickCode) return 0;
  if (Is(keyword, "KW_TITLE_BAR_BTN_CLOSE")) {
    frame::Player* self = GetSelfPlayer();
    if (!gameState_.IsStarted() || !self || self->GetState() == kLookerOn) return 0;
    exitPanel_->Show("游戏中退出要扣分的，确定要退出吗？", 3);
    exitPanel_->SetPosition((GetWidth() - exitPanel_->GetWidth()) / 2, (GetHeight() - exitPanel_->GetHeight()) / 2);
    exitPanel_->BringToFront();
    return 1;
  }
  if (Is(keyword, "TitleBarBtnSetup")) {
    ShowSettingsPanel();
    return 1;
  }
  if (Is(keyword, "TitleBarBtnHelp")) {
    if (!helpAddress_.empty()) OpenAddress(helpAddress_);
  } else if (Is(keyword, "TitleBarBtnShop")) {
    OpenAddress(shopAddress_);
  } else if (Is(keyword, "TitleBarBtnPay")) {
    OpenAddress(payAddress_);
  }
  return 0;
}

}  // namespace mahjong
