// Build 2.9.558 of the client engine line, as the guandan client carries it.
#pragma once

namespace engine {

struct ClientProfile : ClientProfileDefaults {
  static constexpr DWORD kVersionWord = 0x0209022E;
  static constexpr bool kUpdateThread = true;
  static constexpr bool kPlainMessageLoop = true;
  static constexpr bool kPositionHasKeepValue = false;
  static constexpr bool kSoundAsksErrorCode = true;
  static constexpr const char* kRunNonStandardWindow = "BaseApp::Run() => Non-standard BaseWnd window.";
  static constexpr const char* kRunNoMainWindow = "BaseApp::Run() => Has no main window.";
  static constexpr const char* kRunGetMessageError = "BaseApp::Run() => GetMessage returned -1 (error).";
};

}  // namespace engine
