// The voice and video SDK the game clients call: set-up, connection, login,
// rooms, cameras, user names and online users, and the callbacks that
// deliver decoded video frames. Calls answer 0 on success, an error code
// otherwise. Notices arrive as window messages on the notice window given
// to BRAC_InitSDK.
#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/wintypes.h"

// Notice messages posted to the notice window.
inline constexpr UINT WM_GV_CONNECT = 1225;      // wParam nonzero: connected
inline constexpr UINT WM_GV_LOGINSYSTEM = 1226;  // wParam own user id, lParam error
inline constexpr UINT WM_GV_ENTERROOM = 1227;    // wParam room id, lParam error
inline constexpr UINT WM_GV_MICSTATECHANGE = 1228;
inline constexpr UINT WM_GV_USERATROOM = 1229;   // wParam user id, lParam nonzero: entered
inline constexpr UINT WM_GV_LINKCLOSE = 1230;
inline constexpr UINT WM_GV_ONLINEUSER = 1231;   // wParam count, lParam room id
inline constexpr UINT WM_GV_CAMERASTATE = 1235;  // wParam user id, lParam state

// Error codes of the stand-in.
inline constexpr DWORD BRAC_ERROR_NOT_CONNECTED = 2;
inline constexpr DWORD BRAC_ERROR_NO_DEVICE = 3;
inline constexpr DWORD BRAC_ERROR_NO_USER = 4;

// Pixel formats of the video callback: 0 24-bit, 1 32-bit.
inline constexpr DWORD BRAC_PIX_FMT_RGB24 = 0;
inline constexpr DWORD BRAC_PIX_FMT_RGB32 = 1;

// Frames come bottom-up as the header describes them.
using BRAC_VideoData_CallBack = void (*)(DWORD user_id, LPVOID buffer, DWORD length, BITMAPINFOHEADER header,
                                         LPVOID user_value);
using BRAC_AudioData_CallBack = void (*)(DWORD user_id, LPVOID buffer, DWORD length, LPVOID user_value);
using BRAC_VolumeChange_CallBack = void (*)(DWORD device, DWORD volume, LPVOID user_value);

extern "C" {
DWORD BRAC_GetSDKVersion(DWORD* major, DWORD* minor, char* build, DWORD size);
DWORD BRAC_InitSDK(HWND notice_window, DWORD flags);
DWORD BRAC_SetVideoDataCallBack(DWORD pixel_format, BRAC_VideoData_CallBack callback, LPVOID user_value);
DWORD BRAC_SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID user_value);
DWORD BRAC_SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID user_value);
DWORD BRAC_Connect(const char* address, DWORD port);
DWORD BRAC_Login(const char* user_name, const char* password, DWORD flags);
DWORD BRAC_EnterRoom(DWORD room_id, const char* password, DWORD flags);
DWORD BRAC_LeaveRoom(DWORD room_id);
DWORD BRAC_Logout();
DWORD BRAC_Release();
DWORD BRAC_UserCameraControl(DWORD user_id, BOOL open);
DWORD BRAC_GetUserName(DWORD user_id, char* name, DWORD size);
// Null ids: the count of online users into *count. Otherwise *count is the
// capacity of ids and becomes the number written.
DWORD BRAC_GetOnlineUser(DWORD* ids, DWORD* count);
}
