#include "signin_window.h"

#include <cstring>

namespace signin_test {

const std::vector<SkinKey>& LoginSkinKeys() {
  static const std::vector<SkinKey> keys = {
      {"SignInPanel.ProxyGroupStyle", 40, 40, 1}, {"SignInPanel.ProxyBtnNouse", 80, 16, 2},
      {"SignInPanel.ProxyBtnSocks5", 70, 16, 2},  {"SignInPanel.ProxyBtnHttp11", 70, 16, 2},
      {"SignInPanel.ProxyBtnTest", 60, 22, 4},    {"SignInPanel.ProxyBtnSave", 60, 22, 4},
      {"SignInPanel.ProxyBtnExit", 60, 22, 4},    {"SignInPanel.DlgLogin", 30, 30, 1},
      {"SignInPanel.AniLoading", 385, 4, 1},      {"SignInPanel.TitleInfo", 120, 20, 1},
      {"SignInPanel.BtnClose", 20, 20, 4},        {"SignInPanel.TabBack", 380, 110, 1},
      {"SignInPanel.ItemBackHead", 4, 26, 2},     {"SignInPanel.ItemBackBody", 4, 26, 2},
      {"SignInPanel.ItemBackTail", 4, 26, 2},     {"SignInPanel.BtnRegister", 60, 18, 4},
      {"SignInPanel.BtnLogin", 80, 30, 4},        {"SignInPanel.BtnBackPass", 60, 18, 4},
      {"SignInPanel.BtnDownLoadLobby", 50, 18, 4}, {"SignInPanel.BtnQuestion", 50, 18, 4},
      {"SignInPanel.PushBtnSavePass", 70, 16, 4}, {"SignInPanel.PushBtnAutoJoin", 70, 16, 4},
      {"SignInPanel.PushBtnAnonJoin", 70, 16, 4}, {"SignInPanel.BtnSetup", 70, 24, 4},
      {"SignInPanel.BtnVirtualKeyboard", 70, 24, 4}, {"SignInPanel.VirtualKeyboard", 360, 140, 1},
      {"SignInPanel.RemindPass", 10, 10, 1},
  };
  return keys;
}

engine::GUI* FindNamed(engine::GUI* root, const char* name, const engine::EngineTypeInfo* kind) {
  if (!root) return nullptr;
  for (engine::GUI* child = root->GetNextChild(nullptr); child; child = root->GetNextChild(child)) {
    if (std::strcmp(child->GetName(), name) == 0 && (!kind || child->IsKindOf(kind))) return child;
    if (engine::GUI* found = FindNamed(child, name, kind)) return found;
  }
  return nullptr;
}

void SignInWindow::SetUp() {
  widgets::test::WidgetWindow::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  tree_ = std::make_unique<SignInTree>();
  uint32_t colour = 0x204060;
  for (const SkinKey& key : LoginSkinKeys()) {
    std::vector<uint32_t> frames;
    for (int i = 0; i < key.frames; ++i) frames.push_back(colour + 0x101010u * i);
    colour += 0x0a0305;
    ASSERT_TRUE(widgets::test::AddAnimation(key.name, key.width, key.height, frames)) << key.name;
  }
  transport_ = std::make_unique<outside_test::Transport>();
  ASSERT_TRUE(transport_->loaded());
}

void SignInWindow::TearDown() {
  widgets::test::WidgetWindow::TearDown();
  tree_.reset();
}

POINT SignInWindow::CentreOf(engine::GUI* element) const {
  RECT r{};
  element->GetScreenRect(&r, nullptr);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace signin_test
