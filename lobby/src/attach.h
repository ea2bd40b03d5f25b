// Making a child element and attaching it in one step.
#pragma once

#include "engine/controls/style_ctrl.h"

#include <memory>
#include <utility>

namespace lobby::detail {

// A new T (constructed from `args`) made by `create` (a callable taking T&,
// true on success) and attached to `parent` at (x, y); null, with nothing
// left behind, when either step fails.
template <typename T, typename Create, typename... Args>
T* AttachNew(engine::GUI* parent, int32_t x, int32_t y, Create&& create, Args&&... args) {
  auto child = std::make_unique<T>(std::forward<Args>(args)...);
  if (!std::forward<Create>(create)(*child) || !parent->AddChild(child.get(), x, y)) return nullptr;
  return child.release();
}

// A style element of the skin animation `style`, attached at (0, 0).
inline engine::uiStyleCtrl* AttachStyle(engine::GUI* parent, const char* name, const char* style) {
  return AttachNew<engine::uiStyleCtrl>(parent, 0, 0, [&](engine::uiStyleCtrl& element) {
    return element.CreateWithAnimation(name, style, 0, 0, nullptr, 0) != FALSE;
  });
}

}  // namespace lobby::detail
