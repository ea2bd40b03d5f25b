// The test interface of the voice and video SDK stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vendor/anychat.h"

namespace platform::anychat::testing {

// Back to the defaults: no server, no device, no online users, empty log.
void Reset();
// Posts an SDK notice to the notice window of BRAC_InitSDK; false without one.
bool PostNotice(UINT message, WPARAM wparam, LPARAM lparam);
// Calls the video callback on the calling thread with a bottom-up frame of
// the registered pixel format (4 bytes a pixel for 32-bit, 3 for 24-bit);
// `length` may differ from the pixels' size. False without a callback.
bool DeliverFrame(DWORD user_id, int32_t width, int32_t height, const void* pixels, DWORD length);
// The result a call gives from now on (by its name, "BRAC_UserCameraControl").
void SetResult(const std::string& function, DWORD result);
void SetOnlineUsers(std::vector<DWORD> users);
void SetUserName(DWORD user_id, const std::string& name);
// Whether BRAC_Connect answers itself with "not connected" (the default);
// without it the test posts the connect notice.
void SetConnectAnswered(bool answered);
// The calls so far, one line each ("BRAC_UserCameraControl 5 1").
std::vector<std::string> CallLog();
void ClearCallLog();
// The pixel format of the registered video callback.
DWORD VideoPixelFormat();

}  // namespace platform::anychat::testing
