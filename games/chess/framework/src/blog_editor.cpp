// The microblog editor in the blog window: opened by the title-bar and the
// game-area buttons with a fresh screenshot, placed by the way it was
// opened, closed by its own buttons.
#include "chess/controls/blog_edit.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/popup_placement.h"
#include "platform/user/winuser.h"

namespace chess::framework {

namespace {

using ::chess::engine::GUI;

constexpr char kTitleBarButton[] = "KW_TITLE_BAR_BTN_BLOG_EDIT";
constexpr char kGameAreaButton[] = "KW_GAME_AREA_BTN_BLOG_EDIT";

}  // namespace

int uiGameFramework::OnBlogButton(uint8_t opening) {
  std::string picture;
  TakeScreenshot(&picture);
  BlogEdit(picture.c_str(), FALSE, TRUE);
  blogOpening_ = opening;
  PlaceBlogWindow();
  return 1;
}

int uiGameFramework::BlogEdit(const char* picture, BOOL attach, BOOL extra) {
  if (!CreateBlogWindow()) return 0;
  ::chess::engine::GUI* found = FindControl("BE", "BlogEdit");
  if (found == nullptr || !found->IsKindOf(&controls::uiBlogEdit::kTypeInfo)) return 0;
  auto* editor = static_cast<controls::uiBlogEdit*>(found);
  blogOpening_ = kBlogByService;
  editor->SetScreenshot(picture != nullptr ? picture : "", attach, extra);
  // The window takes the size of the editor's shown background (with or
  // without the picture); the editor fills the window.
  const HWND window = blog_->GetWindowHandle();
  GUI* back = editor->PictureBack() != nullptr && editor->PictureBack()->IsVisible() ? editor->PictureBack()
                                                                                           : editor->PlainBack();
  if (back != nullptr)
    SetWindowPos(window, 0, 0, 0, back->GetWidth(), back->GetHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOW);
  EnableByName(kTitleBarButton, 0);
  EnableByName(kGameAreaButton, 0);
  PlaceBlogWindow();
  return 1;
}

int uiGameFramework::CloseBlogEdit() {
  if (blog_) ShowWindow(blog_->GetWindowHandle(), SW_HIDE);
  EnableByName(kTitleBarButton, 1);
  EnableByName(kGameAreaButton, 1);
  return 1;
}

int uiGameFramework::PlaceBlogWindow() {
  if (!blog_) return 0;
  const HWND window = blog_->GetWindowHandle();
  RECT framework{}, blog{};
  GetWindowRect(OwnWindow(), &framework);
  GetWindowRect(window, &blog);
  const POINT at = BlogWindowPosition(framework, blog.bottom - blog.top, blogOpening_);
  SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (IsWindowVisible(window) ? SWP_SHOWWINDOW : 0));
  return 1;
}

}  // namespace chess::framework
