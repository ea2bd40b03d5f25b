/*
 * Connects the framework to the AnyChat SDK through a child window for notices and a callback for
 * pictures. SDK messages arrive in OnNotice, which updates the ids and user table and posts the
 * framework's own messages to the parent window. Pictures arrive in OnVideoData, which copies them
 * into one texture per user. The lock guards the user table and frames while these paths change
 * them. One window exists at a time, and the free functions at the end work on it.
 */
#include "frame/framework/media_window.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "frame/framework/adapter.h"
#include "frame/framework/video_canvas.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "platform/vendor/anychat.h"

namespace frame {

namespace {

constexpr char kNoticeClass[] = "MediaWindow";

// Returns a reference, so that creating and releasing the window can assign through it.
MediaWindow*& Current() {
  static MediaWindow* current = nullptr;
  return current;
}

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The pointer is null while the window is being created and again once the destructor has
  // cleared it; messages from those moments get the default handling.
  auto* media = reinterpret_cast<MediaWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (media) return media->OnNotice(message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

void VideoData(DWORD user, LPVOID buffer, DWORD length, BITMAPINFOHEADER header, LPVOID user_value) {
  if (auto* media = static_cast<MediaWindow*>(user_value)) media->OnVideoData(user, buffer, length, header);
}
// These two are registered with the SDK but drop what they are given.
void AudioData(DWORD, LPVOID, DWORD, LPVOID) {}
void VolumeChange(DWORD, DWORD, LPVOID) {}

}  // namespace

// Copies a picture stored from the bottom row up into a target that runs from the top down. The
// stride counts pixels, not bytes, and may be larger than the width. Returns false with the target
// untouched when a pointer is null, a size doesn't fit or the source is too short.
bool CopyBottomUpFrame32(uint32_t* target, int32_t stride, int32_t width, int32_t height, const void* source,
                         size_t length) {
  if (!target || !source || width <= 0 || height <= 0 || stride < width) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  // Dividing the length avoids a product of row and height that could overflow.
  if (length / row < static_cast<size_t>(height)) return false;
  const auto* bytes = static_cast<const uint8_t*>(source);
  for (int32_t r = 0; r < height; ++r) {
    std::memcpy(target + static_cast<size_t>(r) * stride, bytes + static_cast<size_t>(height - 1 - r) * row, row);
  }
  return true;
}

bool CopyBottomUpFrame24(uint32_t* target, int32_t stride, int32_t width, int32_t height, const void* source,
                         size_t length) {
  if (!target || !source || width <= 0 || height <= 0 || stride < width) return false;
  const size_t packed = static_cast<size_t>(width) * 3;
  // Rows of a 24-bit bitmap are normally filled up to a multiple of 4 bytes: a width of 5 takes 15
  // bytes, padded to 16.
  const size_t padded = (packed + 3) & ~static_cast<size_t>(3);
  size_t pitch = padded;
  // The length tells which form came. At 5 by 2 pixels, 32 bytes hold two padded rows; 30 bytes
  // hold only one of those but two packed ones, so the pitch becomes 15. Fewer than 30 are
  // refused.
  if (length / padded < static_cast<size_t>(height)) {
    if (length / packed < static_cast<size_t>(height)) return false;
    pitch = packed;  // rows without their padding
  }
  const auto* bytes = static_cast<const uint8_t*>(source);
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* from = bytes + static_cast<size_t>(height - 1 - r) * pitch;
    uint32_t* to = target + static_cast<size_t>(r) * stride;
    // The source bytes are in the order blue, green, red. They are packed below a full alpha byte,
    // so 10 20 30 in hex becomes FF302010.
    for (int32_t x = 0; x < width; ++x, from += 3)
      to[x] = 0xFF000000u | static_cast<uint32_t>(from[2]) << 16 | static_cast<uint32_t>(from[1]) << 8 | from[0];
  }
  return true;
}

MediaWindow::MediaWindow() = default;

MediaWindow::~MediaWindow() {
  if (notice_) {
    // DestroyWindow sends messages while it runs, and with the pointer cleared they no longer
    // reach this half-destroyed object.
    SetWindowLongPtrA(notice_, GWLP_USERDATA, 0);
    DestroyWindow(notice_);
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (auto& [user, frame] : users_) {
    BRAC_UserCameraControl(user, FALSE);
    if (frame->texture) engine::ReleaseTexture(frame->texture);
  }
  users_.clear();
  if (own_.texture) engine::ReleaseTexture(own_.texture);
  own_ = {};
}

bool MediaWindow::Init(const char*, HWND parent) {
  parent_ = parent;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = NoticeProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kNoticeClass;
  RegisterClassA(&wc);  // already registered by an earlier window: fine
  notice_ = CreateWindowExA(0, kNoticeClass, kNoticeClass, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, parent, 0, wc.hInstance, nullptr);
  if (!notice_) return false;
  // Set before the SDK learns of the window, so that its first notice already finds this object.
  SetWindowLongPtrA(notice_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return InitSdk(notice_);
}

bool MediaWindow::InitSdk(HWND notice) {
  DWORD major = 0, minor = 0;
  char build[100] = {};
  BRAC_GetSDKVersion(&major, &minor, build, sizeof build);
  engine::WriteLog(0, "AnyChat Core SDK Version:%d.%d(%s)", static_cast<int>(major), static_cast<int>(minor), build);
  BRAC_InitSDK(notice, 1);
  // The SDK keeps the plain this pointer for its callbacks, so the object must outlive their use;
  // ReleaseMediaWindow therefore shuts the SDK down before the delete.
  BRAC_SetVideoDataCallBack(adapter::kVideoFrames24 ? BRAC_PIX_FMT_RGB24 : BRAC_PIX_FMT_RGB32, VideoData, this);
  BRAC_SetAudioDataCallBack(AudioData, this);
  BRAC_SetVolumeChangeCallBack(VolumeChange, this);
  return true;
}

bool MediaWindow::Connect(const char* address, DWORD port) {
  if (!address || !*address) return false;
  // The SDK returns 0 for an accepted request. Whether the connection was made is told later by
  // WM_GV_CONNECT.
  return BRAC_Connect(address, port) == 0;
}

bool MediaWindow::Login(const char* user_name, const char* password, DWORD flags) {
  if (!user_name || !*user_name) return false;
  return BRAC_Login(user_name, password, flags) == 0;
}

bool MediaWindow::EnterRoom(DWORD room_id, const char* password, DWORD flags) {
  return BRAC_EnterRoom(room_id, password, flags) == 0;
}

bool MediaWindow::Shutdown() {
  room_id_ = -1;
  BRAC_LeaveRoom(static_cast<DWORD>(-1));
  BRAC_Logout();
  return BRAC_Release() == 0;
}

bool MediaWindow::GetUserName(int32_t user, std::string* name) {
  char buffer[256] = {};
  if (BRAC_GetUserName(static_cast<DWORD>(user), buffer, sizeof buffer) != 0) return false;
  // Ends the text even if the name fills the whole buffer.
  buffer[sizeof buffer - 1] = 0;
  if (name) *name = buffer;
  return true;
}

VideoCanvas* MediaWindow::CreateCanvas() {
  auto* canvas = new (std::nothrow) VideoCanvas(this);
  if (!canvas) return nullptr;
  if (!canvas->Create("视频", 0, 0, nullptr, 0)) {
    delete canvas;
    return nullptr;
  }
  return canvas;
}

const VideoFrame* MediaWindow::FrameOf(int32_t user) const {
  // Both -1 and the own id stand for the local user, whose frame is kept apart from the table; an
  // unknown user gives null.
  if (user == -1 || user == own_id_) return &own_;
  auto it = users_.find(static_cast<uint32_t>(user));
  return it == users_.end() ? nullptr : it->second.get();
}

size_t MediaWindow::UserCount() {
  std::lock_guard<std::mutex> hold(lock_);
  return users_.size();
}

// The message is queued and not handled at once, so this may be called with the lock held, as
// UserEntered does.
void MediaWindow::Post(UINT message, WPARAM wparam, LPARAM lparam) { PostMessageA(parent_, message, wparam, lparam); }

void MediaWindow::UserEntered(DWORD user) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // A user may be reported by the room list and by a notice of their own. The existing frame is
    // kept then, but the camera request and the message are repeated.
    if (!users_.count(user)) {
      auto frame = std::unique_ptr<VideoFrame>(new (std::nothrow) VideoFrame);
      if (!frame) {
        engine::WriteLog(0, "编号为：%d 的用户创建画布失败", static_cast<int>(user));
        // An LPARAM of -1 tells the parent that the user has no frame; success sends 0.
        Post(kMediaUserJoined, user, -1);
        return;
      }
      users_.emplace(user, std::move(frame));
    }
  }
  BRAC_UserCameraControl(user, TRUE);
  Post(kMediaUserJoined, user, 0);
}

void MediaWindow::UserLeft(DWORD user) {
  // The message and the camera request go out even for a user who is not in the table.
  Post(kMediaUserLeft, user, 0);
  BRAC_UserCameraControl(user, FALSE);
  std::lock_guard<std::mutex> hold(lock_);
  auto it = users_.find(user);
  if (it == users_.end()) return;
  if (it->second->texture) engine::ReleaseTexture(it->second->texture);
  users_.erase(it);
}

void MediaWindow::OnlineUsers(WPARAM count, LPARAM room) {
  engine::WriteLog(0, "在编号为：%d 的房间共有 %d 位在线用户", static_cast<int>(room), static_cast<int>(count));
  DWORD listed = 0;
  // The first call, without a buffer, only asks for the number of users; the second fills the
  // list.
  BRAC_GetOnlineUser(nullptr, &listed);
  if (listed == 0) return;
  std::vector<DWORD> users(listed);
  DWORD filled = listed;  // the capacity; becomes the number written
  BRAC_GetOnlineUser(users.data(), &filled);
  // The number may come back larger than the buffer, and reading past it has to be ruled out.
  if (filled > listed) filled = listed;
  for (DWORD i = 0; i < filled; ++i) {
    if (static_cast<int32_t>(users[i]) != own_id_) UserEntered(users[i]);
  }
}

LRESULT MediaWindow::OnNotice(UINT message, WPARAM wparam, LPARAM lparam) {
  const int w = static_cast<int>(wparam), l = static_cast<int>(lparam);
  switch (message) {
    case WM_GV_CONNECT:
      Post(kMediaConnected, wparam, lparam);
      return 0;
    case WM_GV_LOGINSYSTEM:
      // The id changes only on success. A failed login posts the id held before, with the error
      // code in the LPARAM.
      if (lparam == 0) own_id_ = w;
      Post(kMediaLoggedIn, static_cast<WPARAM>(own_id_), lparam);
      return 0;
    case WM_GV_ENTERROOM:
      if (lparam == 0) {
        engine::WriteLog(0, "成功进入编号为：%d 的房间", w);
        room_id_ = w;
        // The own camera is opened only once the room was entered, while the message below goes
        // out on failure as well and carries the error.
        BRAC_UserCameraControl(static_cast<DWORD>(own_id_), TRUE);
      } else {
        engine::WriteLog(0, "申请进入房间失败，出错代码为： %d ", l);
      }
      Post(kMediaUserJoined, static_cast<WPARAM>(own_id_), lparam);
      return 0;
    case WM_GV_MICSTATECHANGE:
      engine::WriteLog(0, "编号为：%d 的用户 %s 麦克风", w, lparam ? "获取" : "释放");
      return 0;
    case WM_GV_USERATROOM:
      engine::WriteLog(0, "编号为：%d 的用户 %s 房间", w, lparam ? "进入" : "离开");
      if (lparam) {
        UserEntered(static_cast<DWORD>(wparam));
      } else {
        UserLeft(static_cast<DWORD>(wparam));
      }
      return 0;
    case WM_GV_LINKCLOSE:
      Post(kMediaLinkClosed, wparam, lparam);
      // The camera is switched off while own_id_ still names the user; only then is the id reset.
      BRAC_UserCameraControl(static_cast<DWORD>(own_id_), FALSE);
      own_id_ = -1;
      return 0;
    case WM_GV_ONLINEUSER:
      OnlineUsers(wparam, lparam);
      return 0;
    case WM_GV_CAMERASTATE:
      if (l == 0) engine::WriteLog(0, "编号为：%d 的用户没有摄像头", w);
      if (l == 1) engine::WriteLog(0, "编号为：%d 的用户有摄像头但没有打开", w);
      if (l == 2) engine::WriteLog(0, "编号为：%d 的用户摄像头已打开", w);
      // The own camera's state is logged but not passed on.
      if (w != own_id_) Post(kMediaCameraState, wparam, lparam);
      return 0;
    case 1232:
    case 1233:
    case 1234:
    case 1236:
    case 1237:
    case 1245:
    case 1246:
    case 1247:
    case 1255:
      return 0;
    default:
      return DefWindowProcA(notice_, message, wparam, lparam);
  }
}

void MediaWindow::OnVideoData(DWORD user, const void* buffer, DWORD length, const BITMAPINFOHEADER& header) {
  // Only 24 and 32 bits per pixel have a copy routine. A height that is not positive is refused
  // too, as the copies expect rows from the bottom up.
  if ((header.biBitCount != 32 && header.biBitCount != 24) || header.biWidth <= 0 || header.biHeight <= 0) return;
  bool first = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    VideoFrame* frame = nullptr;
    if (static_cast<int32_t>(user) == own_id_) {
      frame = &own_;
    } else {
      auto it = users_.find(user);
      if (it == users_.end()) return;
      frame = it->second.get();
    }
    // A texture of another size than the frame's is made again.
    if (frame->texture && (frame->width != header.biWidth || frame->height != header.biHeight)) {
      engine::ReleaseTexture(frame->texture);
      frame->texture = 0;
    }
    if (!frame->texture) {
      const DWORD texture = engine::CreateTexture(header.biWidth, header.biHeight, 0);
      // The stored size is unchanged when no texture can be made, so the next picture simply tries
      // again.
      if (!texture) return;
      // The width is 0 only until the first texture is made. A user starting at 320 by 240 is
      // announced once; a later change to 640 by 480 gets a new texture but no second
      // kMediaVideoReady.
      first = frame->width == 0;
      frame->texture = texture;
      frame->x = frame->y = 0;
      frame->width = header.biWidth;
      frame->height = header.biHeight;
      frame->flag = 255;
    }
    const auto copy = header.biBitCount == 24 ? CopyBottomUpFrame24 : CopyBottomUpFrame32;
    // The texture may be wider than the picture, so its own width is the stride. Missing pixels or
    // too narrow a texture make the copy refuse.
    copy(engine::GetTexturePixels(frame->texture), engine::GetTextureWidth(frame->texture, FALSE), frame->width,
         frame->height, buffer, length);
  }
  if (first) Post(kMediaVideoReady, user, 0);
}

int CreateMediaWindow(HWND shell) {
  // The old window goes first, so a failure below leaves no current window at all.
  ReleaseMediaWindow();
  auto* media = new (std::nothrow) MediaWindow;
  if (!media || !media->Init("多媒体窗口", shell)) {
    delete media;
    engine::WriteLog(1, "Can't create MediaWindow.");
    return 0;
  }
  Current() = media;
  return 1;
}

MediaWindow* CurrentMediaWindow() { return Current(); }

void ReleaseMediaWindow() {
  MediaWindow* media = Current();
  if (!media) return;
  // Cleared before the shutdown, so CurrentMediaWindow and the calls below find no window while it
  // is being taken down.
  Current() = nullptr;
  media->Shutdown();
  delete media;
}

// These return 0 without a window and 1 when the SDK accepted the request, the reverse of the
// SDK's own codes.
int MediaConnect(const char* address, DWORD port) { return Current() && Current()->Connect(address, port); }
int MediaLogin(const char* user_name, const char* password, DWORD flags) {
  return Current() && Current()->Login(user_name, password, flags);
}
int MediaEnterRoom(DWORD room_id, const char* password, DWORD flags) {
  return Current() && Current()->EnterRoom(room_id, password, flags);
}

}  // namespace frame
