// The fixture of the resource manager and animation tests: a base directory
// of the test's files, the engine log read back, and a fresh manager.
#pragma once

#include "engine_log_file.h"
#include "tilematch/engine/resource/resource_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tilematch::engine::test {

class ResourceTestFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file below the base directory (name relative, '\' separated).
  void Write(const std::string& name, const std::string& bytes);
  // Log lines since the last look.
  std::vector<std::string> TakeLog() { return log_->TakeLines(); }

  std::string folder_;
  std::unique_ptr<EngineLogFile> log_;
  ResourceManager* manager_ = nullptr;
};

}  // namespace tilematch::engine::test
