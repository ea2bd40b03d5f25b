/*
 * Runs the version file as a Lua script and turns its globals into a VersionInfo. The script's
 * filter function is called with the given ids, then the server addresses and folders are checked.
 * A false return can leave *out partly filled, so it may be used only after true.
 */
#include "update/patchmanager/VersionScript.h"

#include "common/lua_limits.h"
#include "platform/vendor/lua_script.h"
#include "update/core/TaskPaths.h"
#include "utility/LogRecord.h"

#include <cstdlib>

namespace update::patchmanager {

namespace {

constexpr const char* kDefaultLocalPath = "update\\predownload\\lobby\\";

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void ScriptFailed(const std::string& text) {
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "获取版本更新文件出错:" << text;
}

}  // namespace

bool ReadVersionScript(const std::string& text, const std::string& userId, const std::string& numberId,
                       const std::string& machineId, VersionInfo* out) {
  // Declared before the script, so it is destroyed after the script whose state it made.
  common::LuaBudget budget;
  platform::vendor::LuaScript script(budget.NewState());
  std::string error;
  // Empty or overlong text never reaches Run; error then stays empty and the second log line is
  // skipped.
  if (text.empty() || text.size() > platform::vendor::LuaScript::kMaxText || !script.Run(text, &error)) {
    ScriptFailed(text.substr(0, platform::vendor::LuaScript::kMaxText));
    if (!error.empty()) utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << error;
    return false;
  }
  utility::LogRecord(__FILE__, __LINE__).stream() << "成功获取版本更新信息文件:" << text;
  *out = VersionInfo();
  out->version = script.GetString("version");
  out->installPath = script.GetString("installpath");
  out->netPath = script.GetString("netpath");
  out->localPath = script.GetString("localpeth");
  if (out->localPath.empty()) out->localPath = kDefaultLocalPath;
  out->speedLimit = static_cast<int32_t>(script.GetNumber("speedlimit"));

  // Meant to give filter an allowance of its own, apart from what the script body used.
  budget.Restart();
  const auto call = script.CallBoolean("filter", userId, numberId, machineId);
  if (call.status == platform::vendor::LuaScript::CallStatus::NotAFunction) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
        << "lua_tinker::call() attempt to call global `filter' (not a function)";
  } else if (call.status == platform::vendor::LuaScript::CallStatus::Failed) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << call.error;
    // A missing filter or an ordinary error in it is only logged and counts as not filtered. The
    // limits are recognised by their message text, so these strings must match the wording of the
    // errors.
    if (call.error.find("instruction budget exceeded") != std::string::npos ||
        call.error.find("not enough memory") != std::string::npos) {
      ScriptFailed(text);  // stopped by the limits: a script error
      return false;
    }
  }
  out->filtered = call.status == platform::vendor::LuaScript::CallStatus::Ok && call.value;

  for (const auto& row : script.ReadTableArray("dlservers", {"name", "url", "type", "ping"})) {
    DownloadServer server;
    server.name = row[0];
    server.url = row[1];
    // Text that is not a number becomes 0, and "12x" becomes 12.
    server.type = static_cast<int32_t>(std::strtol(row[2].c_str(), nullptr, 10));
    server.ping = static_cast<int32_t>(std::strtol(row[3].c_str(), nullptr, 10));
    // One bad address rejects the whole script, not just that server.
    if (!IsWebAddress(server.url)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "not an http address: " << server.url;
      return false;
    }
    out->servers.push_back(server);
  }
  // Runs after the default was filled in, so the default folder is checked too.
  for (const std::string* folder : {&out->installPath, &out->netPath, &out->localPath}) {
    if (!IsPlainRelativePath(*folder)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "not a plain relative folder: " << *folder;
      return false;
    }
  }
  utility::LogRecord(__FILE__, __LINE__).stream() << "更新过滤标志:" << (out->filtered ? 1 : 0);
  // An empty server list is logged as an error but still returns true; the caller has to check
  // servers itself.
  if (out->servers.empty()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "获取服务器地址出错.";
  } else {
    utility::LogRecord(__FILE__, __LINE__).stream() << "成功获取自动更新服务器地址";
    for (const DownloadServer& server : out->servers) {
      utility::LogRecord(__FILE__, __LINE__).stream() << "添加下载服务器:" << server.name << ":" << server.url;
    }
  }
  return true;
}

}  // namespace update::patchmanager
