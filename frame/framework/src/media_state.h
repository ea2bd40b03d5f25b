// The framework's voice and video state: the media server's details kept
// for the login and the room entry, the "VIDEO" layout and the video panels
// by player id.
#pragma once

#include <cstdint>
#include <map>

#include "frame/core/media_messages.h"
#include "frame/framework/video_panel.h"

namespace frame {

struct MediaState {
  ~MediaState() { WipeMediaPassword(&info); }

  MediaServerInfo info;
  VideoPanelLayout layout;
  // By the 64-bit player id, ordered like the player map; the framework
  // owns the panels as its children.
  std::map<uint64_t, uiVideoPanel*> panels;
};

}  // namespace frame
