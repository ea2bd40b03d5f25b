/*
 * Checks the engine's small base and file helpers against values worked out by hand. The plain
 * tests call free functions or a local buffer, while those on the Files fixture create real files
 * in a temporary folder and read them back. Several helpers keep state between calls: the random
 * seed, the base directory and the running file enumeration, so a test sets what it needs first
 * and the order of its calls matters. The range lock is tried from a forked child, which reports
 * through its exit code.
 */
#include "engine/base/engine_globals.h"
#include "engine/base/memory_buffer.h"
#include "engine/base/utility.h"
#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(RandomRange, ReachesBothEnds) {
  bool low = false, high = false;
  // Each seed serves a single draw, and the loop ends once both ends were hit, at the latest after
  // 262144 seeds.
  for (uint32_t seed = 0; seed < 65536 * 4 && !(low && high); ++seed) {
    SeedRandomRange(seed * 7919u);
    float v = RandomRange(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // An exact comparison on purpose: a value merely close to the bound does not count as reaching
    // it.
    low |= v == 0.0f;
    high |= v == 1.0f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
  // A range of 65535 gives back the raw draw, which shows that the draw is divided by 65535.
  // Division by 65536 would give about 40.9994 and fail.
  SeedRandomRange(1);
  // seed 1 * 214013 + 2531011 = 2745024; >> 16 = 41
  EXPECT_FLOAT_EQ(RandomRange(0.0f, 65535.0f), 41.0f);
}

TEST(Rects, IntersectAndUnion) {
  struct Case {
    RECT a, b;
    BOOL intersects;
    RECT overlap, bounds;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges
      {{0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
      {{0, 0, 10, 10}, {5, 5, 5, 20}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},    // empty b
      {{-5, -5, 0, 0}, {-10, -10, -4, -4}, TRUE, {-5, -5, -4, -4}, {-10, -10, 0, 0}},
  };
  for (const auto& c : cases) {
    // Filled with ones so that a result the function failed to write is noticed; without an
    // overlap the output must become zero.
    RECT out{1, 1, 1, 1};
    EXPECT_EQ(RectIntersect(&out, &c.a, &c.b), c.intersects);
    EXPECT_EQ(out.left, c.overlap.left);
    EXPECT_EQ(out.right, c.overlap.right);
    EXPECT_EQ(out.bottom, c.overlap.bottom);
    // An empty rectangle adds nothing to the union: {5, 5, 5, 20} has no width, so the bottom
    // stays 10 and does not become 20.
    EXPECT_TRUE(RectUnion(&out, &c.a, &c.b));
    EXPECT_EQ(out.left, c.bounds.left);
    EXPECT_EQ(out.top, c.bounds.top);
    EXPECT_EQ(out.right, c.bounds.right);
    EXPECT_EQ(out.bottom, c.bounds.bottom);
  }
  // Empty by width alone, 3 to 3, although it is 6 high. With null as the other side nothing is
  // left to unite, and the output is zeroed.
  RECT empty{3, 3, 3, 9}, out{1, 1, 1, 1};
  EXPECT_FALSE(RectUnion(&out, &empty, nullptr));
  EXPECT_EQ(out.right, 0);
  EXPECT_FALSE(RectIntersect(&out, nullptr, &empty));
  EXPECT_TRUE(RectIsEmpty(nullptr));
  RECT sized = RectFromSize(2, 3, 4, 5);
  EXPECT_EQ(sized.right, 6);
  EXPECT_EQ(sized.bottom, 8);
}

TEST(WindowMessageName, Rows) {
  struct Case {
    UINT message;
    const char* name;
  } cases[] = {{0x0000, "WM_NULL"},     {0x000F, "WM_PAINT"},        {0x004A, "WM_COPYDATA"},
               {0x0318, "WM_PRINTCLIENT"}, {0x0380, "WM_PENWINFIRST"}, {0x8000, "WM_APP"},
               {0x020A, nullptr},       {0x0400, nullptr},           {0x0004, nullptr}};
  // 0x020A is WM_MOUSEWHEEL, so a null name does not mean that the number is no message. Callers
  // have to handle null even for standard ones.
  for (const auto& c : cases) {
    if (c.name) {
      EXPECT_STREQ(WindowMessageName(c.message), c.name);
    }
    else EXPECT_EQ(WindowMessageName(c.message), nullptr) << c.message;
  }
}

TEST(InputMethod, NoLibraryOnThisSystem) {
  // With no library loaded, placing the composition window fails, yet freeing still reports
  // success.
  EXPECT_FALSE(LoadImeModule());
  EXPECT_FALSE(SetImeCompositionWindow(0, 1, 2, nullptr));
  EXPECT_TRUE(FreeImeModule());
}

TEST(MemoryBuffer, GrowthSteps) {
  // A growth adds the shortfall rounded down to a multiple of 1024, plus another 1024. A shortfall
  // of 1952 therefore adds 2048.
  MemoryBuffer buffer;
  uint8_t* at = buffer.Grow(0);  // 0 means 1024; shortfall 1024: 0 + 1024 + 1024
  EXPECT_EQ(buffer.capacity(), 2048u);
  EXPECT_EQ(at, buffer.data());
  EXPECT_EQ(buffer.Grow(2048), buffer.data());  // fits
  EXPECT_EQ(buffer.capacity(), 2048u);
  // Leaves 1048 of the 2048 bytes free, so the 3000 asked for next are 1952 short.
  buffer.SetUsed(1000);
  uint8_t* behind = buffer.Grow(3000);  // shortfall 1952: 2048 + 1024 + 1024
  // Grow returns the first byte behind the used ones. The base is read again here because growing
  // may move the buffer.
  EXPECT_EQ(behind, buffer.data() + 1000);
  EXPECT_EQ(buffer.capacity(), 4096u);
  EXPECT_EQ(buffer.requested(), 3000u);
  EXPECT_EQ(buffer.data()[4095], 0);
  EXPECT_THROW(buffer.SetUsed(5000), utilx::memory::memory_exception);
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineGlobals::Initialize(0);
    folder_ = test::TempFolder("files");
  }
  std::string folder_;
};

TEST_F(Files, OpenModes) {
  std::string path = folder_ + "\\File.bin";
  // The rows run in order on one path: the first needs the file to be missing, the second creates
  // it, and the later ones that open rely on it.
  struct Case {
    DWORD flags;
    bool opens;
  } cases[] = {
      {kFileRead, false},                                  // missing
      {kFileWrite | kFileCreate, true},                    // created
      {kFileRead, true},
      {kFileReadWrite | kFileShareDenyNone, true},
      {kFileRead | kFileText, false},                      // text mode refused
      {0x0003, false},                                     // access 3 refused
      {kFileRead | 0x0050, false},                         // share above 0x40 refused
      {kFileRead | kFileRandomAccess | kFileSequentialScan, false},
      {kFileRead | kFileSequentialScan | kFileNoBuffering | kFileWriteThrough | kFileNoInherit, true},
  };
  for (const auto& c : cases) {
    Win32File file;
    EXPECT_EQ(file.Open(path.c_str(), c.flags) != 0, c.opens) << std::hex << c.flags;
  }
  // The name alone is MAX_PATH characters long, so with the folder the path is over the limit and
  // even creating fails.
  std::string long_path = folder_ + "\\" + std::string(MAX_PATH, 'x');
  Win32File file;
  EXPECT_FALSE(file.Open(long_path.c_str(), kFileWrite | kFileCreate));
}

TEST_F(Files, StreamOperations) {
  std::string path = folder_ + "\\Stream.bin";
  FileStream* file = OpenFileStream(path.c_str(), kFileReadWrite | kFileCreate);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->Open(path.c_str(), kFileRead));  // already open
  EXPECT_EQ(file->Write("hello world", 11), 11u);
  EXPECT_EQ(file->GetPosition(), 11);
  // Origin 2 is the end: 11 - 5 = 6, where "world" begins.
  EXPECT_EQ(file->Seek(-5, 2), 6);
  // Zeroed and larger than the five bytes read, so the text ends in a terminator for the string
  // comparison.
  char buffer[8] = {};
  EXPECT_EQ(file->Read(buffer, 5), 5u);
  EXPECT_STREQ(buffer, "world");
  EXPECT_EQ(file->Seek(0, 3), 0);
  // Cuts the file to "hello", which the last read of the file confirms.
  EXPECT_TRUE(file->SetLength(5));
  EXPECT_EQ(file->GetLength(), 5);
  EXPECT_EQ(file->Read(nullptr, 5), 0u);
  EXPECT_TRUE(file->Flush());
  EXPECT_STREQ(file->GetFileName(), "");
  EXPECT_TRUE(file->Close());
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(file->Read(buffer, 5), 0u);
  EXPECT_EQ(file->GetLength(), 0);
  // Close leaves the object alive, as the calls after it show; Release gives it up, and the
  // pointer is not used again.
  file->Release();
  EXPECT_EQ(test::ReadBytes(path), "hello");
  // Opening is case-insensitive through the layer.
  FileStream* again = OpenFileStream((folder_ + "\\STREAM.BIN").c_str(), kFileRead);
  ASSERT_NE(again, nullptr);
  again->Release();
  EXPECT_EQ(OpenFileStream((folder_ + "\\missing").c_str(), kFileRead), nullptr);
}

TEST_F(Files, ALockedRangeCannotBeLockedByASecondProcess) {
  std::string path = folder_ + "\\Locked.bin";
  test::WriteBytes(path, std::string(100, 'x'));
  Win32File file;
  ASSERT_TRUE(file.Open(path.c_str(), kFileReadWrite | kFileShareDenyNone));
  ASSERT_TRUE(file.LockRange(10, 20));
  // Exit code 0 means locked, 1 refused, 2 not opened, and -1 stands for a child that did not exit
  // normally. The child leaves by _exit so that it does not run the exit handlers copied from the
  // test process.
  auto try_in_child = [&](int64_t offset, int64_t count) {
    pid_t child = fork();
    if (child == 0) {
      Win32File other;
      bool opened = other.Open(path.c_str(), kFileReadWrite | kFileShareDenyNone);
      _exit(!opened ? 2 : other.LockRange(offset, count) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The lock covers bytes 10 to 29, so 15 to 19 lie inside it and 50 to 59 do not.
  EXPECT_EQ(try_in_child(15, 5), 1);   // overlaps: refused
  EXPECT_EQ(try_in_child(50, 10), 0);  // elsewhere: free
  ASSERT_TRUE(file.UnlockRange(10, 20));
  EXPECT_EQ(try_in_child(15, 5), 0);
}

TEST_F(Files, EnumerateFilesSkipsDirectories) {
  ASSERT_TRUE(SetBaseDirectory(folder_.c_str()));
  test::WriteBytes(folder_ + "\\Shot001.png", "");
  test::WriteBytes(folder_ + "\\shot002.PNG", "");
  test::WriteBytes(folder_ + "\\other.txt", "");
  // A directory whose name fits the pattern, so only its kind can keep it out of the result.
  ASSERT_EQ(system(("mkdir '" + test::LinuxForm(folder_) + "/Shot003.png'").c_str()), 0);
  std::set<std::string> names;
  // A pattern starts an enumeration and null continues it. The set makes the check independent of
  // the order in which names arrive.
  for (const char* name = EnumerateFiles("Shot???.png"); name != nullptr; name = EnumerateFiles(nullptr))
    names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"Shot001.png", "shot002.PNG"}));
  EXPECT_EQ(EnumerateFiles(nullptr), nullptr);
  EXPECT_EQ(EnumerateFiles("nothing*.bin"), nullptr);
  SetBaseDirectory(nullptr);
}

}  // namespace
}  // namespace engine
