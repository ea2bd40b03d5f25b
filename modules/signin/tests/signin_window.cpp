/*
 * Sets up the window that login tests run in: the base window first, then the work tree, one
 * coloured animation per skin key, and the transport last, once the tree has named its folders.
 */
#include "signin_window.h"

#include <cstring>

namespace signin_test {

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
    // Moves the base colour on per key: the first starts at 0x204060, the second at 0x2A4365 with
    // 0x3A5375 as its next frame.
    colour += 0x0a0305;
    ASSERT_TRUE(widgets::test::AddAnimation(key.name, key.width, key.height, frames)) << key.name;
  }
  transport_ = std::make_unique<outside_test::Transport>();
  ASSERT_TRUE(transport_->loaded());
}

void SignInWindow::TearDown() {
  widgets::test::WidgetWindow::TearDown();
  // The tree goes after the window, so its files outlast the window's shutdown.
  tree_.reset();
}

POINT SignInWindow::CentreOf(engine::GUI* element) const {
  RECT r{};
  element->GetScreenRect(&r, nullptr);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace signin_test
