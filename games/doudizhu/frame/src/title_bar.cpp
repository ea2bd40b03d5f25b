#include "doudizhu/frame/title_bar.h"

#include "platform/user/winuser.h"

namespace doudizhu {

const engine::EngineTypeInfo uiTitleBar::kTypeInfo{"uiTitleBar", sizeof(uiTitleBar), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* uiTitleBar::GetTypeInfo() const { return &kTypeInfo; }

void uiTitleBar::OnLButton(int32_t, int32_t, int32_t state) {
  if (state == 1 && restored_) engine::DragMainWindow();
  if (state == 3 && toggle_) toggle_();
}

int uiTitleBar::SetRestored(int flag, int32_t width, int32_t height) {
  restored_ = flag;
  if (flag) {
    engine::MoveMainWindow((GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                           width, height, 1);
  } else {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    engine::MoveMainWindow(0, 0, work.right - work.left, work.bottom - work.top, 1);
  }
  return 1;
}

}  // namespace doudizhu
