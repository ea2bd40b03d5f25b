// The staged installation shared by the task installer and PatchAgent.
#include "task_fixture.h"

#include "update/core/StagedInstall.h"
#include "common/md5_stream.h"

#include <filesystem>

namespace update_test {
namespace {

namespace fs = std::filesystem;
using update::StageResult;
using update::StagedInstall;

// Each test gets a fresh folder with an archive and a small tree. The same file is reached by two
// spellings: Linux() for the test's own reads and writes, Sys() for the paths handed to the code
// under test.
class Staging : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both members hold 5 bytes, as does the old a.txt, so a size alone can't tell the new a.txt
    // from the old one.
    ASSERT_TRUE(WriteZip(root_.Linux("one.zip"), {{"a.txt", "new a"}, {"sub\\b.txt", "new b"}}));
    WriteFile(root_.Linux("tree/a.txt"), "old a");
    WriteFile(root_.Linux("tree/keep.txt"), "keep");
  }
  std::string Sys(const std::string& relative) const { return root_.System(relative); }
  static std::string Md5(const std::string& text) { return common::Md5OfText(text); }
  TempRoot root_;
};

TEST_F(Staging, NothingIsReplacedBeforeTheCommitThenEverythingInOrder) {
  StagedInstall staged;
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, Md5("new a")), StageResult::kOk);
  // The member is found although the letter case differs from the archive's "sub\b.txt". The
  // folder tree/sub does not exist yet either, so staging has to create it.
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "SUB\\B.TXT", Sys("tree/sub/b.txt"), 5, Md5("new b")), StageResult::kOk);
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt")), "old a");
  // The staged copy waits beside its target under the target's name plus ".~qrnew"; Commit turns
  // it into the target.
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt.~qrnew")), "new a");
  EXPECT_FALSE(fs::exists(root_.Linux("tree/sub/b.txt")));
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt")), "new a");
  EXPECT_EQ(ReadFile(root_.Linux("tree/sub/b.txt")), "new b");
  EXPECT_TRUE(Temporaries(root_.path()).empty());
}

TEST_F(Staging, DiscardRemovesStagedFilesAndTheFoldersMadeForThem) {
  {
    // The inner block is the point of the test: no Discard is called, so the destructor has to
    // remove the staged file and both new folders.
    StagedInstall staged;
    ASSERT_EQ(staged.Stage(Sys("one.zip"), "sub\\b.txt", Sys("tree/new/deeper/b.txt"), 5, ""), StageResult::kOk);
    EXPECT_TRUE(fs::exists(root_.Linux("tree/new/deeper/b.txt.~qrnew")));
  }
  EXPECT_FALSE(fs::exists(root_.Linux("tree/new")));
  // a.txt and keep.txt from SetUp are what remains.
  EXPECT_EQ(TreeDigests(root_.Linux("tree")).size(), 2u);
}

TEST_F(Staging, SizeMd5AndMembersAreChecked) {
  StagedInstall staged;
  // The member has 5 bytes, so 4 and 6 test a size one too small and one too large.
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 4, ""), StageResult::kMismatch);
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 6, ""), StageResult::kMismatch);
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, Md5("other")), StageResult::kMismatch);
  // 31 correct digits and a wrong last one: the comparison has to cover the whole checksum.
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, common::Md5OfText("new a").substr(0, 31) + "X"),
            StageResult::kMismatch);
  // The archive holds "sub\b.txt", and the bare name must not match it. An absent member and an
  // absent archive give the same result.
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "b.txt", Sys("tree/b.txt"), 5, ""), StageResult::kArchiveMissing);
  EXPECT_EQ(staged.Stage(Sys("missing.zip"), "a.txt", Sys("tree/a.txt"), 5, ""), StageResult::kArchiveMissing);
  // A failed Stage leaves no entry behind, so a later Commit would have nothing of it to install.
  EXPECT_EQ(staged.size(), 0u);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt")), "old a");
}

TEST_F(Staging, ACrcFailureOfAMemberFailsIt) {
  // An entry whose bytes are changed after writing: the CRC no longer fits.
  ASSERT_TRUE(WriteZip(root_.Linux("crc.zip"), {{"a.txt", RandomBytes(4000, 3)}}));
  std::string bytes = ReadFile(root_.Linux("crc.zip"));
  // Random data hardly shrinks, so a third of the way in lies past the entry's header and before
  // the directory at the archive's end.
  bytes[bytes.size() / 3] ^= 0x01;  // inside the entry's data
  WriteFile(root_.Linux("crc.zip"), bytes);
  StagedInstall staged;
  const StageResult result = staged.Stage(Sys("crc.zip"), "a.txt", Sys("tree/a.txt"), 4000, "");
  // The changed bit may break the unpacking itself or just yield other bytes; either result is
  // accepted.
  EXPECT_TRUE(result == StageResult::kCorrupt || result == StageResult::kMismatch) << static_cast<int>(result);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
}

TEST_F(Staging, AnExistingTemporaryIsNeverWrittenThrough) {
  // A file that already bears the temporary name must keep its content. Stage refuses until the
  // sweep has removed it, and then the same call succeeds.
  WriteFile(root_.Linux("tree/a.txt.~qrnew"), "someone's");
  StagedInstall staged;
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, ""), StageResult::kTargetUnwritable);
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt.~qrnew")), "someone's");
  EXPECT_EQ(update::SweepTemporaries(Sys("tree")), 1);
  EXPECT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, ""), StageResult::kOk);
}

TEST_F(Staging, SweepingTakesOnlyTemporaryNamesOfThatFolder) {
  WriteFile(root_.Linux("tree/x.~qrnew"), "1");
  WriteFile(root_.Linux("tree/y.ZIP.~QRDL"), "2");
  WriteFile(root_.Linux("tree/sub/z.~qrnew"), "3");
  // Without the dot this is an ordinary name and not a name with the suffix, so it must survive.
  WriteFile(root_.Linux("tree/~qrnew"), "4");
  fs::create_directories(root_.Linux("tree/folder.~qrnew"));
  // The sweep must remove the link itself and leave keep.txt, to which it points.
  fs::create_symlink(root_.Linux("tree/keep.txt"), root_.Linux("tree/link.~qrnew"));
  // The three are x, y (the suffix matches in upper case too) and the link. The folder may be
  // given with or without a trailing backslash; the test above passes it without.
  EXPECT_EQ(update::SweepTemporaries(Sys("tree") + "\\"), 3);
  EXPECT_FALSE(fs::exists(root_.Linux("tree/x.~qrnew")));
  EXPECT_FALSE(fs::exists(root_.Linux("tree/y.ZIP.~QRDL")));
  // symlink_status looks at the link itself, while exists() would follow it to keep.txt.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(root_.Linux("tree/link.~qrnew"))));
  EXPECT_EQ(ReadFile(root_.Linux("tree/keep.txt")), "keep");
  EXPECT_TRUE(fs::exists(root_.Linux("tree/sub/z.~qrnew")));
  EXPECT_TRUE(fs::exists(root_.Linux("tree/~qrnew")));
  EXPECT_TRUE(fs::is_directory(root_.Linux("tree/folder.~qrnew")));
}

TEST_F(Staging, ATargetStagedTwiceKeepsTheLaterCopy) {
  StagedInstall staged;
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, ""), StageResult::kOk);
  // The first copy already occupies the temporary name, but it belongs to this object, so it is
  // replaced and not refused as a stranger's file would be.
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "sub\\b.txt", Sys("tree/a.txt"), 5, ""), StageResult::kOk);
  EXPECT_EQ(staged.size(), 1u);
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt")), "new b");
}

TEST_F(Staging, AFailedRenameStopsTheCommitThere) {
  StagedInstall staged;
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "a.txt", Sys("tree/a.txt"), 5, ""), StageResult::kOk);
  ASSERT_EQ(staged.Stage(Sys("one.zip"), "sub\\b.txt", Sys("tree/blocked"), 5, ""), StageResult::kOk);
  // Made after staging, so that Stage succeeds and the rename is what fails: a file can't replace
  // a folder that holds something.
  WriteFile(root_.Linux("tree/blocked/inside"), "a folder in the way");
  // A value Commit can't give for two entries, so the 1 below must have been written by it.
  size_t failed = 99;
  EXPECT_FALSE(staged.Commit(2, 1, &failed));
  EXPECT_EQ(failed, 1u);
  // Entries before the failed one stay installed; there is no rollback. Discard then removes the
  // copy that was not renamed.
  EXPECT_EQ(ReadFile(root_.Linux("tree/a.txt")), "new a");
  staged.Discard();
  EXPECT_TRUE(Temporaries(root_.path()).empty());
}

}  // namespace
}  // namespace update_test
