// The match scrolling text "KW_MATCH_MOVING_TEXT".
#include "chess/controls/floating_text.h"
#include "chess/framework/game_framework.h"

namespace chess::framework {

int uiGameFramework::SetMovingText(const char* text) {
  ::chess::engine::GUI* found = FindControl("", "KW_MATCH_MOVING_TEXT");
  // Returns 0 when the control is missing or is not a uiMovingText, checked before the
  // static_cast; null text is added as an empty string.
  if (found == nullptr || !found->IsKindOf(&controls::uiMovingText::kTypeInfo)) return 0;
  static_cast<controls::uiMovingText*>(found)->AddText(text != nullptr ? text : "");
  return 1;
}

}  // namespace chess::framework
