// The loading window: the modeless dialog of resource 118 the program shows
// while its resources load. It paints "dlg_loading.bmp" of the client's
// folder, or the program's bitmap 109 when that file is missing (136 x 130),
// and on each progress message of the resource loading (1124, 1125) writes
// "正在加载资源..." along its bottom with a one-pixel shadow.
#pragma once

#include "platform/user/winuser.h"

namespace doudizhu {

inline constexpr int kLoadingDialogId = 118;
inline constexpr int kLoadingBitmapId = 109;
inline constexpr int kLoadingWidth = 136;
inline constexpr int kLoadingHeight = 130;
inline constexpr const char* kLoadingPicture = "dlg_loading.bmp";
inline constexpr const char* kLoadingText = "正在加载资源...";

// The dialog from the module's template 118, hidden until the start shows
// it; 0 when the template is missing. `picture` is the system path of the
// picture file (the bitmap resource 109 of `instance` when it is missing).
HWND CreateLoadingWindow(HINSTANCE instance, const char* picture);
// The dialog's procedure: answers 0 for every message.
INT_PTR CALLBACK LoadingWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace doudizhu
