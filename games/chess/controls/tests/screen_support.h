// Tearing down a screen the tests built: the root's subtree, its
// configuration and the root itself back to the factories.
#pragma once

#include "chess/controls/control_pool.h"

namespace chess::controls::test {

inline void ReturnScreen(GuiBinder* root) {
  if (root == nullptr) return;
  root->DestroyChildren();
  GuiCfg* cfg = root->GetCfg();
  root->GetControl()->RemoveFromParent(FALSE);
  DestroyGuiBinder(root);
  DestroyGuiCfg(cfg);
}

}  // namespace chess::controls::test
