#include "engine_log_lines.h"

#include <unistd.h>

#include "engine/log/engine_log.h"
#include "test_support.h"

namespace signin_test {

bool EnsureEngineLog() {
  engine::EngineLog* log = engine::GetEngineLog();
  if (log && !log->FilePath().empty()) return true;
  const std::string name = "signin-test-" + std::to_string(getpid());
  return engine::OpenEngineLog(name.c_str(), 0, FALSE) && engine::GetEngineLog();
}

std::string LoggedText() {
  engine::EngineLog* log = engine::GetEngineLog();
  if (!log) return std::string();
  log->Flush();
  return engine::test::ReadBytes(log->FilePath());
}

int CountLogged(const std::string& text, size_t from) {
  const std::string all = LoggedText();
  int count = 0;
  for (size_t at = all.find(text, from); at != std::string::npos; at = all.find(text, at + 1)) ++count;
  return count;
}

}  // namespace signin_test
