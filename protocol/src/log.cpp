/*
 * Formats log lines and sends each to the hook given with the call, else to the process-wide hook,
 * else to stderr. A mutex guards the process-wide hook, which is copied out before use.
 */
#include "protocol/log.h"

#include <cstdio>
#include <mutex>

#include "common/settings.h"

namespace protocol {
namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

LogHook& GlobalHook() {
  static LogHook hook;
  return hook;
}

}  // namespace

LogHook SetLogHook(LogHook hook) {
  // A malformed settings file is reported through the same hook.
  if (hook) {
    // The lambda keeps its own copy, as hook is moved away below.
    common::SetSettingsReport([hook](const std::string& line) { hook(0, line); });
  } else {
    common::SetSettingsReport(nullptr);
  }
  std::lock_guard<std::mutex> lock(HookMutex());
  LogHook previous = std::move(GlobalHook());
  GlobalHook() = std::move(hook);
  return previous;
}

void LogLine(const LogHook& hook, int level, const std::string& line) {
  if (hook) {
    hook(level, line);
    return;
  }
  LogHook global;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    // The copy lets the hook run without the lock, so it may itself log or call SetLogHook without
    // a deadlock.
    global = GlobalHook();
  }
  if (global) {
    global(level, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

std::string FormatTextV(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it gets a copy and args stays good for the
  // real pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string text(static_cast<size_t>(n), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

void LogFormat(const LogHook& hook, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  LogLine(hook, level, text);
}

}  // namespace protocol
