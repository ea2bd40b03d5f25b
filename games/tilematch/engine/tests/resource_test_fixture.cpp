/*
 * Gives each resource test its own folder, log and resource manager, and on the way out releases
 * the manager and the packs while the log is still open.
 */
#include "resource_test_fixture.h"

#include "resource/resource_testing.h"
#include "test_support.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"

namespace tilematch::engine::test {

void ResourceTestFixture::SetUp() {
  const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  folder_ = ::engine::test::TempFolder(suite);
  SetEngineBaseDirectory((folder_ + "\\").c_str());
  log_ = std::make_unique<EngineLogFile>(suite);
  ASSERT_TRUE(log_->opened());
  resource_testing::AllowNewManager();
  manager_ = GetResourceManager();
  ASSERT_NE(manager_, nullptr);
  // Drops the lines logged during set-up, so the first TakeLog of a test returns only what the
  // test caused.
  TakeLog();
}

void ResourceTestFixture::TearDown() {
  ReleaseResourceManager();
  DetachAllPacks();
  log_.reset();
  SetEngineBaseDirectory("");
}

void ResourceTestFixture::Write(const std::string& name, const std::string& bytes) {
  ::engine::test::WriteBytes(folder_ + "\\" + name, bytes);
}

}  // namespace tilematch::engine::test
