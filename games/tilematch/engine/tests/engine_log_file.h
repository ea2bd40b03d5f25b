// The engine log of a test: opened beside the test program under a name of
// the test's own (with the process id), read back, closed and removed at
// the end.
#pragma once

#include <string>
#include <vector>

namespace tilematch::engine::test {

class EngineLogFile {
 public:
  // Opens the process's engine log as `name` + the process id.
  explicit EngineLogFile(const std::string& name);
  ~EngineLogFile();
  EngineLogFile(const EngineLogFile&) = delete;
  EngineLogFile& operator=(const EngineLogFile&) = delete;

  bool opened() const { return opened_; }
  // Everything written so far.
  std::string Text() const;
  // The lines written since the last call, time stamps cut off.
  std::vector<std::string> TakeLines();

 private:
  bool opened_ = false;
  std::string path_;
  size_t seen_ = 0;
};

}  // namespace tilematch::engine::test
