#include "platform/kernel/module.h"

#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/resource.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kProbeDir = PROBE_DIR;

std::string ProbeSys() { return platform::ToSystemPath(kProbeDir); }

template <typename Fn>
Fn As(FARPROC p) {
  return reinterpret_cast<Fn>(p);
}

struct ModuleTest : ::testing::Test {
  void TearDown() override { platform::ClearModuleStandIns(); }
};

int StandInInit() { return 7; }

TEST_F(ModuleTest, ModuleOfTheTreeIsLoadedByItsDllName) {
  platform::AddModuleRoot(kProbeDir);

  HMODULE module = LoadLibraryA((ProbeSys() + "\\kerneltestmodule.DLL").c_str());
  ASSERT_NE(module, 0u);
  auto add = As<int (*)(int, int)>(GetProcAddress(module, "KernelTestAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 40), 42);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);  // not the module's own
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), nullptr);

  // The module names itself, in the system's view.
  char name[MAX_PATH];
  auto own_name = As<DWORD (*)(char*, DWORD)>(GetProcAddress(module, "KernelTestOwnFileName"));
  ASSERT_NE(own_name, nullptr);
  DWORD len = own_name(name, sizeof(name));
  EXPECT_EQ(std::string(name, len), ProbeSys() + "\\KernelTestModule.dll");
  len = GetModuleFileNameA(module, name, sizeof(name));
  EXPECT_EQ(std::string(name, len), ProbeSys() + "\\KernelTestModule.dll");

  // Loaded: found by base name in any case, with or without the extension.
  EXPECT_EQ(GetModuleHandleA("KERNELTESTMODULE.dll"), module);
  EXPECT_EQ(GetModuleHandleA("kerneltestmodule"), module);
  HMODULE from_address = 0;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(add), &from_address));
  EXPECT_EQ(from_address, module);

  // Loading again counts; each load is freed once.
  HMODULE again = LoadLibraryA((ProbeSys() + "\\KernelTestModule.dll").c_str());
  EXPECT_EQ(again, module);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(GetModuleHandleA("KernelTestModule.dll"), module);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(module));

  // A bare name is looked for in the current folder too.
  char saved[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(ProbeSys().c_str()));
  HMODULE bare = LoadLibraryA("KernelTestModule.dll");
  SetCurrentDirectoryA(saved);
  ASSERT_NE(bare, 0u);
  EXPECT_TRUE(FreeLibrary(bare));
  EXPECT_EQ(LoadLibraryA("NoSuchModule.dll"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(GetModuleHandleA("NoSuchModule.dll"), 0u);  // never loads
}

TEST_F(ModuleTest, ModulesOutsideTheWorkTreeAreRefused) {
  std::filesystem::path outside = std::filesystem::temp_directory_path() / ("module_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(kProbeDir + "/KernelTestModule.so", outside / "Outside.so");
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA((platform::ToSystemPath(outside.string()) + "\\Outside.dll").c_str()), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  std::filesystem::remove_all(outside);
}

TEST_F(ModuleTest, AModuleUsesTheHandleTableOfItsProgram) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("module_host_" + std::to_string(getpid()));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string host = kProbeDir + "/module_host";
    std::string module = ProbeSys() + "\\KernelTestModule.dll";
    std::string target = platform::ToSystemPath(file.string());
    execl(host.c_str(), host.c_str(), module.c_str(), target.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::filesystem::file_size(file), 6u);
  std::filesystem::remove(file);
}

TEST_F(ModuleTest, ProgramViewOfItself) {
  char name[MAX_PATH];
  DWORD len = GetModuleFileNameA(0, name, sizeof(name));
  ASSERT_GT(len, 0u);
  std::string text(name, len);
  EXPECT_EQ(text[0], '\\');
  EXPECT_EQ(text.substr(text.size() - 16), "kernel_tests.exe");
  EXPECT_EQ(text.find('/'), std::string::npos);
  EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA("kernel_tests.exe"));
  EXPECT_EQ(platform::ThisModule(), GetModuleHandleA(nullptr));
  EXPECT_EQ(GetModuleFileNameA(platform::ThisModule(), name, sizeof(name)), len);

  // A short buffer: cut, terminated, the size returned.
  char small[8];
  EXPECT_EQ(GetModuleFileNameA(0, small, sizeof(small)), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), text.substr(0, 7));
}

TEST_F(ModuleTest, SystemLibrariesAreTheLayer) {
  HMODULE user = GetModuleHandleA("USER32.DLL");
  ASSERT_NE(user, 0u);
  EXPECT_EQ(LoadLibraryA("dwmapi.dll"), user);
  EXPECT_EQ(LoadLibraryA("DBGHELP.DLL"), user);
  EXPECT_EQ(GetModuleHandleA("icmp.dll"), user);
  EXPECT_TRUE(platform::IsSystemLibraryName("UxTheme.dll"));
  EXPECT_FALSE(platform::IsSystemLibraryName("Network.dll"));
  // Only what the layer registered is there.
  EXPECT_EQ(GetProcAddress(user, "DwmIsCompositionEnabled"), nullptr);
  EXPECT_EQ(GetProcAddress(user, "MiniDumpWriteDump"), nullptr);
  platform::RegisterSystemFunction("KernelTestLayerFunction", reinterpret_cast<FARPROC>(&StandInInit));
  auto fn = As<int (*)()>(GetProcAddress(LoadLibraryA("user32"), "KernelTestLayerFunction"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 7);
  EXPECT_TRUE(FreeLibrary(user));
}

TEST_F(ModuleTest, StandInsAnswerForNames) {
  platform::RegisterModuleStandIn("BASS.DLL", {{"BASS_Init", reinterpret_cast<FARPROC>(&StandInInit)}});
  platform::RegisterMissingModule("Sound.dll");
  EXPECT_EQ(GetModuleHandleA("bass.dll"), 0u);  // not loaded yet
  HMODULE bass = LoadLibraryA("Bass.dll");
  ASSERT_NE(bass, 0u);
  EXPECT_EQ(GetModuleHandleA("BASS"), bass);
  auto init = As<int (*)()>(GetProcAddress(bass, "BASS_Init"));
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init(), 7);
  EXPECT_EQ(GetProcAddress(bass, "BASS_Free"), nullptr);  // missing entry points stay unbound
  EXPECT_EQ(LoadLibraryA("SOUND.DLL"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(bass));
  EXPECT_EQ(GetModuleHandleA("bass.dll"), 0u);

  // A redirect loads a real file for the name.
  platform::AddModuleRoot(kProbeDir);
  platform::RegisterModuleRedirect("Network.dll", kProbeDir + "/KernelTestModule.so");
  HMODULE network = LoadLibraryA("Network.dll");
  ASSERT_NE(network, 0u);
  EXPECT_NE(GetProcAddress(network, "KernelTestAdd"), nullptr);
  FreeLibrary(network);
}

TEST_F(ModuleTest, ResourcesOfTheProgramAndOfAModule) {
  struct Case {
    LPCSTR name;
    LPCSTR type;
    std::string data;  // "" for not found
    DWORD error;
  };
  const std::vector<Case> cases = {
      {MAKEINTRESOURCEA(1), RT_RCDATA, "program data\n", 0},
      {"#1", "#10", "program data\n", 0},
      {"splashpicture", "png", "\x89PNG\r\n\x1a\nnot really a picture\n", 0},
      {MAKEINTRESOURCEA(141), RT_BITMAP, "\x89PNG\r\n\x1a\nnot really a picture\n", 0},
      {MAKEINTRESOURCEA(2), RT_RCDATA, "", ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEA(1), RT_DIALOG, "", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {MAKEINTRESOURCEA(7), "QRBIN", "", ERROR_RESOURCE_TYPE_NOT_FOUND},  // the module's, not ours
  };
  for (const Case& c : cases) {
    HRSRC found = FindResourceA(0, c.name, c.type);
    if (c.data.empty()) {
      EXPECT_EQ(found, 0u);
      EXPECT_EQ(GetLastError(), c.error);
      continue;
    }
    ASSERT_NE(found, 0u);
    HGLOBAL loaded = LoadResource(0, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, SizeofResource(0, found)), c.data);
    EXPECT_EQ(data[c.data.size()], '\0');
  }

  char text[64];
  EXPECT_EQ(LoadStringA(0, 101, text, sizeof(text)), 8);
  EXPECT_STREQ(text, "游戏大厅");
  EXPECT_EQ(LoadStringA(0, 101, text, 4), 2);  // no half character
  EXPECT_STREQ(text, "游");
  EXPECT_EQ(LoadStringA(0, 102, text, sizeof(text)), 17);
  EXPECT_STREQ(text, "Line one\nLine two");
  EXPECT_EQ(LoadStringA(0, 999, text, sizeof(text)), 0);

  platform::AddModuleRoot(kProbeDir);
  HMODULE module = LoadLibraryA((ProbeSys() + "\\KernelTestModule.dll").c_str());
  ASSERT_NE(module, 0u);
  HRSRC blob = FindResourceA(module, MAKEINTRESOURCEA(7), "QRBIN");
  ASSERT_NE(blob, 0u);
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(module, blob))), SizeofResource(module, blob)),
            "module resource bytes");
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(1), RT_RCDATA), 0u);  // the program's, not the module's
  EXPECT_EQ(LoadStringA(module, 101, text, sizeof(text)), 11);
  EXPECT_STREQ(text, "module text");
  auto own = As<DWORD (*)(char*, DWORD)>(GetProcAddress(module, "KernelTestOwnResource"));
  ASSERT_NE(own, nullptr);
  DWORD len = own(text, sizeof(text));
  EXPECT_EQ(std::string(text, len), "module resource bytes");
  FreeLibrary(module);
}

}  // namespace
