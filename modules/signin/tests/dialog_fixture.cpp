#include "dialog_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/shell/gui_shell.h"
#include "engine_log_lines.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

namespace signin_test {

bool PumpReal(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::vector<std::string> BoxItems(const CComboBox* box) {
  std::vector<std::string> out;
  if (!box) return out;
  for (int i = 0; i < box->GetCount(); ++i) out.push_back(box->GetLBText(i));
  return out;
}

void DialogTest::SetUp() {
  SignInWindow::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(EnsureEngineLog());
  logStart_ = LoggedText().size();
  setenv("PLATFORM_REGISTRY", tree_->Path("registry").c_str(), 1);
}

void DialogTest::TearDown() {
  SignInWindow::TearDown();
  unsetenv("PLATFORM_REGISTRY");
}

void DialogTest::OpenDialog() {
  Open(kWidth, kHeight);
  dialog_ = new signin::SignInDialog(transport_->factory);
  ASSERT_TRUE(dialog_->CreateWithAnimation("MainFrame", "SignInPanel.RemindPass", 0, 0, nullptr, 0));
  dialog_->SetSize(kWidth, kHeight);
  ASSERT_TRUE(shell_->AddChild(dialog_, 0, 0));
  Frames();
}

void DialogTest::TypeAccount(const char* utf8) {
  SetFocus(dialog_->accountBox()->GetEditWindow());
  platform::user::InjectText(std::string_view(utf8));
  Frames();
}

void DialogTest::TypePassword(const char* utf8) {
  const POINT at = CentreOf(FindNamed(dialog_, "登录密码"));
  ClickAt(at.x, at.y);
  platform::user::InjectText(std::string_view(utf8));
  Frames();
}

int DialogTest::Logged(const std::string& text) const { return CountLogged(text, logStart_); }

}  // namespace signin_test
