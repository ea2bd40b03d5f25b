/*
 * Shows one user's video as a textured quad with a caption, taking the frames from a shared
 * MediaWindow. ShowUser binds the picture to a user's current frame, OnUpdate then asks for
 * repaints at a fixed pace, and OpenVideo and CloseVideo switch the camera through the SDK. The
 * media window's mutex guards both the frame lookup and the drawing, because frames arrive on
 * another thread. The media pointer must be set before OnCreate, which hands it to the picture.
 */
#include "frame/framework/video_canvas.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "engine/gui/adopt_child.h"
#include "frame/framework/media_window.h"
#include "platform/kernel/clock.h"
#include "platform/vendor/anychat.h"

namespace frame {

namespace {

constexpr uint32_t kOwnCaption = 0xFFFF0000u;
constexpr uint32_t kOtherCaption = 0xFFFFFFFFu;

// The picture draws its texture under the media window's lock: the SDK's
// thread writes the frames.
class LockedPicture : public engine::uiQuadCtrl {
 public:
  explicit LockedPicture(MediaWindow* media) : media_(media) {}
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    // Without a media window there is no lock to take, so the quad paints directly.
    if (!media_) return engine::uiQuadCtrl::OnPaint(x, y, width, height);
    std::lock_guard<std::mutex> hold(media_->lock());
    return engine::uiQuadCtrl::OnPaint(x, y, width, height);
  }

 private:
  MediaWindow* media_;
};

}  // namespace

BOOL VideoCanvas::OnCreate(int32_t width, int32_t height) {
  auto* caption = engine::AdoptChild(
      this, std::unique_ptr<adapter::TextCtrl>(new (std::nothrow) adapter::TextCtrl),
      [](adapter::TextCtrl& e) { return e.Create("uiQuadCtrl", 1, 1, nullptr, 0) != FALSE; }, 0, -12);
  if (!caption) return 0;
  caption_ = caption;
  caption_->SetAutoSize(TRUE);
  caption_->SetTextColor(kOtherCaption);
  caption_->Show(FALSE);
  auto* picture = engine::AdoptChild(this, std::unique_ptr<LockedPicture>(new (std::nothrow) LockedPicture(media_)),
                                     [&](LockedPicture& e) { return e.Create("uiQuadCtrl", width, height, nullptr, 0) != FALSE; });
  if (!picture) return 0;
  picture_ = picture;
  picture_->Show(FALSE);
  picture_->Enable(FALSE);
  picture_->SetQuad(0, 0, 0, 0, 0, 255);
  // The two values belong together: 1000 ms / 8 frames = 125 ms between repaints.
  frame_rate_ = 8;
  delay_ = 125;
  return adapter::Element::OnCreate(width, height);
}

// Returns 0 and leaves user_ alone if the user has no frame or the quad refuses it; the latter
// also changes the caption. User -1 stands for the local user.
int VideoCanvas::ShowUser(int32_t user) {
  if (!media_) return 0;
  VideoFrame frame;
  bool found = false;
  bool accepted = false;
  {
    std::lock_guard<std::mutex> hold(media_->lock());
    if (const VideoFrame* f = media_->FrameOf(user)) {
      found = true;
      // The frame is copied and its texture bound while the lock is held, as the pointer from
      // FrameOf may not be used after release. The size is read from the copy later, outside the
      // lock.
      frame = *f;
      accepted = picture_ && frame.texture && picture_->SetQuad(frame.texture, 0, 0, frame.width, frame.height, 255);
    }
  }
  if (!found) return 0;
  if (!accepted) {
    if (caption_) caption_->SetText("无效视频", 0);
    Invalidate(nullptr, TRUE);
    return 0;
  }
  const bool own = user == -1 || user == media_->own_id();
  caption_->SetTextColor(own ? kOwnCaption : kOtherCaption);
  char text[64];
  if (media_->GetUserName(user, nullptr)) {
    const auto id = static_cast<uint32_t>(user);
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(id >> 24), static_cast<int>((id >> 16) & 255),
                  static_cast<int>((id >> 8) & 255), static_cast<int>(id & 255));
  } else {
    std::snprintf(text, sizeof text, "FPS: %d DELAY:%d", frame_rate_, delay_);
  }
  caption_->SetText(text, 0);
  user_ = user;
  picture_->Show(TRUE);
  // Makes the first repaint due at the next OnUpdate.
  next_repaint_ = GetTickCount();
  return SetSize(frame.width, frame.height);
}

// The SDK reports success as 0, and nothing on screen changes unless the camera call succeeded.
// The result tells about the camera only, not whether ShowUser found a frame.
bool VideoCanvas::OpenVideo(int show_user) {
  if (!media_ || BRAC_UserCameraControl(static_cast<DWORD>(user_), TRUE) != 0) return false;
  if (show_user) {
    ShowUser(user_);
  } else if (picture_) {
    picture_->Show(TRUE);
  }
  return true;
}

bool VideoCanvas::CloseVideo() {
  if (!media_ || BRAC_UserCameraControl(static_cast<DWORD>(user_), FALSE) != 0) return false;
  // Hiding the picture also stops the timed repaints, since OnUpdate tests its visibility.
  if (picture_) picture_->Show(FALSE);
  if (caption_) caption_->SetText("视频已关闭", 0);
  return true;
}

BOOL VideoCanvas::OnUpdate(float seconds) {
  if (picture_ && picture_->IsVisible() && picture_->GetQuad()) {
    const DWORD now = GetTickCount();
    // The signed difference survives the tick counter's wrap: with now = 5 and a due time of
    // 0xFFFFFFF0 it is 21, so the repaint is due. A plain comparison would wait for weeks.
    if (static_cast<int32_t>(now - next_repaint_) >= 0) {
      // Advances from the due time, not from now, so late updates do not slow the average pace.
      next_repaint_ += static_cast<DWORD>(delay_);
      Invalidate(nullptr, TRUE);
    }
  }
  return adapter::Element::OnUpdate(seconds);
}

// A middle click toggles the video, with the picture's visibility as the state. The base class
// gets the event in either case.
void VideoCanvas::OnMButton(int32_t x, int32_t y, int32_t state) {
  if (state == engine::kButtonClick) {
    if (picture_ && picture_->IsVisible()) {
      CloseVideo();
    } else if (media_ && BRAC_UserCameraControl(static_cast<DWORD>(user_), TRUE) == 0) {
      ShowUser(user_);
    }
  }
  adapter::Element::OnMButton(x, y, state);
}

}  // namespace frame
