// The back ends besides the surface-only (headless) one.
#pragma once

#include "surfaces.h"
#include "platform/user/modal.h"

#include <memory>

namespace platform::display::detail {

// An SDL2 window per visible top-level window; Open fails without a display.
// Null (with a line on stderr) when the SDL module cannot be loaded.
std::unique_ptr<SurfaceBackend> MakeSdlBackend();

// A message box as a plain window of the layer, run modally on the calling
// thread (message_window.cpp); file dialogs are answered cancelled.
user::ModalAnswer ShowMessageWindow(const user::ModalRequest& request);

}  // namespace platform::display::detail
