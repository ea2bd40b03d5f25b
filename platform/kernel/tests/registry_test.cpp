#include "platform/kernel/registry.h"

#include "platform/kernel/module.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("registry_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    setenv(platform::kEnvRegistry, dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv(platform::kEnvRegistry);
    fs::remove_all(dir_);
  }
  static LONG SetString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  }
  static std::string QueryString(HKEY key, const char* name, DWORD size = 260) {
    std::vector<char> buffer(size);
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (rc != ERROR_SUCCESS) return "<error " + std::to_string(rc) + ">";
    EXPECT_EQ(type, REG_SZ);
    return std::string(buffer.data());
  }

  fs::path dir_;
};

TEST_F(RegistryTest, RoundTripOfKeysAndValues) {
  HKEY key = 0;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Oskavel\\1056\\2", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  ASSERT_EQ(SetString(key, "SetupPath", "\\home\\u\\游戏"), ERROR_SUCCESS);
  DWORD number = 0x12345678;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);
  const BYTE blob[] = {0, 1, 2, 0xFF, '\n', ' ', '%'};
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // Another process rewrites the hive: this process reads the file anew.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY k = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\oskavel\\1056\\2", 0, KEY_WRITE, &k) != ERROR_SUCCESS) _exit(1);
    _exit(SetString(k, "Extra", "from child") == ERROR_SUCCESS ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);

  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\OSKAVEL\\1056\\2\\", 0, nullptr, 0, KEY_READ, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(QueryString(key, "setuppath"), "\\home\\u\\游戏");
  EXPECT_EQ(QueryString(key, ""), "default");
  EXPECT_EQ(QueryString(key, "Extra"), "from child");
  DWORD type = 0, size = 4, read = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);
  BYTE got[16];
  size = sizeof(got);
  ASSERT_EQ(RegQueryValueExA(key, "Blob", nullptr, &type, got, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof(blob));
  EXPECT_EQ(std::memcmp(got, blob, sizeof(blob)), 0);

  // Sizes: asked for, and too small.
  size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "SetupPath", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 13u);
  size = 4;
  EXPECT_EQ(RegQueryValueExA(key, "SetupPath", nullptr, nullptr, got, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 13u);
  EXPECT_EQ(QueryString(key, "Missing"), "<error 2>");
  EXPECT_EQ(RegDeleteValueA(key, "COUNT"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "Count"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Oskavel", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(0x1234, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  // One file per hive, private to the user.
  EXPECT_TRUE(fs::exists(dir_ / "local_machine.reg"));
  EXPECT_FALSE(fs::exists(dir_ / "current_user.reg"));
  EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RegistryTest, EnumerateAndDeleteSubkeysAtIndexZero) {
  const std::string base = "Software\\QMH系统\\Login\\UserName";
  for (const char* user : {"zoe", "Adam", "mike", "a-very-long-user-name-beyond-32-chars"}) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (base + "\\" + user).c_str(), &k), ERROR_SUCCESS);
    RegCloseKey(k);
  }
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  std::vector<std::string> names;
  char name[64];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof(name);
    if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    EXPECT_EQ(size, std::strlen(name));
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a-very-long-user-name-beyond-32-chars", "Adam", "mike", "zoe"}));
  DWORD size = 32;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // The sign-in panel's loop: index 0 into a 32-char buffer, deleted, until enumeration fails.
  int deleted = 0;
  for (;;) {
    size = 32;
    if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ASSERT_EQ(RegDeleteKeyA(key, name), ERROR_SUCCESS);
    ++deleted;
  }
  EXPECT_EQ(deleted, 0);  // the first name does not fit: the loop ends at once
  ASSERT_EQ(RegDeleteKeyA(key, "a-very-long-user-name-beyond-32-chars"), ERROR_SUCCESS);
  for (;;) {
    size = 32;
    if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ASSERT_EQ(RegDeleteKeyA(key, name), ERROR_SUCCESS);
    ++deleted;
  }
  EXPECT_EQ(deleted, 3);
  size = 32;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);

  // A key with subkeys stays; an open key that was deleted says so.
  HKEY parent;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QMH系统", 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Login"), ERROR_ACCESS_DENIED);
  HKEY user_name;
  ASSERT_EQ(RegOpenKeyExA(parent, "login\\username", 0, KEY_ALL_ACCESS, &user_name), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Login\\UserName"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Login\\UserName"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetString(user_name, "x", "y"), ERROR_KEY_DELETED);
  size = 32;
  EXPECT_EQ(RegEnumKeyExA(user_name, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(user_name);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, EnumerateValuesInOrder) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Values", &key), ERROR_SUCCESS);
  SetString(key, "b", "1");
  SetString(key, "A", "22");
  SetString(key, "B", "333");  // same name: replaced in place
  char name[16];
  BYTE data[16];
  std::vector<std::string> seen;
  for (DWORD i = 0;; ++i) {
    DWORD name_size = sizeof(name), data_size = sizeof(data), type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) break;
    seen.push_back(std::string(name) + "=" + reinterpret_cast<char*>(data));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"b=333", "A=22"}));
  DWORD name_size = sizeof(name), data_size = 2;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &name_size, nullptr, nullptr, data, &data_size), ERROR_MORE_DATA);
  EXPECT_EQ(data_size, 4u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, VideoFiltersAnswerRegisteredToTheProgramFolder) {
  char program[MAX_PATH];
  DWORD len = GetModuleFileNameA(0, program, sizeof(program));
  std::string folder(program, len);
  folder = folder.substr(0, folder.rfind('\\') + 1);
  struct Case {
    HKEY root;
    std::string path;
    std::string file;  // "" for not registered
  };
  const std::vector<Case> cases = {
      {HKEY_CLASSES_ROOT, "CLSID\\{70D5BFE1-18AC-4425-93ED-6EF6D8F2A25F}\\InprocServer32\\", "brAudioDecoder.ax"},
      {HKEY_CLASSES_ROOT, "CLSID\\{19987BE6-A393-4F3B-8006-CF34F4475838}\\InprocServer32\\", "brVideoSource.ax"},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{45E88380-8326-4B45-8676-E798DC90729B}\\InprocServer32\\",
       "brVideoDecoder.ax"},
      {HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000000}\\InprocServer32\\", ""},
  };
  for (const Case& c : cases) {
    HKEY key = 0;
    LONG rc = RegOpenKeyExA(c.root, c.path.c_str(), 0, KEY_READ, &key);
    if (c.file.empty()) {
      EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND) << c.path;
      continue;
    }
    ASSERT_EQ(rc, ERROR_SUCCESS) << c.path;
    EXPECT_EQ(QueryString(key, nullptr, 260), folder + "Video\\" + c.file);
    RegCloseKey(key);
  }
  // A component registered elsewhere reads as it was written.
  HKEY key;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{70D5BFE1-18AC-4425-93ED-6EF6D8F2A25F}\\InprocServer32", &key),
            ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, nullptr, "\\elsewhere\\brAudioDecoder.ax"), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                          "Software\\Classes\\CLSID\\{70D5BFE1-18AC-4425-93ED-6EF6D8F2A25F}\\InprocServer32", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(QueryString(key, ""), "\\elsewhere\\brAudioDecoder.ax");
  RegCloseKey(key);
}

TEST_F(RegistryTest, ConcurrentWritersOfSeveralProcessesLoseNothing) {
  constexpr int kChildren = 4, kValues = 10;
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      HKEY key;
      if (RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Shared", &key) != ERROR_SUCCESS) _exit(1);
      for (int v = 0; v < kValues; ++v) {
        std::string name = "c" + std::to_string(c) + "v" + std::to_string(v);
        if (SetString(key, name.c_str(), name) != ERROR_SUCCESS) _exit(2);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (int c = 0; c < kChildren; ++c) {
    for (int v = 0; v < kValues; ++v) {
      std::string name = "c" + std::to_string(c) + "v" + std::to_string(v);
      EXPECT_EQ(QueryString(key, name.c_str()), name);
    }
  }
  RegCloseKey(key);
}

}  // namespace
