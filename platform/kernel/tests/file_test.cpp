/*
 * Runs Win32-style file, folder, path, time and mapping calls against real files on the host file
 * system. Each test works in a scratch folder of its own, which the fixture makes before it and
 * deletes after it, so tests share no files. The calls receive backslash paths built by Sys, while
 * Make, Slurp and std::filesystem reach the same files by host path, so contents are prepared and
 * verified without the calls being tested. Many names are spelled in a different case on purpose,
 * because lookups have to ignore case although the host does not. GetLastError is read directly
 * after the call it belongs to, since a later call may replace it.
 */
#include "platform/kernel/file.h"

#include "platform/kernel/error.h"
#include "platform/kernel/path.h"
#include "platform/kernel/pipe.h"
#include "platform/kernel/sync.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A u8 literal is made of char8_t in C++20 and does not convert to std::string; the cast keeps its
// UTF-8 bytes unchanged.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    root_ = fs::temp_directory_path() / ("file_test_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died earlier may have left a folder under the same process id; its files would
    // show up in listings such as "*.*".
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    // Deleting an entry needs write access to the folder that holds it, so permissions are put
    // back before remove_all. The root comes first because the walk below has to list it.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    for (auto& e : fs::recursive_directory_iterator(root_)) {
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove_all(root_);
  }
  // System path of a name under the root.
  std::string Sys(const std::string& rel = "") const {
    // Only the root is converted; rel is appended as it stands and must already use backslashes.
    // An empty rel gives the root without a trailing backslash.
    std::string base = platform::ToSystemPath(root_.string());
    return rel.empty() ? base : base + "\\" + rel;
  }
  void Make(const std::string& rel_utf8, const std::string& contents = "x") {
    // Takes forward slashes, unlike Sys: on the host a backslash would be an ordinary character of
    // the name.
    fs::path p = root_ / rel_utf8;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a test opens the file.
    std::ofstream(p, std::ios::binary) << contents;
  }
  // Binary mode keeps CR and LF visible to the caller. A file that cannot be opened also gives "",
  // so an expected "" does not prove that the file exists.
  std::string Slurp(const std::string& rel_utf8) const {
    std::ifstream in(root_ / rel_utf8, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path root_;
};

TEST_F(FileTest, CreateDispositions) {
  // One row per disposition and prior state. The error is compared on success too: CREATE_ALWAYS
  // and OPEN_ALWAYS succeed with ERROR_ALREADY_EXISTS when the file was there, and a row expecting
  // ERROR_SUCCESS after a failing row shows that success resets the last error.
  struct Case {
    DWORD disposition;
    bool exists;
    bool ok;
    DWORD error;
    std::string after;  // contents after opening
  };
  const std::vector<Case> cases = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name per row, f0.txt to f9.txt, keeps one row's file from counting as existing in
    // the next.
    std::string name = "f" + std::to_string(n++) + ".txt";
    if (c.exists) Make(name, "old");
    HANDLE h = CreateFileA(Sys(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, c.disposition,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, 0);
    // Saved at once, before the checks and CloseHandle can change it.
    DWORD error = GetLastError();
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok) << name;
    EXPECT_EQ(error, c.error) << name;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    // Skips the rows where the file neither existed nor was created. A refused CREATE_NEW is still
    // checked, to show that "old" was left untouched.
    if (c.ok || c.exists) {
      EXPECT_EQ(Slurp(name), c.after) << name;
    }
  }
  // A missing folder is "path not found"; a folder cannot be opened as a file.
  EXPECT_EQ(CreateFileA(Sys("no\\such.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(CreateFileA(Sys().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// The steps build on one file and one handle, so their order matters: each seek, read or write
// starts from the contents and position left by the one before.
TEST_F(FileTest, ReadWriteSeekAndLength) {
  HANDLE h = CreateFileA(Sys("Data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  // Position 6 is just past "hello ", so a request for 16 bytes returns the remaining 5.
  EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(h, buffer, sizeof(buffer), &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(h, buffer, sizeof(buffer), &done, nullptr));  // end of file: TRUE, 0 bytes
  EXPECT_EQ(done, 0u);

  // An OVERLAPPED names the offset and the call completes at once.
  OVERLAPPED o = {};
  // Counting from 0, offset 2 of "hello world" starts "llo". The offset comes from the structure,
  // not from the file pointer, which stands at the end here.
  o.u.s.Offset = 2;
  ASSERT_TRUE(ReadFile(h, buffer, 3, &done, &o));
  EXPECT_EQ(std::string(buffer, 3), "llo");
  EXPECT_EQ(o.InternalHigh, 3u);
  // Manual-reset and initially unsignaled: the wait with timeout 0 can succeed only if the write
  // signaled it, and the wait does not clear it again for GetOverlappedResult.
  o.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(WriteFile(h, "HE", 2, &done, &o));  // at offset 2
  EXPECT_EQ(WaitForSingleObject(o.hEvent, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(GetOverlappedResult(h, &o, &done, FALSE));
  EXPECT_EQ(done, 2u);
  CloseHandle(o.hEvent);

  // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so the last error is
  // what identifies the failure.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  // SetEndOfFile cuts at the current position, so the seek to 5 decides the new length.
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 5u);

  // Past 4 GiB (sparse): 64-bit seek and length.
  LARGE_INTEGER far, pos, size;
  // One byte written at 4 GiB + 10 makes the length 4 GiB + 11, which the 32-bit calls below
  // return as high part 1 and low part 11.
  far.QuadPart = 0x100000000ll + 10;
  ASSERT_TRUE(SetFilePointerEx(h, far, &pos, FILE_BEGIN));
  EXPECT_EQ(pos.QuadPart, far.QuadPart);
  ASSERT_TRUE(WriteFile(h, "!", 1, &done, nullptr));
  ASSERT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, far.QuadPart + 1);
  DWORD high = 0;
  EXPECT_EQ(GetFileSize(h, &high), 11u);
  EXPECT_EQ(high, 1u);
  // With this pointer the distance is 64 bits wide. The variable is both input and output: it goes
  // in as 0 and comes back as the high half of the new position.
  LONG dist_high = 0;
  EXPECT_EQ(SetFilePointer(h, 0, &dist_high, FILE_END), 11u);
  EXPECT_EQ(dist_high, 1);
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(ReadFile(h, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// Writes alternate between two handles. If each handle kept a position of its own, the first write
// through b would start at 0 and overwrite "one\n".
TEST_F(FileTest, AppendOnlyWritesLandAtTheEnd) {
  HANDLE a = CreateFileA(Sys("log.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, 0, 0);
  // Has to find the file opened above despite the other case; creating a second file would leave
  // "two\n" out of log.txt.
  HANDLE b = CreateFileA(Sys("LOG.TXT").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, 0, 0);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  ASSERT_NE(b, INVALID_HANDLE_VALUE);
  DWORD done;
  ASSERT_TRUE(WriteFile(a, "one\n", 4, &done, nullptr));
  ASSERT_TRUE(WriteFile(b, "two\n", 4, &done, nullptr));
  ASSERT_TRUE(WriteFile(a, "three\n", 6, &done, nullptr));
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_EQ(Slurp("log.txt"), "one\ntwo\nthree\n");
}

TEST_F(FileTest, LocksExcludeOtherHandles) {
  Make("lock.dat", "0123456789");
  // Both handles belong to this process, so the conflict below appears only if locks are held per
  // handle and not per process.
  HANDLE a = CreateFileA(Sys("lock.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 3, nullptr, OPEN_EXISTING, 0, 0);
  HANDLE b = CreateFileA(Sys("lock.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 3, nullptr, OPEN_EXISTING, 0, 0);
  // The arguments are offset low, offset high, length low, length high: this locks bytes 2 to 5.
  // Byte 4 is therefore refused to b, while 6 and 7 lie just past the end.
  ASSERT_TRUE(LockFile(a, 2, 0, 4, 0));
  EXPECT_FALSE(LockFile(b, 4, 0, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  EXPECT_TRUE(LockFile(b, 6, 0, 2, 0));  // next to it: free
  // Bytes 2 to 4 are only part of the lock. An unlock must name the same range that was locked,
  // and the failed attempt leaves the lock in place for the next call.
  EXPECT_FALSE(UnlockFile(a, 2, 0, 3, 0));  // not the locked range
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_TRUE(UnlockFile(a, 2, 0, 4, 0));
  EXPECT_TRUE(LockFile(b, 4, 0, 1, 0));
  CloseHandle(b);  // closing releases its locks
  // Covers the whole file, so it succeeds only if b's locks on byte 4 and on bytes 6 and 7 are
  // both gone.
  EXPECT_TRUE(LockFile(a, 0, 0, 10, 0));
  CloseHandle(a);
}

TEST_F(FileTest, FindMatchesPatternsRegardlessOfCase) {
  for (const char* name : {"Shot001.bmp", "shot002.BMP", "Shot1.bmp", "Shot0001.bmp", "readme", "a.b.c"}) Make(name);
  Make(U8(u8"游戏.bmp"));
  fs::create_directories(root_ / "ShotDir");
  struct Case {
    std::string pattern;
    // Compared as an ordered list: "." and ".." come first, then names sorted without regard to
    // case, which puts "shot002.BMP" between "Shot001.bmp" and "Shot1.bmp".
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"Shot???.bmp", {"Shot001.bmp", "shot002.BMP"}},
      {"SHOT*.BMP", {"Shot0001.bmp", "Shot001.bmp", "shot002.BMP", "Shot1.bmp"}},
      {"shot*", {"Shot0001.bmp", "Shot001.bmp", "shot002.BMP", "Shot1.bmp", "ShotDir"}},
      {"??.bmp", {"游戏.bmp"}},
      {"*.*", {".", "..", "a.b.c", "readme", "Shot0001.bmp", "Shot001.bmp", "shot002.BMP", "Shot1.bmp", "ShotDir",
               "游戏.bmp"}},
      {"README", {"readme"}},
      {"Shot1.bmp", {"Shot1.bmp"}},
      {"游戏.bmp", {"游戏.bmp"}},
      {"游戏.BMP", {"游戏.bmp"}},
      {"*.c", {"a.b.c"}},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(Sys(c.pattern).c_str(), &data);
    std::vector<std::string> found;
    if (h != INVALID_HANDLE_VALUE) {
      // FindFirstFileA has already filled data with the first match, so it is stored before
      // FindNextFileA overwrites it.
      do found.push_back(data.cFileName);
      while (FindNextFileA(h, &data));
      EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
      EXPECT_TRUE(FindClose(h));
    }
    std::vector<std::string> expected = c.names;
    EXPECT_EQ(found, expected) << c.pattern;
  }
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(Sys("shotdir").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  h = FindFirstFileA(Sys("Shot1.bmp").c_str(), &data);
  // Make writes the single byte "x" by default.
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  // No match in an existing folder and a missing folder are told apart by the error code.
  EXPECT_EQ(FindFirstFileA(Sys("*.none").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileA(Sys("missing\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, AttributesAndReadOnly) {
  Make("ro.txt");
  fs::create_directories(root_ / "Folder");
  EXPECT_EQ(GetFileAttributesA(Sys("RO.TXT").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA(Sys("folder").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(Sys("nothing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA(Sys("nothing\\x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  ASSERT_TRUE(SetFileAttributesA(Sys("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(Sys("ro.txt").c_str()), FILE_ATTRIBUTE_READONLY);
  // The host lets root write in spite of permission bits, so this open is only expected to fail
  // for other users.
  if (geteuid() != 0) {
    EXPECT_EQ(CreateFileA(Sys("ro.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0),
              INVALID_HANDLE_VALUE);
  }
  // On the host, unlinking depends on the folder's permissions and not on the file's, so the
  // refusal has to come from looking at the attribute itself.
  EXPECT_FALSE(DeleteFileA(Sys("ro.txt").c_str()));  // Win32 keeps read-only files
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(SetFileAttributesA(Sys("ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA(Sys("ro.txt").c_str()));
  EXPECT_FALSE(PathFileExistsA(Sys("ro.txt").c_str()));
  EXPECT_TRUE(PathFileExistsA(Sys("FOLDER").c_str()));
  EXPECT_FALSE(DeleteFileA(Sys("Folder").c_str()));
  EXPECT_FALSE(DeleteFileA(Sys("gone").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// A symbolic link is reported with FILE_ATTRIBUTE_REPARSE_POINT beside what
// its target is, by the listing and by GetFileAttributesA; deleting it
// leaves the target.
TEST_F(FileTest, LinksAreReparsePoints) {
  fs::create_directories(root_ / "outside");
  Make("outside/kept.txt");
  Make("plain.txt");
  fs::create_directory_symlink(root_ / "outside", root_ / "tofolder");
  fs::create_symlink(root_ / "plain.txt", root_ / "tofile");
  struct Case {
    const char* name;
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so the link to a plain file carries just the
    // reparse flag.
    DWORD attributes;
  };
  const Case cases[] = {
      {"tofolder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
      {"tofile", FILE_ATTRIBUTE_REPARSE_POINT},
      {"outside", FILE_ATTRIBUTE_DIRECTORY},
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetFileAttributesA(Sys(c.name).c_str()), c.attributes);
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(Sys("*").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // No row expects 0, so a name absent from the listing fails the comparison below.
    DWORD listed = 0;
    do
      if (std::string(data.cFileName) == c.name) listed = data.dwFileAttributes;
    while (FindNextFileA(h, &data));
    FindClose(h);
    EXPECT_EQ(listed, c.attributes);
  }
  // DeleteFileA refuses a real folder, but a link to one is removed like a file.
  EXPECT_TRUE(DeleteFileA(Sys("tofolder").c_str()));
  // symlink_status looks at the link itself instead of following it to the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "tofolder")));
  EXPECT_TRUE(fs::exists(root_ / "outside" / "kept.txt"));
}

TEST_F(FileTest, FoldersAndTrees) {
  ASSERT_TRUE(CreateDirectoryA(Sys("Update").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(Sys("update").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // CreateDirectoryA makes one level only, and "a" does not exist.
  EXPECT_FALSE(CreateDirectoryA(Sys("a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // Existing parts are matched regardless of case; the new tail keeps its spelling.
  ASSERT_TRUE(platform::CreateDirectoryTree(Sys("UPDATE\\Lobby\\Sinks\\").c_str()));
  // The host path is case-sensitive, so this shows that the tree grew inside "Update" and not in a
  // new "UPDATE".
  EXPECT_TRUE(fs::is_directory(root_ / "Update/Lobby/Sinks"));
  EXPECT_TRUE(platform::CreateDirectoryTree(Sys("update\\lobby")));  // existing: no error
  Make("Update/file");
  // A file in the middle of the path cannot be passed through or replaced by a folder.
  EXPECT_FALSE(platform::CreateDirectoryTree(Sys("Update\\file\\sub")));
  EXPECT_FALSE(RemoveDirectoryA(Sys("Update").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // Only the last component is removed; "Lobby" stays, now empty.
  EXPECT_TRUE(RemoveDirectoryA(Sys("update\\LOBBY\\sinks").c_str()));
  EXPECT_FALSE(RemoveDirectoryA(Sys("Update\\file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

TEST_F(FileTest, MoveAndCopy) {
  Make("a.txt", "AAA");
  Make("b.txt", "BBB");
  // "B.TXT" has to be recognized as the existing "b.txt"; a case-sensitive check would let the
  // move through.
  EXPECT_FALSE(MoveFileA(Sys("a.txt").c_str(), Sys("B.TXT").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(MoveFileA(Sys("a.txt").c_str(), Sys("c.txt").c_str()));
  EXPECT_EQ(Slurp("c.txt"), "AAA");
  // Ignoring case, the target is the source itself, so the refusal for existing targets must not
  // apply here.
  ASSERT_TRUE(MoveFileA(Sys("c.txt").c_str(), Sys("C.txt").c_str()));  // a change of case only
  EXPECT_TRUE(fs::exists(root_ / "C.txt"));
  EXPECT_FALSE(fs::exists(root_ / "c.txt"));
  EXPECT_TRUE(MoveFileExA(Sys("C.txt").c_str(), Sys("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Slurp("b.txt"), "AAA");

  Make("src.bin", "new contents");
  // Two days of age make a copy that merely got the current time differ from its source in the
  // comparison below.
  fs::last_write_time(root_ / "src.bin", fs::file_time_type::clock::now() - std::chrono::hours(48));
  // TRUE means fail if the target exists, and the target must keep its contents.
  EXPECT_FALSE(CopyFileA(Sys("src.bin").c_str(), Sys("b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Slurp("b.txt"), "AAA");
  ASSERT_TRUE(CopyFileA(Sys("src.bin").c_str(), Sys("b.txt").c_str(), FALSE));
  EXPECT_EQ(Slurp("b.txt"), "new contents");
  EXPECT_EQ(fs::last_write_time(root_ / "b.txt"), fs::last_write_time(root_ / "src.bin"));
  ASSERT_TRUE(CopyFileA(Sys("src.bin").c_str(), Sys("fresh.bin").c_str(), TRUE));
  EXPECT_FALSE(CopyFileA(Sys("none").c_str(), Sys("x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // No temporary files are left behind.
  int count = 0;
  // The comparison adds 0 or 1, counting names that begin with a dot. The iterator itself leaves
  // out "." and "..".
  for (auto& e : fs::directory_iterator(root_)) count += e.path().filename().string()[0] == '.';
  EXPECT_EQ(count, 0);
}

TEST_F(FileTest, CurrentAndFullPaths) {
  // The current directory belongs to the whole process. It is put back further down, before
  // TearDown deletes the folder it points to, so that later tests do not start in a removed one.
  char saved[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
  fs::create_directories(root_ / "Work");
  ASSERT_TRUE(SetCurrentDirectoryA(Sys("work").c_str()));
  char buffer[MAX_PATH];
  DWORD len = GetCurrentDirectoryA(MAX_PATH, buffer);
  // Set as "work" but reported with the spelling on disk.
  EXPECT_EQ(std::string(buffer, len), Sys("Work"));
  // The length returned on success leaves out the terminating null, while the size needed includes
  // it, hence len + 1.
  EXPECT_EQ(GetCurrentDirectoryA(3, buffer), len + 1);  // too small: the size needed

  struct Case {
    std::string in;
    std::string out;
  };
  // Resolution works on the text alone; the named files do not exist. From Work, "..\\a\\.\\b.ini"
  // climbs to the root, enters a and drops the dot. The drive letter goes, doubled slashes merge,
  // a trailing one stays, and ".." stops at the top.
  const std::vector<Case> cases = {
      {"x.zip", Sys("Work\\x.zip")},
      {"..\\a\\.\\b.ini", Sys("a\\b.ini")},
      {"C:\\Games\\Bin\\..\\data\\x.ini", "\\Games\\data\\x.ini"},
      {"/usr//lib/", "\\usr\\lib\\"},
      {"\\..\\..", "\\"},
  };
  for (const Case& c : cases) {
    LPSTR file_part = nullptr;
    len = GetFullPathNameA(c.in.c_str(), MAX_PATH, buffer, &file_part);
    EXPECT_EQ(std::string(buffer, len), c.out) << c.in;
  }
  LPSTR file_part = nullptr;
  GetFullPathNameA("dir\\name.txt", MAX_PATH, buffer, &file_part);
  // file_part points into buffer, at the last component, and is valid only as long as buffer is
  // unchanged.
  ASSERT_NE(file_part, nullptr);
  EXPECT_STREQ(file_part, "name.txt");
  EXPECT_FALSE(SetCurrentDirectoryA(Sys("nowhere").c_str()));
  ASSERT_TRUE(SetCurrentDirectoryA(saved));

  len = GetTempPathA(MAX_PATH, buffer);
  ASSERT_GT(len, 0u);
  EXPECT_EQ(buffer[0], '\\');
  // The trailing backslash lets callers append a file name directly.
  EXPECT_EQ(buffer[len - 1], '\\');
}

TEST_F(FileTest, TimesFromDosTime) {
  // 2021-07-15 13:45:30 as a DOS date and time
  WORD dos_date = static_cast<WORD>(((2021 - 1980) << 9) | (7 << 5) | 15);
  // Hours sit above bit 11, minutes above bit 5 and seconds are halved into the low five bits: 30
  // is stored as 15. An odd second could not survive the round trip below.
  WORD dos_time = static_cast<WORD>((13 << 11) | (45 << 5) | (30 / 2));
  FILETIME local, utc;
  ASSERT_TRUE(DosDateTimeToFileTime(dos_date, dos_time, &local));
  SYSTEMTIME st;
  // No time zone is applied here, so the fields come back exactly as packed.
  ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
  EXPECT_EQ(st.wYear, 2021);
  EXPECT_EQ(st.wMonth, 7);
  EXPECT_EQ(st.wDay, 15);
  EXPECT_EQ(st.wHour, 13);
  EXPECT_EQ(st.wMinute, 45);
  EXPECT_EQ(st.wSecond, 30);
  WORD back_date, back_time;
  ASSERT_TRUE(FileTimeToDosDateTime(&local, &back_date, &back_time));
  EXPECT_EQ(back_date, dos_date);
  EXPECT_EQ(back_time, dos_time);
  EXPECT_FALSE(DosDateTimeToFileTime(static_cast<WORD>((41 << 9) | (2 << 5) | 30), 0, &local));  // 30 February

  // Filled again because the rejected date above was given the same output variable.
  ASSERT_TRUE(DosDateTimeToFileTime(dos_date, dos_time, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  FILETIME round;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &round));
  EXPECT_EQ(CompareFileTime(&round, &local), 0);

  Make("stamp.txt");
  HANDLE h = CreateFileA(Sys("stamp.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
  // The null creation time is left alone; last access and last write both receive utc.
  ASSERT_TRUE(SetFileTime(h, nullptr, &utc, &utc));
  FILETIME got;
  ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &got));
  EXPECT_EQ(CompareFileTime(&got, &utc), 0);
  CloseHandle(h);
  struct stat sb;
  ASSERT_EQ(stat((root_ / "stamp.txt").c_str(), &sb), 0);
  tm parts;
  // localtime_r adds the zone offset again, so 13:45 comes out only if the conversion to UTC used
  // the same offset for that date.
  localtime_r(&sb.st_mtime, &parts);
  EXPECT_EQ(parts.tm_hour, 13);
  EXPECT_EQ(parts.tm_min, 45);
  EXPECT_EQ(sb.st_atime, sb.st_mtime);
}

TEST_F(FileTest, MappedFileIsReadOnlyView) {
  Make("Pack.dat", "packed bytes");
  auto mapped = platform::MappedFile::Open(Sys("pack.DAT"));
  ASSERT_NE(mapped, nullptr);
  // The view has no terminating null, so the length must come from size().
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), "packed bytes");
  // mmap refuses a length of 0, so an empty file is a case of its own: it gives an object of size
  // 0, while null is kept for failure.
  Make("empty.dat", "");
  auto empty = platform::MappedFile::Open(Sys("empty.dat"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_EQ(platform::MappedFile::Open(Sys("none.dat")), nullptr);
}

}  // namespace

namespace {

TEST_F(FileTest, StdioTextModeDropsCarriageReturns) {
  // A CR is dropped only directly before an LF: "lone\rcr" keeps its own, the blank line becomes
  // "\n", and "last" arrives without a line end.
  Make("Config/keywords.txt", "one\r\ntwo\r\n\r\nlone\rcr\nlast");
  FILE* f = platform::OpenStdioFile(Sys("config\\KEYWORDS.TXT"), "r");
  ASSERT_NE(f, nullptr);
  std::vector<std::string> lines;
  char line[512];
  while (fgets(line, sizeof(line), f)) lines.push_back(line);
  fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "\n", "lone\rcr\n", "last"}));

  f = platform::OpenStdioFile(Sys("out.txt"), "wt");
  ASSERT_NE(f, nullptr);
  fputs("a\nb\n", f);
  // Closing flushes the stream; before that Slurp might see nothing.
  fclose(f);
  EXPECT_EQ(Slurp("out.txt"), "a\r\nb\r\n");
  f = platform::OpenStdioFile(Sys("OUT.TXT"), "rb");  // binary: bytes as they are
  ASSERT_NE(f, nullptr);
  size_t n = fread(line, 1, sizeof(line), f);
  fclose(f);
  EXPECT_EQ(std::string(line, n), "a\r\nb\r\n");
  EXPECT_EQ(platform::OpenStdioFile(Sys("none.txt"), "r"), nullptr);

  // A CR and its LF on both sides of a read chunk.
  Make("big.txt", std::string(8191, 'x') + "\r\ny");
  // With 8191 leading bytes the CR is the last byte of an 8192-byte block and the LF the first of
  // the next, so the CR cannot be judged from its own block.
  f = platform::OpenStdioFile(Sys("big.txt"), "r");
  ASSERT_NE(f, nullptr);
  std::string all;
  // An int, so that EOF stays distinct from every byte value.
  int c;
  while ((c = fgetc(f)) != EOF) all += static_cast<char>(c);
  fclose(f);
  EXPECT_EQ(all, std::string(8191, 'x') + "\ny");
}

}  // namespace
