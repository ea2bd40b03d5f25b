/*
 * Checks the path, folder, digest and size helpers against real files in a temporary folder. Tests
 * build their files through Write with Linux names, call the helper with the System form of the
 * same name, and then look at the result from the Linux side. Expected values come from tables,
 * from std::filesystem or from OpenSSL, so the helpers are not measured against themselves.
 */
#include "update/qrlib/FileUtil.h"
#include "utility/FolderFunctions.h"

#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"

#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"
#include "temp_folder.h"

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace update::qrlib {
namespace {

using qrlib_test::TempFolder;

// The rows fix these rules: an absolute relative path replaces the base, a base without a closing
// separator still counts as a folder, and a base with backslashes gives a result with backslashes.
// ".." removes one level while there is one and is kept otherwise, so "a/b/" with "../../x" gives
// "x" but "../" with "../x" gives "../../x".
TEST(ResolveRelativePath, Table) {
  struct Case {
    const char* base;
    const char* relative;
    const char* expected;
  } cases[] = {
      {"C:\\skin\\img\\", "..\\x.png", "C:\\skin\\x.png"},
      {"C:\\skin\\img\\", "D:\\y.png", "D:\\y.png"},
      {"a/b/", "./c.png", "a/b/c.png"},
      {"a/b", "c.png", "a/b/c.png"},
      {"a/b/", "../../x", "x"},
      {"../", "../x", "../../x"},
      {"C:\\skin", "sub/x.png", "C:\\skin\\sub\\x.png"},
      {"a/b/", "/x", "/x"},
      {"", "x/y", "x/y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveRelativePath(c.base, c.relative), c.expected) << c.base << " + " << c.relative;
  }
}

// In the input the first backslash becomes '/', while the one after 0x95 is half of a character
// and has to survive. A plain byte-by-byte replacement would damage such names.
TEST(Slashes, GbkTrailBytesStay) {
  // 0x5C as the trail byte of a GBK character is not a separator.
  EXPECT_EQ(ToForwardSlashes("a\\\x95\\b"), "a/\x95\\b");
  EXPECT_EQ(ToBackSlashes("a/b/"), "a\\b\\");
}

TEST_F(TempFolder, CreateFolderPathMakesEveryLevel) {
  ASSERT_TRUE(utility::CreateDirectories(System("a\\b\\c\\d\\")));
  for (const char* level : {"a", "a/b", "a/b/c", "a/b/c/d"}) EXPECT_TRUE(std::filesystem::is_directory(Linux(level)));
  EXPECT_TRUE(utility::DirectoryExists(System("a\\b\\")));
  EXPECT_FALSE(utility::DirectoryExists(System("a\\missing")));
  Write("file", "x");
  EXPECT_FALSE(utility::DirectoryExists(System("file")));
  // "file" exists as a regular file, so no folder can be made below it and the call has to report
  // that.
  EXPECT_FALSE(utility::CreateDirectories(System("file\\sub")));
  std::string path = "C:\\x\\ \t";
  // Blanks and tabs at the end go together with the backslash.
  utility::RemoveTrailingBackslash(path);
  EXPECT_EQ(path, "C:\\x");
}

TEST_F(TempFolder, RemoveFolder) {
  // A folder that is already absent counts as removed.
  EXPECT_TRUE(RemoveFolder(System("missing"), 0, false));
  Write("keep/.x", "hidden");
  Write("keep/y", "y");
  // The dot file stays, so the folder can't be removed and the result is false, yet the ordinary
  // file beside it is gone: a failed call may have deleted part of the content.
  EXPECT_FALSE(RemoveFolder(System("keep"), 0, false));
  EXPECT_TRUE(Exists("keep/.x"));
  EXPECT_FALSE(Exists("keep/y"));
  Write("gone/a/b/c.txt", "c");
  Write("gone/d.txt", "d");
  EXPECT_TRUE(RemoveFolder(System("gone\\"), 0, false));
  EXPECT_FALSE(Exists("gone"));
}

TEST_F(TempFolder, LinksAreDeletedNotFollowed) {
  Write("outside/precious.txt", "keep me");
  Write("tree/file.txt", "x");
  // Links are placed inside the tree and, with "toplink", as the argument itself. Following either
  // one would delete precious.txt, which is read back at the end.
  std::filesystem::create_directory_symlink(Linux("outside"), Linux("tree/dirlink"));
  std::filesystem::create_symlink(Linux("outside/precious.txt"), Linux("tree/filelink"));
  std::filesystem::create_directory_symlink(Linux("outside"), Linux("toplink"));
  EXPECT_TRUE(RemoveFolder(System("tree"), 0, false));
  EXPECT_FALSE(Exists("tree"));
  EXPECT_TRUE(RemoveFolder(System("toplink"), 0, false));
  EXPECT_FALSE(Exists("toplink"));
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");
}

LRESULT CALLBACK SignalOnMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The event handle travels in lparam, so the window procedure needs no global to reach it.
  if (msg == WM_USER + 7) SetEvent(static_cast<HANDLE>(lparam));
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST_F(TempFolder, CancelAfterFirstEntryStops) {
  for (const char* name : {"a", "b", "c", "d"}) Write(std::string("full/") + name, name);
  // Manual reset, initially unsignalled. The successful wait below therefore leaves it signalled
  // for the second delete call.
  HANDLE cancel = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = SignalOnMessage;
  window_class.lpszClassName = "QrlibCancelProbe";
  RegisterClassA(&window_class);
  HWND window = CreateWindowExA(0, "QrlibCancelProbe", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  ASSERT_NE(window, HWND(0));
  // Pumped before the first entry (the listing's "."): the event is set
  // while that entry is handled, and the listing stops after it.
  PostMessageA(window, WM_USER + 7, 0, static_cast<LPARAM>(cancel));
  EXPECT_FALSE(DeleteFolderContents(System("full"), true, cancel, true));
  EXPECT_EQ(WaitForSingleObject(cancel, 0), WAIT_OBJECT_0);
  // All four files must still be there, because the cancel takes effect before the listing reaches
  // a real entry.
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(Exists(std::string("full/") + name)) << name;
  EXPECT_FALSE(DeleteFolderContents(System("full"), true, cancel, false));  // already signalled
  DestroyWindow(window);
  CloseHandle(cancel);
}

TEST_F(TempFolder, FileMd5MatchesOpenSsl) {
  EXPECT_EQ(FileMd5(System("missing")), "");
  Write("empty", "");
  // The MD5 of no bytes at all, which keeps an empty file apart from a missing one, whose result
  // is "".
  EXPECT_EQ(FileMd5(System("empty")), "d41d8cd98f00b204e9800998ecf8427e");
  // MD5 pads with one byte and an 8-byte length: 55 + 1 + 8 fills a 64-byte block exactly, while
  // 56 spills into a second. 70001 exceeds the 65536-byte buffer of FileMd5, so its loop needs a
  // further read for the last 4465 bytes.
  for (size_t size : {size_t(55), size_t(56), size_t(64), size_t(1023), size_t(1024), size_t(70001)}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + size);
    Write("f", bytes);
    unsigned char digest[MD5_DIGEST_LENGTH];
    EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr);
    EXPECT_EQ(FileMd5(System("f")), common::Md5Hex(digest)) << size;
  }
}

TEST_F(TempFolder, FileSizeOfSparseFileAbove4GiB) {
  EXPECT_EQ(FileSize(System("missing")), 0);
  // 5 GiB + 123 = 5368709243 bytes. A size cut to 32 bits would come out as 1073741947. The double
  // compared below holds such a whole number exactly.
  const off_t size = (off_t(5) << 30) + 123;
  Write("sparse", "");
  // Extending by truncate leaves a hole, so the test doesn't write 5 GiB of data.
  ASSERT_EQ(truncate(Linux("sparse").c_str(), size), 0);
  EXPECT_EQ(FileSize(System("sparse")), static_cast<double>(size));
}

}  // namespace
}  // namespace update::qrlib
