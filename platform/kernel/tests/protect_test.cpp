#include "platform/kernel/protect.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "ipc_test_support.h"

namespace protect = platform::protect;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct ProtectedStore : ::testing::Test {
  void SetUp() override { protect::SetStoreFolder(folder / "store"); }
  void TearDown() override { protect::SetStoreFolder(""); }
  ipc_test::TempFolder folder;
};

TEST_F(ProtectedStore, RoundTripOfAnyBytes) {
  const std::string cases[] = {"", "secret", std::string("a\0b\xff", 4), "\xc4\xe3\xba\xc3 GBK", std::string(10000, 'x')};
  for (const std::string& plain : cases) {
    std::string sealed, opened;
    ASSERT_TRUE(protect::Protect(plain, &sealed));
    EXPECT_EQ(sealed.find(plain.empty() ? std::string("\x01\x02\x03") : plain), std::string::npos);
    ASSERT_TRUE(protect::Unprotect(sealed, &opened));
    EXPECT_EQ(opened, plain);

    std::string hex = protect::ProtectToHex(plain);
    ASSERT_FALSE(hex.empty());
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    opened.clear();
    ASSERT_TRUE(protect::UnprotectHex(hex, &opened));
    EXPECT_EQ(opened, plain);
  }
  // Every seal uses a fresh nonce.
  EXPECT_NE(protect::ProtectToHex("same"), protect::ProtectToHex("same"));
}

TEST_F(ProtectedStore, AnyChangedByteOrForeignInputIsRefused) {
  std::string sealed, opened;
  ASSERT_TRUE(protect::Protect("hunter2", &sealed));
  for (size_t i = 0; i < sealed.size(); ++i) {
    std::string changed = sealed;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(protect::Unprotect(changed, &opened)) << "byte " << i;
  }
  EXPECT_FALSE(protect::Unprotect(sealed.substr(0, sealed.size() - 1), &opened));
  EXPECT_FALSE(protect::Unprotect(sealed + "x", &opened));
  // Clear passwords of earlier files must not open: callers then take them as they are.
  for (const char* foreign : {"", "password", "50505331", "PPS1"}) {
    EXPECT_FALSE(protect::Unprotect(foreign, &opened)) << foreign;
    EXPECT_FALSE(protect::UnprotectHex(foreign, &opened)) << foreign;
  }
  EXPECT_FALSE(protect::UnprotectHex(protect::ToHex(sealed) + "0", &opened));
  EXPECT_FALSE(protect::UnprotectHex("zz" + protect::ToHex(sealed).substr(2), &opened));

  // Another store's key does not open it.
  protect::SetStoreFolder(folder / "other");
  EXPECT_FALSE(protect::Unprotect(sealed, &opened));
}

TEST_F(ProtectedStore, FilesArePrivateAndHoldNoSecret) {
  ASSERT_TRUE(protect::SetCredential("SignInPanel.Proxy", "proxy-pass-123"));
  std::string sealed;
  ASSERT_TRUE(protect::Protect("remembered-pass-456", &sealed));
  const std::string store = folder / "store";
  EXPECT_EQ(protect::StoreFolder(), store);
  EXPECT_EQ(ipc_test::ModeOf(store), 0700u);
  EXPECT_EQ(ipc_test::ModeOf(store + "/key"), 0600u);
  EXPECT_EQ(ipc_test::ModeOf(store + "/credentials"), 0600u);
  EXPECT_EQ(std::filesystem::file_size(store + "/key"), 32u);
  for (const auto& entry : std::filesystem::directory_iterator(store)) {
    std::string content = ReadFile(entry.path());
    EXPECT_EQ(content.find("proxy-pass-123"), std::string::npos) << entry.path();
    EXPECT_EQ(content.find(protect::ToHex("proxy-pass-123")), std::string::npos) << entry.path();
  }
}

TEST_F(ProtectedStore, KeyFileOpenToOthersIsRefused) {
  ASSERT_FALSE(protect::ProtectToHex("x").empty());
  const std::string key = folder / "store/key";
  ASSERT_EQ(chmod(key.c_str(), 0644), 0);
  protect::SetStoreFolder(folder / "store");  // drop the cached key
  std::string sealed;
  EXPECT_FALSE(protect::Protect("x", &sealed));
  EXPECT_FALSE(protect::SetCredential("name", "x"));

  // A key of the wrong size is refused too, and never replaced silently.
  ASSERT_EQ(chmod(key.c_str(), 0600), 0);
  { std::ofstream(key, std::ios::binary | std::ios::trunc) << "short"; }
  protect::SetStoreFolder(folder / "store");
  EXPECT_FALSE(protect::Protect("x", &sealed));
  EXPECT_EQ(std::filesystem::file_size(key), 5u);
}

TEST_F(ProtectedStore, OpenFolderIsMadePrivate) {
  const std::string store = folder / "loose";
  std::filesystem::create_directories(store);
  ASSERT_EQ(chmod(store.c_str(), 0755), 0);
  protect::SetStoreFolder(store);
  EXPECT_FALSE(protect::ProtectToHex("x").empty());
  EXPECT_EQ(ipc_test::ModeOf(store), 0700u);
}

TEST_F(ProtectedStore, FolderFromTheEnvironment) {
  protect::SetStoreFolder("");
  const std::string chosen = folder / "from-env";
  setenv(protect::kEnvProtectFolder, chosen.c_str(), 1);
  EXPECT_EQ(protect::StoreFolder(), chosen);
  unsetenv(protect::kEnvProtectFolder);
}

TEST_F(ProtectedStore, CredentialsSetGetReplaceDelete) {
  std::string secret;
  EXPECT_FALSE(protect::GetCredential("SignInPanel.Proxy", &secret));
  ASSERT_TRUE(protect::SetCredential("SignInPanel.Proxy", "first"));
  ASSERT_TRUE(protect::SetCredential("Other", ""));
  ASSERT_TRUE(protect::SetCredential("SignInPanel.Proxy", "second"));
  ASSERT_TRUE(protect::GetCredential("SignInPanel.Proxy", &secret));
  EXPECT_EQ(secret, "second");
  ASSERT_TRUE(protect::GetCredential("Other", &secret));
  EXPECT_EQ(secret, "");
  EXPECT_FALSE(protect::SetCredential("", "x"));
  EXPECT_FALSE(protect::GetCredential("signinpanel.proxy", &secret));  // names are exact

  EXPECT_TRUE(protect::DeleteCredential("SignInPanel.Proxy"));
  EXPECT_FALSE(protect::DeleteCredential("SignInPanel.Proxy"));
  EXPECT_FALSE(protect::GetCredential("SignInPanel.Proxy", &secret));
  EXPECT_TRUE(protect::GetCredential("Other", &secret));
}

TEST_F(ProtectedStore, CredentialMovedToAnotherNameDoesNotOpen) {
  ASSERT_TRUE(protect::SetCredential("a", "secret-a"));
  ASSERT_TRUE(protect::SetCredential("b", "secret-b"));
  const std::string path = folder / "store/credentials";
  std::string text = ReadFile(path);
  // Swap the sealed values of the two lines.
  std::istringstream lines(text);
  std::string line_a, line_b;
  std::getline(lines, line_a);
  std::getline(lines, line_b);
  auto value = [](const std::string& line) { return line.substr(line.find(' ') + 1); };
  auto name = [](const std::string& line) { return line.substr(0, line.find(' ')); };
  { std::ofstream(path, std::ios::trunc) << name(line_a) << ' ' << value(line_b) << "\n" << "garbage line\n"
                                         << name(line_b) << ' ' << value(line_a) << "\n"; }
  std::string secret;
  EXPECT_FALSE(protect::GetCredential("a", &secret));
  EXPECT_FALSE(protect::GetCredential("b", &secret));
}

TEST_F(ProtectedStore, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([i] {
      for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(protect::SetCredential("entry" + std::to_string(i), "value" + std::to_string(round)));
      }
    });
  }
  for (auto& t : writers) t.join();
  for (int i = 0; i < 8; ++i) {
    std::string secret;
    ASSERT_TRUE(protect::GetCredential("entry" + std::to_string(i), &secret)) << i;
    EXPECT_EQ(secret, "value4");
  }
}

}  // namespace
