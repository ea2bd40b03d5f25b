/*
 * Moves the [GAME] settings between the INI file and the record, and turns two of them into window
 * calls. One key table drives both loading and saving, so a setting with a row there is handled by
 * both.
 */
#include "chess/client/client_settings.h"

#include "engine/file/paths.h"
#include "owned_ini.h"
#include "platform/user/winuser.h"

namespace chess::client {
namespace {

using detail::IniPtr;
using detail::OpenIni;

struct Key {
  const char* name;
  int32_t ClientSettings::*field;
  // Used when the file opens but lacks the key: a sound of 0 becomes 1 after loading an empty
  // file.
  int32_t fallback;
  bool written;
};
constexpr Key kKeys[] = {
    {"SND", &ClientSettings::sound, 1, true},         {"EFFECT", &ClientSettings::effect, 1, true},
    {"WNDTOP", &ClientSettings::windowTop, 0, true},  {"WNDFLASH", &ClientSettings::windowFlash, 1, true},
    {"WNDJUMP", &ClientSettings::windowJump, 0, false}, {"SCREEN", &ClientSettings::largeScreen, 1, true},
};

}  // namespace

void LoadSettings(const char* path, ClientSettings* settings) {
  // Set before the early returns, so that a missing file still gives the large layout.
  settings->largeScreen = 1;
  IniPtr ini = OpenIni();
  if (!ini || path == nullptr || !ini->LoadFile(path, FALSE)) return;
  for (const Key& key : kKeys)
    settings->*key.field = static_cast<int32_t>(ini->GetLongValue(kSettingsSection, key.name, key.fallback));
}

bool SaveSettings(const char* path, const ClientSettings& settings) {
  IniPtr ini = OpenIni();
  if (!ini || path == nullptr) return false;
  // Loaded first because saving writes the whole document, foreign keys included.
  ini->LoadFile(path, FALSE);  // a missing file starts empty
  for (const Key& key : kKeys)
    if (key.written) ini->SetLongValue(kSettingsSection, key.name, settings.*key.field, nullptr, FALSE);
  return ini->SaveFile(path) != FALSE;
}

const char* SettingsPath(char* buffer, size_t size) { return ::engine::MakeEnginePath(kSettingsFile, buffer, size); }

void SetTopmost(HWND window, int32_t flag) {
  SetWindowPos(window, flag == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool FlashIfSelf(HWND window, int32_t own_seat, int32_t seat, const ClientSettings& settings) {
  // The sign test matters: -1 for both seats would otherwise match and flash.
  if (own_seat < 0 || own_seat != seat || settings.windowFlash == 0) return false;
  FlashWindow(window, TRUE);
  return true;
}

}  // namespace chess::client
