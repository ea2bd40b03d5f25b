/*
 * Checks file streams against real files: which flag combinations open, 64-bit positions, region
 * locks, wrapped handles, and moving and deleting. Streams are held in a smart pointer that calls
 * Release, so a stream ends with its scope or on reset. Contents are compared on disk, which shows
 * what an open or write did beyond its return value.
 */
#include "doudizhu/engine/file/file_stream.h"
#include "platform/kernel/file.h"
#include "test_folder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

struct StreamDeleter {
  // Streams are given up through Release, so a plain delete by the default deleter would be wrong.
  void operator()(FileStream* stream) const { stream->Release(); }
};
using StreamPtr = std::unique_ptr<FileStream, StreamDeleter>;

class FileStreams : public test::TestFolder {};

TEST_F(FileStreams, OpenFlagTable) {
  std::string path = Path("data.bin");
  // The table shows flags depending on each other. 0x1000 alone empties a file that exists, while
  // adding 0x2000 keeps "old". 0x80000 opens by itself but not together with 0x40000, which does
  // open along with 0x10000 and 0x20000. A refused open must leave the contents untouched.
  struct Case {
    DWORD flags;
    bool existing;  // the file is there before the open
    bool opens;
    const char* content_after;  // null: the file must not exist
  } cases[] = {
      {0x0003 | 0x1000, false, false, nullptr},  // access 3: refused before the file system
      {0x0000, false, false, nullptr},           // must exist without 0x1000
      {0x0001 | 0x1000, false, true, ""},        // created
      {0x0001 | 0x1000, true, true, ""},         // emptied
      {0x0001 | 0x1000 | 0x2000, true, true, "old"},
      {0x0000, true, true, "old"},
      {0x0002 | 0x0010, true, true, "old"},
      {0x0000 | 0x0020, true, true, "old"},
      {0x0000 | 0x0030, true, true, "old"},
      {0x0000 | 0x0040 | 0x0080, true, true, "old"},
      {0x0000 | 0x0050, true, false, "old"},
      {0x0000 | 0x0070, true, false, "old"},
      {0x0000 | 0x4000, true, false, "old"},
      {0x0000 | 0x40000 | 0x80000, true, false, "old"},
      {0x0000 | 0x10000 | 0x20000 | 0x40000, true, true, "old"},
      {0x0000 | 0x80000, true, true, "old"},
  };
  for (const Case& c : cases) {
    // Removed first, so that no case inherits the file of the one before.
    std::filesystem::remove(path);
    if (c.existing) WriteFile(path, "old");
    StreamPtr stream(OpenFileStream(path.c_str(), c.flags));
    EXPECT_EQ(stream != nullptr, c.opens) << std::hex << c.flags;
    // The stream is released before the file is examined, so the checks see its final state.
    stream.reset();
    EXPECT_EQ(std::filesystem::exists(path), c.content_after != nullptr) << std::hex << c.flags;
    if (c.content_after != nullptr) {
      EXPECT_EQ(ReadFile(path), c.content_after) << std::hex << c.flags;
    }
  }
  // Pads the path to exactly 260 characters: a folder of 20 gets 239 letters, as 20 + 1 + 239 =
  // 260. At that length the open is refused and no file appears.
  std::string long_path = folder_ + "/" + std::string(260 - folder_.size() - 1, 'x');
  ASSERT_EQ(long_path.size(), 260u);
  EXPECT_EQ(OpenFileStream(long_path.c_str(), 0x0001 | 0x1000), nullptr);
  EXPECT_FALSE(std::filesystem::exists(long_path));
}

TEST_F(FileStreams, SixtyFourBitPositionsAndLengths) {
  StreamPtr stream(OpenFileStream(Path("big.bin").c_str(), 0x0002 | 0x1000));
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(stream->Open(Path("other.bin").c_str(), 0x0002 | 0x1000));  // already open
  // The offset comes as a low and a high half: 1 * 2^32 + 0x10 = 0x100000010. The single byte
  // written there makes the length 0x100000011.
  EXPECT_EQ(stream->Seek(0x10, 1, 0), 0x100000010LL);
  EXPECT_EQ(stream->Tell(), 0x100000010LL);
  EXPECT_EQ(stream->Write("z", 1), 1u);
  EXPECT_EQ(stream->GetLength(), 0x100000011LL);
  EXPECT_TRUE(stream->SetLength(0, 1));
  EXPECT_EQ(stream->GetLength(), 0x100000000LL);
  EXPECT_TRUE(stream->SetLength(3, 0));
  // The halves 0xFFFFFFFE and -1 join to a 64-bit -2, so from the end of 3 bytes the position is
  // 1.
  EXPECT_EQ(stream->Seek(static_cast<DWORD>(-2), -1, 2), 1);  // -2 from the end
  EXPECT_EQ(stream->Seek(0, 0, 3), 0);                         // no such origin
  EXPECT_TRUE(stream->Flush());
  EXPECT_TRUE(stream->Close());
  // On a closed stream these calls return 0, and a second Close returns false.
  EXPECT_EQ(stream->Read(nullptr, 0), 0u);
  EXPECT_EQ(stream->GetLength(), 0);
  EXPECT_EQ(stream->Tell(), 0);
  EXPECT_FALSE(stream->Close());
}

TEST_F(FileStreams, ALockedRegionIsRefusedToASecondStream) {
  std::string path = Path("locked.bin");
  WriteFile(path, std::string(100, 'x'));
  StreamPtr first(OpenFileStream(path.c_str(), 0x0002 | 0x0040));
  StreamPtr second(OpenFileStream(path.c_str(), 0x0002 | 0x0040));
  ASSERT_TRUE(first && second);
  // Locks 20 bytes from offset 10, that is 10 to 29. The range 15 to 19 lies inside and is refused
  // until the unlock, while 50 to 59 is free at once.
  ASSERT_TRUE(first->Lock(10, 0, 20, 0));
  EXPECT_FALSE(second->Lock(15, 0, 5, 0));
  EXPECT_TRUE(second->Lock(50, 0, 10, 0));
  EXPECT_TRUE(first->Unlock(10, 0, 20, 0));
  EXPECT_TRUE(second->Lock(15, 0, 5, 0));
}

TEST_F(FileStreams, WrappedHandlesStayTheCallers) {
  std::string path = Path("wrapped.bin");
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  {
    // A wrapped handle isn't owned: the stream's end leaves it open, and the caller has to close
    // it.
    StreamPtr stream(WrapFileHandle(handle));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Write("abc", 3), 3u);
  }
  DWORD done = 0;
  EXPECT_TRUE(::WriteFile(handle, "d", 1, &done, nullptr));  // still open
  StreamPtr again(WrapFileHandle(handle));
  EXPECT_TRUE(again->Close());
  EXPECT_TRUE(::WriteFile(handle, "e", 1, &done, nullptr));  // Close forgot it only
  EXPECT_TRUE(CloseHandle(handle));
  // The stream and the direct writes share one file position, so the pieces "abc", "d" and "e"
  // follow each other.
  EXPECT_EQ(ReadFile(path), "abcde");
  EXPECT_EQ(WrapFileHandle(INVALID_HANDLE_VALUE), nullptr);
}

TEST_F(FileStreams, MoveAndDeletePassThrough) {
  WriteFile(Path("a.txt"), "a");
  EXPECT_TRUE(MoveFile(Path("a.txt").c_str(), Path("b.txt").c_str()));
  // The source has already moved away, so a second move from the same name fails.
  EXPECT_FALSE(MoveFile(Path("a.txt").c_str(), Path("c.txt").c_str()));
  EXPECT_TRUE(DeleteFile(Path("b.txt").c_str()));
  EXPECT_FALSE(std::filesystem::exists(Path("b.txt")));
}

}  // namespace
}  // namespace doudizhu::engine
