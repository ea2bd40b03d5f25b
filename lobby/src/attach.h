// Making a child element and attaching it in one step (the widgets' helper)
// and the style elements the lobby's bars are made of.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "widgets/attach.h"

namespace lobby::detail {

using widgets::detail::AttachNew;

// A style element of the skin animation `style`, attached at (0, 0).
inline engine::uiStyleCtrl* AttachStyle(engine::GUI* parent, const char* name, const char* style) {
  return AttachNew<engine::uiStyleCtrl>(parent, 0, 0, [&](engine::uiStyleCtrl& element) {
    return element.CreateWithAnimation(name, style, 0, 0, nullptr, 0) != FALSE;
  });
}

}  // namespace lobby::detail
