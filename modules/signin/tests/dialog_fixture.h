// The login dialog over a whole fixture window, made after the test wrote
// the area's AppConfig.xml and the two INI files of its work tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "signin/SignInDialog.h"
#include "signin_window.h"

namespace signin_test {

// Pumps this thread's messages in real time (also while the layer's clock
// is frozen) until `done` or about `ms` passed.
bool PumpReal(const std::function<bool()>& done, int ms = 5000);

// The texts of a combo box's items, in order.
std::vector<std::string> BoxItems(const CComboBox* box);

class DialogTest : public SignInWindow {
 protected:
  static constexpr int kWidth = 402;
  static constexpr int kHeight = 282;

  void SetUp() override;
  void TearDown() override;
  void WriteAppConfig(const std::string& xml) const { tree_->Write("Area/AppConfig.xml", xml); }
  // Lines of [SIGNINPANEL] of the area's Config\Config.ini.
  void WritePanelSettings(const std::string& lines) const {
    tree_->Write("Area/Config/Config.ini", "[SIGNINPANEL]\r\n" + lines);
  }
  // Lines of [LOGIN] of the user's Config.ini.
  void WriteLoginSettings(const std::string& lines) const { tree_->Write("Users/Config.ini", "[LOGIN]\r\n" + lines); }
  void OpenDialog();
  // Types into the account box's edit field / the password box, as a player does.
  void TypeAccount(const char* utf8);
  void TypePassword(const char* utf8);
  // Occurrences in the engine log since the test began.
  int Logged(const std::string& text) const;

  signin::SignInDialog* dialog_ = nullptr;
  size_t logStart_ = 0;
};

}  // namespace signin_test
