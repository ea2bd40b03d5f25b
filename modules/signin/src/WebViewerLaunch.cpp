#include "signin/WebViewerLaunch.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/file/work_folders.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/error.h"

namespace signin {

namespace {

constexpr size_t kSkinValueLimit = 259;

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The compact JSON of {"SHOWWINDOW": "TRUE"/"FALSE"}, without its line feed.
std::string ContextText(bool showWindow) {
  Json::Value context(Json::objectValue);
  context["SHOWWINDOW"] = showWindow ? "TRUE" : "FALSE";
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, context);
}

}  // namespace

std::string EnvironmentText::Joined(std::string_view separator) const {
  std::string out;
  for (const std::string& entry : entries) {
    out += entry;
    out += separator;
  }
  return out;
}

EnvironmentText BuildEnvironmentText(std::string_view prefix) {
  EnvironmentText text;
  for (std::string& entry : platform::env::Entries()) {
    if (prefix.empty() || StartsWithNoCase(entry, prefix)) text.entries.push_back(std::move(entry));
  }
  return text;
}

bool AppendEnvironmentVariable(EnvironmentText& text, std::string_view name, std::string_view value) {
  if (name.empty() || name.find('=') != std::string_view::npos || HasControlCharacter(name) ||
      HasControlCharacter(value)) {
    return false;
  }
  std::string entry(name);
  entry += '=';
  entry += value;
  text.entries.push_back(std::move(entry));
  return true;
}

std::string GetEnvironmentText(std::string_view name, std::string_view fallback) {
  const std::optional<std::string> value = platform::env::Get(name);
  if (!value || value->empty()) return std::string(fallback);
  return value->substr(0, platform::SafeCutLength(*value, kEnvironmentLimit));
}

std::vector<char> EnvironmentBlock(const EnvironmentText& text) {
  std::vector<char> block;
  for (const std::string& entry : text.entries) {
    if (entry.empty()) continue;  // would end the block early
    if (block.size() + entry.size() + 1 > kEnvironmentLimit) break;
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back('\0');
  }
  if (block.empty()) block.push_back('\0');
  block.push_back('\0');
  return block;
}

EnvironmentText WebViewerEnvironment(HWND owner, const WebViewerPage& page) {
  EnvironmentText text = BuildEnvironmentText("");
  const std::string skin = GetEnvironmentText("SKIN_INDEX", "");
  const std::string context = ContextText(page.showWindow);
  const std::pair<const char*, std::string> variables[] = {
      {"ZK_ENVAR_WEBVIEWER_OWNER_HWND", std::to_string(static_cast<int32_t>(owner))},
      {"ZK_ENVAR_WEBVIEWER_OWNER_SSID", std::to_string(kWebViewerOwnerId)},
      {"ZK_ENVAR_WEBVIEWER_APPNAME", page.title},
      {"ZK_ENVAR_WEBVIEWER_TITLE", page.title},
      {"ZK_ENVAR_WEBVIEWER_URL", page.url},
      {"ZK_ENVAR_WEBVIEWER_WINDOW_CX", std::to_string(page.width)},
      {"ZK_ENVAR_WEBVIEWER_WINDOW_CY", std::to_string(page.height)},
      {"ZK_ENVAR_WEBVIEWER_WINDOW_TOP", "TRUE"},
      {"ZK_ENVAR_WEBVIEWER_SCROLL_NO", page.noScroll ? "TRUE" : "FALSE"},
      {"ZK_ENVAR_WEBVIEWER_SKIN", skin.substr(0, platform::SafeCutLength(skin, kSkinValueLimit))},
      {"ZK_ENVAR_WEBVIEWER_SETTING", "JSON"},
      {"ZK_ENVAR_WEBVIEWER_CONTEXT", context},
  };
  for (const auto& [name, value] : variables) {
    if (!AppendEnvironmentVariable(text, name, value)) {
      engine::WriteLog(0, "WebViewer: %s refused (control character)", name);
    }
  }
  // The compact writer's text ends with a line feed; it stays part of the
  // value (the viewer's contract), it cannot end the entry.
  if (!text.entries.empty() && text.entries.back().rfind("ZK_ENVAR_WEBVIEWER_CONTEXT=", 0) == 0) {
    text.entries.back() += '\n';
  }
  return text;
}

bool WebViewerProcess::Running() const {
  return handle && WaitForSingleObject(handle.get(), 0) == WAIT_TIMEOUT;
}

std::string WebViewerProgramPath() {
  char path[MAX_PATH] = {};
  if (!engine::GetWorkDirPath("WebViewer.exe", path, sizeof path)) return {};
  const std::string linux_path = platform::ToLinuxPath(path, platform::PathKind::Program);
  if (!std::filesystem::path(linux_path).is_absolute() || std::string_view(path).find('"') != std::string_view::npos) {
    engine::WriteLog(0, "WebViewer: the work folder is not an absolute path");
    return {};
  }
  return path;
}

bool StartWebViewer(HWND owner, const WebViewerPage& page, WebViewerProcess* started) {
  const std::string program = WebViewerProgramPath();
  if (program.empty()) return false;
  std::vector<char> block = EnvironmentBlock(WebViewerEnvironment(owner, page));
  // The program alone, as one quoted word: the child's argv is its path.
  std::string command = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr, &startup,
                      &info)) {
    engine::WriteLog(0, "WebViewer: %s did not start (%u)", program.c_str(), static_cast<unsigned>(GetLastError()));
    return false;
  }
  platform::OwnedProcess process(info);
  if (started) {
    started->handle = std::move(process.process);
    started->pid = info.dwProcessId;
  }
  return true;
}

}  // namespace signin
