// The configuration classes of the node types that add one flag to the
// common attributes: "Button" ("HandCursor"), "StyleCtrl" ("Vertical") and
// "TitleBar" ("ToShell").
#pragma once

#include "chess/controls/gui_cfg.h"

#include <cstring>

namespace chess::controls {

template <const char* kName, bool kDefault>
class OneFlagCfg : public GuiCfg {
 public:
  OneFlagCfg() { flag_ = kDefault; }
  void ResetRecord() override {
    GuiCfg::ResetRecord();
    flag_ = kDefault;
  }
  bool ReadExtraAttributes() override {
    ReadFlagAttr(kName, &flag_, flag_);
    return true;
  }
  bool SetExtraAttribute(const char* name, const char* value) override {
    if (name != nullptr && std::strcmp(name, kName) == 0) ParseGuiFlag(value, &flag_, flag_);
    return true;
  }
  bool Flag() const { return flag_; }

 private:
  bool flag_;
};

inline constexpr char kHandCursorAttr[] = "HandCursor";
inline constexpr char kVerticalAttr[] = "Vertical";
inline constexpr char kToShellAttr[] = "ToShell";
using ButtonCfg = OneFlagCfg<kHandCursorAttr, false>;
using StyleCtrlCfg = OneFlagCfg<kVerticalAttr, false>;
using TitleBarCfg = OneFlagCfg<kToShellAttr, true>;

}  // namespace chess::controls
