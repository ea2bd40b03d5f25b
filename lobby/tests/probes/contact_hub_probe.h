// What the fake contacts module records, kept by the host program (the
// module finds it through the program's exported ContactHubProbe), so it
// outlives the module's unloading.
#pragma once

#include "platform/com/objbase.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ContactHubProbeState {
  std::vector<std::string> calls;  // one entry per interface call, in order
  int objects = 0;                 // module objects alive
  int references = 0;              // references held on them
  bool unloaded = false;           // the module's static end ran
  HWND parent = 0;
  HWND panelWindow = 0;
  DWORD style = 0;
  RECT area{};
  HWND notifyWindow = 0;
  HRESULT loginAnswer = S_OK;  // what LoginViaCompanion answers
  std::string loginHost;
  int32_t loginPort = 0, loginA = 0, loginB = 0;
  std::string loginName;
  int32_t loginBlock[4] = {};
  int32_t loginState = 0;
  // A message the module gets when a JSON text is asked for (its lParam).
  std::string systemMessage;
};

// Exported by the host program.
extern "C" ContactHubProbeState* ContactHubProbe();

// Exported by the module: sends `message` (2535 or 2540) to the notify
// window; for 2540 lParam is the address of the state's systemMessage.
typedef LRESULT (*ContactHubProbeSendFunction)(UINT message, WPARAM wparam);
inline constexpr const char* kContactHubProbeSend = "ContactHubProbeSend";
