// The framework's one talker to the voice and video SDK: a hidden child
// window of the shell window that receives the SDK's notices and relays
// those the framework cares about to the shell window as messages 3024 to
// 3030 (always posted), one video frame per user with a texture made at
// the first frame's size, and the video callback that copies each decoded
// bottom-up frame top-down into it.
//
// The SDK's thread creates textures and writes frames while the GUI thread
// changes the user map: one lock guards the map, the frames and their
// textures; the GUI thread holds it when users come and go and while a
// canvas draws.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "frame/framework/adapter.h"
#include "platform/gdi/wingdi.h"

namespace frame {

class VideoCanvas;

// Messages to the shell window.
inline constexpr UINT kMediaConnected = 3024;
inline constexpr UINT kMediaLinkClosed = 3025;
inline constexpr UINT kMediaLoggedIn = 3026;
inline constexpr UINT kMediaCameraState = 3027;
inline constexpr UINT kMediaUserJoined = 3028;
inline constexpr UINT kMediaUserLeft = 3029;
inline constexpr UINT kMediaVideoReady = 3030;

// One user's picture: the layout of a quad.
struct VideoFrame {
  DWORD texture = 0;  // 0 until the first frame
  int32_t x = 0, y = 0, width = 0, height = 0;
  uint8_t flag = 255;
};

// Copies a bottom-up frame of 32-bit pixels top-down into a texture's rows
// (`stride` pixels apart); false, nothing copied, when `length` is shorter
// than width x height x 4.
bool CopyBottomUpFrame32(uint32_t* target, int32_t stride, int32_t width, int32_t height, const void* source,
                         size_t length);
// The same of a frame of 24-bit pixels (blue, green, red), each made a
// 32-bit pixel with alpha 0xFF. Rows are 4-byte aligned as in a bottom-up
// bitmap; a length that holds only the unpadded rows is read unpadded.
// False, nothing copied, when it holds neither.
bool CopyBottomUpFrame24(uint32_t* target, int32_t stride, int32_t width, int32_t height, const void* source,
                         size_t length);

class MediaWindow {
 public:
  MediaWindow();
  // Every remote user's camera is asked to close, its texture released.
  ~MediaWindow();
  MediaWindow(const MediaWindow&) = delete;
  MediaWindow& operator=(const MediaWindow&) = delete;

  // The notice window, then InitSdk; both succeeded.
  bool Init(const char* name, HWND parent);
  bool InitSdk(HWND notice);
  // Refused for an empty address; the SDK's answer 0 is true.
  bool Connect(const char* address, DWORD port);
  bool Login(const char* user_name, const char* password, DWORD flags);
  bool EnterRoom(DWORD room_id, const char* password, DWORD flags);
  // Leaves the room, logs out and releases the SDK.
  bool Shutdown();
  // The SDK's user name (-1: the own one).
  bool GetUserName(int32_t user, std::string* name);
  // A new canvas of this window ("视频", 0 x 0), or null.
  VideoCanvas* CreateCanvas();

  HWND notice_window() const { return notice_; }
  HWND parent() const { return parent_; }
  int32_t room_id() const { return room_id_; }
  int32_t own_id() const { return own_id_; }
  // The lock of the users, frames and textures.
  std::mutex& lock() { return lock_; }
  // The frame of a user (-1 or the own id: the own frame), or null; call
  // with the lock held.
  const VideoFrame* FrameOf(int32_t user) const;
  size_t UserCount();

  LRESULT OnNotice(UINT message, WPARAM wparam, LPARAM lparam);
  void OnVideoData(DWORD user, const void* buffer, DWORD length, const BITMAPINFOHEADER& header);

 private:
  void Post(UINT message, WPARAM wparam, LPARAM lparam);
  void UserEntered(DWORD user);
  void UserLeft(DWORD user);
  void OnlineUsers(WPARAM count, LPARAM room);

  HWND notice_ = 0;
  HWND parent_ = 0;
  int32_t room_id_ = 0;
  int32_t own_id_ = -1;
  VideoFrame own_;
  std::map<uint32_t, std::unique_ptr<VideoFrame>> users_;
  std::mutex lock_;
};

// The process's media window: a new one on the shell window (an existing
// one is shut down and destroyed first); 0 on failure ("Can't create
// MediaWindow.").
int CreateMediaWindow(HWND shell);
MediaWindow* CurrentMediaWindow();
// Shuts the current one down and destroys it.
void ReleaseMediaWindow();
int MediaConnect(const char* address, DWORD port);
int MediaLogin(const char* user_name, const char* password, DWORD flags);
int MediaEnterRoom(DWORD room_id, const char* password, DWORD flags);

}  // namespace frame
