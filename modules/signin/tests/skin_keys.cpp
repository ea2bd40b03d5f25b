/*
 * Supplies the one table of skin keys from which the test window makes its animations, so that a
 * control asking for one of these names finds an image.
 */
#include "skin_keys.h"

namespace signin_test {

const std::vector<SkinKey>& LoginSkinKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The numbers are width, height and frame count: BtnLogin is 80 by 30 pixels with 4
  // frames.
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

}  // namespace signin_test
