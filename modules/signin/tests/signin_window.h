// An engine window of the widgets' fixture with the login module's skin
// keys as plain fixture animations, a work tree of its own and the
// transport loaded from the work tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "signin_tree.h"
#include "skin_keys.h"
#include "transport_support.h"
#include "widget_window.h"

namespace signin_test {

// The first element of the tree (depth first) with this name and class.
engine::GUI* FindNamed(engine::GUI* root, const char* name, const engine::EngineTypeInfo* kind = nullptr);

class SignInWindow : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Client point of an element's centre.
  POINT CentreOf(engine::GUI* element) const;

  std::unique_ptr<SignInTree> tree_;
  std::unique_ptr<outside_test::Transport> transport_;
};

}  // namespace signin_test
