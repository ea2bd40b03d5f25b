// The constants of the client profile this library is built for. Every
// profile header (add_client_engine's HEADER) defines
//   struct ClientProfile : ClientProfileDefaults { ... };
// and sets there what its build has of its own; what it leaves out is the
// line's default below. Code of the line branches on ClientProfile only.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

struct ClientProfileDefaults {
  // EngineStartInfo flag bits.
  static constexpr uint8_t kFlagNoLogFile = 0x01;
  static constexpr uint8_t kFlagClearedAtStart = 0x02;
  static constexpr uint8_t kFlagSound = 0x04;
  static constexpr uint8_t kFlagFlash = 0x08;  // accepted and ignored
  static constexpr DWORD kSoundFrequency = 44100;
  // The window kernel: false runs BaseWnd::Start's frame loop (mode 0 on the
  // calling thread, mode 1 on a thread of its own); true starts the kernel
  // (GuiKernel::Start) and a per-window update thread that posts a tick per
  // frame, while BaseApp::Run's plain message loop runs the program, and the
  // main window's WM_NCDESTROY posts WM_QUIT.
  static constexpr bool kUpdateThread = false;
  static constexpr UINT kFrameTickMessage = 0x0400 + 100;    // WM_USER + 100
  static constexpr UINT kStartUpdateMessage = 0x0400 + 101;  // WM_USER + 101
  // The sound module binds BASS_ErrorGetCode after BASS_Init and asks it on
  // the effect loader's fallback.
  static constexpr bool kSoundAsksErrorCode = false;
  // GUI::SetPosition: false stores kKeepCoordinate as a plain value.
  static constexpr bool kPositionHasKeepValue = true;
  // BaseApp::Run: false keeps the idle processing (OnIdle, IsIdleMessage).
  static constexpr bool kPlainMessageLoop = false;
  static constexpr const char* kRunNonStandardWindow = "BaseApp::Run() => Non-standard BaseWnd window!";
  static constexpr const char* kRunNoMainWindow = "BaseApp::Run() => Has no main window!";
  static constexpr const char* kRunGetMessageError = "BaseApp::Run() => ::GetMessage returned -1 (error)!";
};

}  // namespace engine

#ifndef CLIENT_ENGINE_PROFILE_HEADER
#error "a client engine library is built by add_client_engine, which names the profile header"
#endif
#include CLIENT_ENGINE_PROFILE_HEADER

namespace engine {

// The version word: major (top byte), minor (next byte), build (low 16 bits).
inline constexpr DWORD kClientEngineVersion = ClientProfile::kVersionWord;
inline constexpr int kClientEngineMajor = static_cast<int>(kClientEngineVersion >> 24);
inline constexpr int kClientEngineMinor = static_cast<int>((kClientEngineVersion >> 16) & 0xFF);
inline constexpr int kClientEngineBuild = static_cast<int>(kClientEngineVersion & 0xFFFF);

}  // namespace engine
