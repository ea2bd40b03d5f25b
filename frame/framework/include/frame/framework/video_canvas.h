// Shows one user's video frame of the media window with a caption; redraws
// every 125 ms while the picture shows, and a middle click closes or opens
// the user's video.
#pragma once

#include <cstdint>

#include "engine/controls/quad_ctrl.h"
#include "frame/framework/adapter.h"

namespace frame {

class MediaWindow;

class VideoCanvas : public adapter::Element {
 public:
  explicit VideoCanvas(MediaWindow* media) : media_(media) {}

  // Shows the user's frame (-1: the own one); 0 when the user has no frame
  // (the caption says "无效视频").
  int ShowUser(int32_t user);
  // The user the video commands act on (-1: the own one).
  void SetUser(int32_t user) { user_ = user; }
  bool OpenVideo(int show_user);
  bool CloseVideo();

  engine::uiQuadCtrl* picture() const { return picture_; }
  adapter::TextCtrl* caption() const { return caption_; }
  int32_t shown_user() const { return user_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnMButton(int32_t x, int32_t y, int32_t state) override;

 private:
  MediaWindow* media_;
  engine::uiQuadCtrl* picture_ = nullptr;
  adapter::TextCtrl* caption_ = nullptr;
  int32_t frame_rate_ = 8;
  int32_t delay_ = 125;
  DWORD next_repaint_ = 0;
  int32_t user_ = -1;
};

}  // namespace frame
