// The start of the update program: its parameter text and run mode, the
// single-instance rule, the debug log and the removal of the self-renewal
// copy's file.
#pragma once

#include "platform/kernel/owned.h"
#include "update/qrlib/ParamMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace update::patchmanager {

enum class RunMode : int32_t { Normal = 0, Install = 1, Predownload = 2, Preinstall = 3 };

struct Startup {
  RunMode mode = RunMode::Normal;
  qrlib::ParamMap parameters;
};

// The command line from the first "runmode" on, white space trimmed; empty
// when there is none.
std::string ParameterText(std::string_view commandLine);

// Parses and logs the command line (ids masked). False, logged at level 2,
// when it names no run mode of the four (compared exactly).
bool ParseStartup(const std::string& commandLine, Startup* out);

// "Vantor.PatchManager.Mutex" (normal, install) or "...Mutex.Pre"
// (predownload, preinstall), with "." and the platform when one is given.
std::string MutexName(const Startup& startup);

// The named mutex held from start-up to the end.
class SingleInstance {
 public:
  // False (logged at level 1) when a mutex of the name exists already.
  bool Acquire(const std::string& name);
  void Release() { mutex_.reset(); }
  bool held() const { return static_cast<bool>(mutex_); }

 private:
  platform::OwnedHandle mutex_;
};

// "log\patchmanager.log" below the program folder, replaced, with the four
// prefix items and the threshold of [DEBUG] Level of "Config.ini" (2 when
// missing).
void ConfigureProgramLog(const std::string& programFolder);

// True when the running program's file is named "SelfRenew" (the layer's
// name of "SelfRenew.exe"), compared exactly.
bool RunsAsSelfRenewal();
// Unlinks the running program's own file (the self-renewal copy at its end).
bool RemoveOwnFile();

}  // namespace update::patchmanager
