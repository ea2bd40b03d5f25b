// Shared pieces of the lobby element tests: a catalogue with web addresses,
// login records, and the captured shell opener.
#pragma once

#include "catalog/CatalogObjectFactory.h"
#include "catalog_urls.h"
#include "lobby_skins.h"
#include "engine/gui/gui.h"
#include "engine/resource/resource_manager.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/env.h"
#include "platform/kernel/shell.h"
#include "test_support.h"
#include "widget_window.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lobby_test {

// A catalogue whose list holds these web addresses (type, address).
inline std::unique_ptr<GameCatalogObject> CatalogWithUrls(const std::vector<std::pair<int, std::string>>& urls) {
  std::vector<WebUrlRow> rows;
  for (const auto& [type, url] : urls) rows.push_back({type, url, ""});
  const std::string path = engine::test::TempFolder("lobby-catalog") + "\\list.dat";
  engine::test::WriteBytes(path, WebUrlListBytes(rows));
  auto catalog = catalog::CreateCatalogObject();
  if (!catalog->Load(path.c_str(), 0)) return nullptr;
  return catalog;
}

// The looks of the tab bar and its tabs.
inline bool AddLabelBarLooks() {
  using widgets::test::AddAnimation;
  return AddAnimation("Default.LabelBarButton", 80, 24, {0x203040, 0x304050}) &&
         AddAnimation("Default.LabelBarNormal", 80, 24, {0x808080}) &&
         AddAnimation("Default.LabelBarActive", 80, 24, {0xF0F0F0}) &&
         AddAnimation("Default.LabelBtnClose", 10, 10, {0xC00000, 0xE00000, 0x900000, 0x404040}) &&
         AddAnimation("Default.LabelBaseLine", 20, 4, {0x0000C0});
}

// Every look the main frame's creation makes its elements from, and the
// lobby's folders in a temporary folder of their own (the frame reads and
// writes its versions file and settings there).
inline bool AddFrameLooks() {
  for (const LookScope& skin : FrameLooks()) {
    for (const std::string& look : skin.looks) {
      const std::string name = skin.scope + "." + look;
      if (engine::ResourceExists(engine::kResourceAnimation, name.c_str())) continue;  // a test's own look
      std::vector<uint32_t> colours;
      for (int i = 0; i < LookFrames(skin.scope, look); ++i) colours.push_back(0x405060u + 0x101010u * i);
      if (!widgets::test::AddAnimation(name, 16, 16, colours)) return false;
    }
  }
  return true;
}
inline std::string UseFrameFolders() {
  const std::string folder = engine::test::TempFolder("lobby-frame");
  for (const char* name : {"ZK_ENVAR_DIR_WORK", "ZK_ENVAR_DIR_USER", "ZK_ENVAR_DIR_MODULE", "ZK_ENVAR_DIR_GAME"}) {
    SetEnvironmentVariableA(name, folder.c_str());
  }
  return folder;
}

// A left press and release a few pixels into an element of an engine window.
inline void PressInWindow(HWND window, engine::GUI* element) {
  RECT at{};
  GetWindowRect(window, &at);
  platform::user::InjectMouseMove(at.left + element->GetScreenX() + 6, at.top + element->GetScreenY() + 6);
  engine::test::PumpFor(30);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  engine::test::PumpFor(20);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  engine::test::PumpFor(60);
}

// The targets handed to the desktop's opener while it lives.
class CapturedOpener {
 public:
  CapturedOpener() {
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.size() > 1 ? argv.back() : std::string());
      return true;
    });
  }
  ~CapturedOpener() { platform::SetOpenerHook({}); }
  std::vector<std::string> Take() { return std::exchange(opened, {}); }
  std::vector<std::string> opened;
};

}  // namespace lobby_test
