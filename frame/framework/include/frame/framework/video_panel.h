// A player's video panel: background, buttons (photo, zoom, close, open,
// rose, diamond), logo, face, video canvas and name, laid out by the
// "VIDEO" keys of the layout file in three size modes, with the parts shown
// by the video state and the face taken from the face frames the server
// sends, else from the game's picture, else the logo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frame/core/control_config.h"
#include "frame/framework/adapter.h"

namespace frame {

class MediaWindow;
class VideoCanvas;

// Size modes.
inline constexpr int kVideoBig = 1, kVideoNormal = 2, kVideoSmall = 3;
// Player menu commands of the panel buttons.
inline constexpr uint32_t kMenuOpenVideo = 1, kMenuCloseVideo = 2, kMenuRose = 3, kMenuDiamond = 4;

// The "VIDEO" keys.
struct VideoPanelLayout {
  struct Place {
    int hor_align = -1;  // outside 0..3: left where it is
    int ver_align = -1;
    ConfigPoint offset;
  };
  bool rose_shown = true;
  bool diamond_shown = true;
  bool text_shown = true;
  int border_left = 10, border_top = 8, border_right = 10, border_bottom = 47;
  Place rose, diamond, open, close, text;

  // The keys, each missing one at its default.
  void Load(const LayoutReader& layout);
};

// The face area of a size mode (160 x 120, 120 x 90, 46 x 46).
SIZE VideoFaceArea(int size_mode);
// The face frame's size code shown in a size mode (8, 4, 2).
uint32_t VideoFaceCode(int size_mode);

class uiVideoPanel : public adapter::Element {
 public:
  // Parts in creation order.
  enum Part { kBack, kPhoto, kZoom, kClose, kOpen, kRose, kDiamond, kLogo, kFace, kPartCount };

  explicit uiVideoPanel(const VideoPanelLayout& layout) : layout_(layout) {}

  // "视频", 180 x 175, with its parts; false when one cannot be made.
  bool CreatePanel();
  // A new video canvas of the media window (none without one).
  void RecreateCanvas(MediaWindow* media);

  void SetPlayer(uint32_t low, uint32_t high) { low_ = low, high_ = high; }
  void SetOwn(bool own) { own_ = own; }
  void SetName(const char* text, uint32_t colour);
  void SetMediaUserId(int32_t id);
  void SetSizeMode(int size_mode);
  // Sizes the panel for its mode and places the parts.
  void Layout();
  // Shows and hides the parts by the mode and the video state.
  void Refresh();
  // Stores a face frame text by its size code (1, 2, 4, 8; false for another).
  bool SetFaceText(uint32_t size_code, const char* text, size_t length);
  // The picture shown without a face frame.
  void SetPicture(const char* name, int32_t frame);
  void RefreshFace();

  // The video view of the player's media user: on asks the camera and shows
  // the picture, off closes it.
  void VideoOn();
  void VideoOff();
  // The media user's picture; true when it shows.
  bool ShowVideo();
  void SetVideoState(bool on) { video_on_ = on; }
  void SetClosedByPlayer(bool closed) { closed_by_player_ = closed; }

  // The clicks of the open, close, rose and diamond buttons (commands 1 to 4).
  void SetMenuHandler(std::function<void(uint32_t command)> handler) { menu_ = std::move(handler); }

  uint32_t low() const { return low_; }
  uint32_t high() const { return high_; }
  int32_t media_user_id() const { return media_user_id_; }
  int size_mode() const { return size_mode_; }
  bool video_on() const { return video_on_; }
  bool closed_by_player() const { return closed_by_player_; }
  bool own() const { return own_; }
  adapter::Element* part(Part p) const { return parts_[p]; }
  VideoCanvas* canvas() const { return canvas_; }
  adapter::TextCtrl* name_text() const { return name_; }
  // The memory resource the face shows, "" when it shows none.
  const std::string& face_resource() const { return face_resource_; }

  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  bool AddPart(Part p, adapter::Element* element, bool mouse);
  void Place(adapter::Element* element, const VideoPanelLayout::Place& place);
  void ShowButton(Part p, bool shown, bool enabled);

  VideoPanelLayout layout_;
  adapter::Element* parts_[kPartCount] = {};
  VideoCanvas* canvas_ = nullptr;
  adapter::TextCtrl* name_ = nullptr;
  uint32_t low_ = 0, high_ = 0;
  int32_t media_user_id_ = 0;
  int size_mode_ = kVideoBig;
  bool video_on_ = false;
  bool closed_by_player_ = false;
  bool own_ = false;
  std::string faces_[4];  // size codes 1, 2, 4, 8
  std::string picture_;
  int32_t picture_frame_ = 0;
  std::string face_resource_;
  std::function<void(uint32_t)> menu_;
};

}  // namespace frame
