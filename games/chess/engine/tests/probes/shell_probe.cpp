// A window of this generation with a button and a status line, on the
// desktop the parent test gives through the environment; a click on the
// button shows in the status text. Runs until its window closes.
#include "chess/engine/base_app.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/text_ctrl.h"
#include "platform/display/display.h"
#include "resource_fixture.h"

#include <string>

namespace {

using namespace chess::engine;

// Counts the clicks it is told of.
class Status : public uiTextCtrl {
 public:
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) override {
    if (code == kNotifyButtonClick) SetTextFormat("%s 已点击 %d 次", sender->GetName(), ++clicks_);
    return 0;
  }

 private:
  int clicks_ = 0;
};

// The button's four looks: normal, hover, pressed, disabled.
bool LoadButtonLook() {
  const uint8_t shades[4][3] = {{0x2E, 0x6B, 0x3F}, {0x3C, 0x8A, 0x52}, {0x1F, 0x4A, 0x2B}, {0x70, 0x70, 0x70}};
  std::string xml = "<animation>";
  for (int i = 0; i < 4; ++i) {
    const std::string name = "btn" + std::to_string(i);
    const std::string png = ::engine::test::SolidPng(96, 30, shades[i][0], shades[i][1], shades[i][2]);
    if (!LoadResource(1, name.c_str(), png.data(), static_cast<DWORD>(png.size()))) return false;
    xml += "<aniframe texture=\"" + name + "\" rectangle=\"0, 0, 96, 30\" alpha=\"255\"/>";
  }
  xml += "</animation>";
  return LoadResource(2, "Probe.Button", xml.data(), static_cast<DWORD>(xml.size())) != 0;
}

class ProbeWindow : public BaseWnd {
 public:
  BOOL OnInitialize(GuiShell* shell) override {
    auto* status = new Status;
    if (!status->Create("status", 1, 1, nullptr, 0) || !shell->AddChild(status, 20, 20)) return FALSE;
    status->SetTextColor(0xFFF0E6C8u);
    status->SetText("等待开局");
    auto* start = new uiButton;
    if (!start->Create("BtnStart", "Probe.Button", status) || !shell->AddChild(start, 20, 60)) return FALSE;
    auto* label = new uiTextCtrl;
    if (!label->Create("label", 96, 30, nullptr, 0) || !start->AddChild(label, 0, 0)) return FALSE;
    label->SetAutoSize(FALSE);
    label->SetAlign(0, 0);
    label->SetText("开始");
    label->Enable(FALSE);  // the press goes to the button under it
    return TRUE;
  }
};

}  // namespace

int main() {
  if (!platform::display::Start()) return 2;
  BaseApp app;
  EngineStartInfo info;
  info.flags = EngineStartInfo::kNoLogFile;
  if (!app.Initialize(0, &info, nullptr) || !LoadButtonLook()) return 3;
  ProbeWindow owner;
  HWND window = owner.Create("象棋", 320, 140, kShellPopup | kShellSysMenu | kShellMinimizeBox | kShellDoubleClicks, 0, 0);
  if (window == 0 || !owner.Start(0, 0xFF1E2A3Au, 30, 0, 1)) return 4;
  const int code = app.Run(window);
  app.Release(nullptr);
  return code;
}
