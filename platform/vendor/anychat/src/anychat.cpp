// With nothing to talk to: a connect is accepted and answered by notice
// 1225 "not connected"; logins and room entries fail as not connected;
// cameras and user names fail as there is no device; no online users.
#include "platform/vendor/anychat.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/user/winuser.h"
#include "platform/vendor/anychat_testing.h"

namespace {

// One record for the whole process holds both what the program registered and what a test
// scripted. Take `lock` before touching the other fields; std::mutex is not recursive, so code
// that holds it must not call another BRAC_ or testing function.
struct State {
  std::mutex lock;
  HWND notice = 0;
  DWORD pixel_format = BRAC_PIX_FMT_RGB32;
  BRAC_VideoData_CallBack video = nullptr;
  LPVOID video_user = nullptr;
  std::map<std::string, DWORD> results;
  std::vector<DWORD> online;
  std::map<DWORD, std::string> names;
  std::vector<std::string> log;
  bool connect_answered = true;
};

State& S() {
  static State* state = new State;  // callbacks may come while the process ends
  return *state;
}

// A function not listed here answers 0 unless SetResult says otherwise, so a new call that should
// fail by default needs an entry.
const std::map<std::string, DWORD>& Defaults() {
  static const std::map<std::string, DWORD> defaults = {
      {"BRAC_Login", BRAC_ERROR_NOT_CONNECTED},
      {"BRAC_EnterRoom", BRAC_ERROR_NOT_CONNECTED},
      {"BRAC_UserCameraControl", BRAC_ERROR_NO_DEVICE},
      {"BRAC_GetUserName", BRAC_ERROR_NO_DEVICE},
  };
  return defaults;
}

// Logs the call and gives its result (the lock is held by the caller).
DWORD Call(State& s, const char* function, const std::string& arguments = "") {
  // Logged before the result is looked up, so failing calls appear too. The space is added only
  // with arguments: BRAC_Logout gives its bare name, BRAC_EnterRoom for room 7 with flags 0 gives
  // "BRAC_EnterRoom 7 0".
  s.log.push_back(arguments.empty() ? std::string(function) : std::string(function) + " " + arguments);
  // Presence in the map decides, not the value: SetResult("BRAC_Login", 0) makes logins succeed
  // although the default is 2.
  auto set = s.results.find(function);
  if (set != s.results.end()) return set->second;
  auto d = Defaults().find(function);
  return d != Defaults().end() ? d->second : 0;
}

// Building a std::string from a null pointer is undefined, so null gets a printable text.
std::string Text(const char* text) { return text ? text : "(null)"; }

}  // namespace

extern "C" {

DWORD BRAC_GetSDKVersion(DWORD* major, DWORD* minor, char* build, DWORD size) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  if (major) *major = 4;
  if (minor) *minor = 0;
  if (build && size) std::snprintf(build, size, "%s", "stand-in");
  return Call(s, "BRAC_GetSDKVersion");
}

DWORD BRAC_InitSDK(HWND notice_window, DWORD flags) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.notice = notice_window;
  return Call(s, "BRAC_InitSDK", std::to_string(flags));
}

DWORD BRAC_SetVideoDataCallBack(DWORD pixel_format, BRAC_VideoData_CallBack callback, LPVOID user_value) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.pixel_format = pixel_format;
  s.video = callback;
  s.video_user = user_value;
  return Call(s, "BRAC_SetVideoDataCallBack", std::to_string(pixel_format));
}

// The callback is not kept and so never called; only the call is logged.
DWORD BRAC_SetAudioDataCallBack(BRAC_AudioData_CallBack, LPVOID) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return Call(s, "BRAC_SetAudioDataCallBack");
}

DWORD BRAC_SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack, LPVOID) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return Call(s, "BRAC_SetVolumeChangeCallBack");
}

DWORD BRAC_Connect(const char* address, DWORD port) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  // The result is kept because the notice depends on it: a connect scripted to fail posts nothing.
  // PostMessageA queues the message without waiting for the window, so the lock can stay held.
  const DWORD result = Call(s, "BRAC_Connect", Text(address) + " " + std::to_string(port));
  // No server answers: the attempt ends "not connected".
  if (result == 0 && s.notice && s.connect_answered) PostMessageA(s.notice, WM_GV_CONNECT, 0, 0);
  return result;
}

DWORD BRAC_Login(const char* user_name, const char*, DWORD flags) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  // The password is not logged.
  return Call(s, "BRAC_Login", Text(user_name) + " " + std::to_string(flags));
}

DWORD BRAC_EnterRoom(DWORD room_id, const char*, DWORD flags) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return Call(s, "BRAC_EnterRoom", std::to_string(room_id) + " " + std::to_string(flags));
}

DWORD BRAC_LeaveRoom(DWORD room_id) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  // Signed, so that an id of 0xFFFFFFFF is logged as -1.
  return Call(s, "BRAC_LeaveRoom", std::to_string(static_cast<int32_t>(room_id)));
}

DWORD BRAC_Logout() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return Call(s, "BRAC_Logout");
}

// Until the window and callback are registered again, PostNotice and DeliverFrame return false and
// BRAC_Connect posts no answer. The pixel format and the scripted data stay.
DWORD BRAC_Release() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.notice = 0;
  s.video = nullptr;
  s.video_user = nullptr;
  return Call(s, "BRAC_Release");
}

DWORD BRAC_UserCameraControl(DWORD user_id, BOOL open) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return Call(s, "BRAC_UserCameraControl",
              std::to_string(static_cast<int32_t>(user_id)) + " " + std::to_string(open ? 1 : 0));
}

DWORD BRAC_GetUserName(DWORD user_id, char* name, DWORD size) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  const DWORD result = Call(s, "BRAC_GetUserName", std::to_string(static_cast<int32_t>(user_id)));
  // The default result is 3, so names given to SetUserName are reached only after
  // SetResult("BRAC_GetUserName", 0).
  if (result != 0) return result;
  auto it = s.names.find(user_id);
  if (it == s.names.end()) return BRAC_ERROR_NO_USER;
  // Longer names are cut to fit: size 4 turns "Maria" into "Mar" and the closing zero.
  if (name && size) std::snprintf(name, size, "%s", it->second.c_str());
  return 0;
}

DWORD BRAC_GetOnlineUser(DWORD* ids, DWORD* count) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  const DWORD result = Call(s, "BRAC_GetOnlineUser", ids ? "fill " + std::to_string(count ? *count : 0) : "count");
  if (!count) return result;
  if (!ids) {
    *count = static_cast<DWORD>(s.online.size());
    return result;
  }
  // With three users online and room for two, two ids are written and *count becomes 2; with room
  // for five, it becomes 3. A scripted error does not stop the copy.
  const DWORD n = *count < s.online.size() ? *count : static_cast<DWORD>(s.online.size());
  std::memcpy(ids, s.online.data(), n * sizeof(DWORD));
  *count = n;
  return result;
}

}  // extern "C"

namespace platform::anychat::testing {

// The notice window, video callback and pixel format stay as registered.
void Reset() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.results.clear();
  s.online.clear();
  s.names.clear();
  s.log.clear();
  s.connect_answered = true;
}

bool PostNotice(UINT message, WPARAM wparam, LPARAM lparam) {
  State& s = S();
  HWND notice;
  {
    std::lock_guard<std::mutex> hold(s.lock);
    notice = s.notice;
  }
  return notice && PostMessageA(notice, message, wparam, lparam);
}

bool DeliverFrame(DWORD user_id, int32_t width, int32_t height, const void* pixels, DWORD length) {
  State& s = S();
  BRAC_VideoData_CallBack video;
  LPVOID user;
  DWORD format;
  {
    // The registration is copied out and the lock released before the callback runs; otherwise a
    // callback that calls a BRAC_ function would block on the mutex its own thread holds.
    std::lock_guard<std::mutex> hold(s.lock);
    video = s.video;
    user = s.video_user;
    format = s.pixel_format;
  }
  if (!video) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height marks a bottom-up bitmap. Nothing is flipped here, so the pixels must
  // already be in that row order.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = format == BRAC_PIX_FMT_RGB24 ? 24 : 32;
  header.biSizeImage = length;
  // The callback gets the caller's own buffer, not a copy.
  video(user_id, const_cast<void*>(pixels), length, header, user);
  return true;
}

// Stays in force until Reset or another SetResult for the same name. Names are not checked, so a
// misspelt one changes nothing.
void SetResult(const std::string& function, DWORD result) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.results[function] = result;
}

void SetOnlineUsers(std::vector<DWORD> users) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.online = std::move(users);
}

void SetUserName(DWORD user_id, const std::string& name) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.names[user_id] = name;
}

std::vector<std::string> CallLog() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.log;
}

void SetConnectAnswered(bool answered) {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.connect_answered = answered;
}

void ClearCallLog() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  s.log.clear();
}

DWORD VideoPixelFormat() {
  State& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.pixel_format;
}

}  // namespace platform::anychat::testing
