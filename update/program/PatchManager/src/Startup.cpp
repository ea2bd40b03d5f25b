/*
 * Turns the command line into a Startup and supplies the process-level helpers around it: instance
 * name and mutex, log set-up and checks on the program's own file. MutexName reads the mode and
 * parameters that ParseStartup fills, so it needs a successful parse first.
 */
#include "update/patchmanager/Startup.h"

#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/sync.h"
#include "update/channel/ParameterText.h"
#include "utility/LogRecord.h"

#include <unistd.h>

namespace update::patchmanager {

namespace {

// The index of the matching name is cast straight to RunMode, so the order must follow that enum
// and the count must match the loop in ParseStartup.
constexpr const char* kRunModes[] = {"normal", "install", "predownload", "preinstall"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(0, path, sizeof path);
  return path;
}

}  // namespace

std::string ParameterText(std::string_view commandLine) {
  // Text ahead of the first "runmode" is dropped: "a b runmode c  " gives "runmode c". Without
  // that word the result is empty.
  const size_t at = commandLine.find("runmode");
  if (at == std::string_view::npos) return {};
  std::string_view text = commandLine.substr(at);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool ParseStartup(const std::string& commandLine, Startup* out) {
  const std::string text = ParameterText(commandLine);
  utility::LogRecord(__FILE__, __LINE__).stream()
      << "命令行参数:" << MaskedParameterText(commandLine) << " 变量:" << MaskedParameterText(text);
  // Clears what an earlier parse left. When no mode matches, the parameters are already replaced
  // but out->mode keeps its old value.
  out->parameters = qrlib::ParamMap();
  out->parameters.Parse(text);
  const std::string mode = out->parameters.Get("runmode");
  for (int i = 0; i < 4; ++i) {
    if (mode == kRunModes[i]) {
      out->mode = static_cast<RunMode>(i);
      utility::LogRecord(__FILE__, __LINE__).stream() << "运行模式 runMode:" << mode;
      return true;
    }
  }
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
      << "解析命令行参数出错:" << MaskedParameterText(commandLine);
  return false;
}

std::string MutexName(const Startup& startup) {
  // Predownload and preinstall share one name, so they exclude each other but not a normal or
  // install run. Platform "7" in either of them ends the name in "Mutex.Pre.7".
  std::string name = startup.mode == RunMode::Predownload || startup.mode == RunMode::Preinstall
                         ? "Vantor.PatchManager.Mutex.Pre"
                         : "Vantor.PatchManager.Mutex";
  const std::string platform = startup.parameters.Get("platform");
  if (!platform.empty()) name += "." + platform;
  return name;
}

bool SingleInstance::Acquire(const std::string& name) {
  if (platform::OwnedHandle other{OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str())}) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "无法运行多个进程实例:" << name;
    return false;
  }
  mutex_.reset(CreateMutexA(nullptr, TRUE, name.c_str()));
  return static_cast<bool>(mutex_);
}

// The folder must end in a backslash, because file names are appended to it directly.
void ConfigureProgramLog(const std::string& programFolder) {
  CreateDirectoryA((programFolder + "log").c_str(), nullptr);  // a first run has none
  utility::ConfigureLogFile((programFolder + "log\\patchmanager.log").c_str(), utility::LogToFile,
                            utility::LockInProcess, utility::ReplaceOldLogFile);
  utility::SetLinePrefixItems(true, true, true, true);
  utility::SetLogThreshold(
      static_cast<int32_t>(GetPrivateProfileIntA("DEBUG", "Level", 2, (programFolder + "Config.ini").c_str())));
}

bool RunsAsSelfRenewal() {
  const std::string path = ProgramPath();
  const size_t slash = path.find_last_of('\\');
  // The comparison is case-sensitive; a path without a backslash is compared whole.
  return path.substr(slash == std::string::npos ? 0 : slash + 1) == "SelfRenew.exe";
}

bool RemoveOwnFile() {
  // unlink needs a Linux path, so an empty translation counts as failure.
  const std::string file = platform::ToLinuxPath(ProgramPath(), platform::PathKind::Program);
  return !file.empty() && unlink(file.c_str()) == 0;
}

}  // namespace update::patchmanager
