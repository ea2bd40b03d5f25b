#include "platform/kernel/shell.h"

#include "platform/kernel/debug.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "kernel_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace {

struct ShellTest : kernel_test::DesktopFixture {
  void SetUp() override {
    DesktopFixture::SetUp();
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return true;
    });
    platform::CaptureDebugOutput(true);
  }
  void TearDown() override {
    // What the test did not take goes with the capture.
    platform::CaptureDebugOutput(false);
    platform::TakeDebugOutput();
    platform::SetOpenerHook(nullptr);
    platform::SetShellWorkTree("");
    DesktopFixture::TearDown();
  }
  std::vector<std::vector<std::string>> calls;
};

struct OpenCase {
  const char* file;
  const char* parameters;
  const char* opened;  // the opener's argument, null: refused
};

TEST_F(ShellTest, OpensOnlyWebAddressesThroughTheOpener) {
  const OpenCase cases[] = {
      {"http://example.com/pay?id=1&x=2", nullptr, "http://example.com/pay?id=1&x=2"},
      {"HTTPS://Example.COM:8443/", nullptr, "HTTPS://Example.COM:8443/"},
      {"  https://shop.example.com  ", nullptr, "https://shop.example.com"},
      {"http://[::1]:8080/x", nullptr, "http://[::1]:8080/x"},
      {"http://example.com/a b", nullptr, "http://example.com/a%20b"},
      {"http://example.com/?q=游戏", nullptr, "http://example.com/?q=%D3%CE%CF%B7"},
      {"IEXPLORE", "http://example.com/shop", "http://example.com/shop"},
      {"iexplore.exe", "https://example.com", "https://example.com"},
      {"IEXPLORE", "file:///etc/passwd", nullptr},
      {"file:///etc/passwd", nullptr, nullptr},
      {"javascript:alert(1)", nullptr, nullptr},
      {"mailto:someone@example.com", nullptr, nullptr},
      {"ftp://example.com/", nullptr, nullptr},
      {"http:///path", nullptr, nullptr},
      {"http://user:pw@example.com/", nullptr, nullptr},
      {"http://exa mple.com/", nullptr, nullptr},
      {"http://example.com:99999/", nullptr, nullptr},
      {"http://example.com/\nx", nullptr, nullptr},
      {"http://-x;rm -rf ~", nullptr, nullptr},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.file);
    calls.clear();
    HINSTANCE result = ShellExecuteA(0, "open", c.file, c.parameters, nullptr, 1);
    if (c.opened) {
      EXPECT_GT(result, 32u);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", c.opened}));
      EXPECT_EQ(platform::TakeDebugOutput(), "");
    } else {
      EXPECT_LE(result, 32u);
      EXPECT_TRUE(calls.empty());
      EXPECT_NE(platform::TakeDebugOutput().find("refused"), std::string::npos);  // logged
    }
  }
  EXPECT_TRUE(platform::OpenUrl("http://example.com"));
  EXPECT_FALSE(platform::OpenUrl("C:\\Windows\\notepad.exe"));
}

TEST_F(ShellTest, OtherVerbsAndMissingFilesAreRefused) {
  EXPECT_EQ(ShellExecuteA(0, "print", "http://example.com", nullptr, nullptr, 1), static_cast<HINSTANCE>(SE_ERR_NOASSOC));
  EXPECT_EQ(ShellExecuteA(0, "open", "", nullptr, nullptr, 1), static_cast<HINSTANCE>(SE_ERR_FNF));
  EXPECT_EQ(ShellExecuteA(0, "open", "\\no\\such\\file.txt", nullptr, nullptr, 1), static_cast<HINSTANCE>(SE_ERR_FNF));
  EXPECT_TRUE(calls.empty());
  // A null verb is "open".
  EXPECT_GT(ShellExecuteA(0, nullptr, "http://example.com", nullptr, nullptr, 1), 32u);
}

TEST_F(ShellTest, FilesOpenOnlyInsideTheWorkTree) {
  const std::string tree = desktop_ + "/work";
  ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
  std::ofstream(tree + "/Help.html") << "help";
  std::ofstream(desktop_ + "/outside.html") << "no";
  ASSERT_EQ(symlink((desktop_ + "/outside.html").c_str(), (tree + "/link.html").c_str()), 0);
  platform::SetShellWorkTree(tree);

  EXPECT_GT(ShellExecuteA(0, "open", platform::ToSystemPath(tree + "/help.HTML").c_str(), nullptr, nullptr, 1), 32u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][1], tree + "/Help.html");
  calls.clear();
  for (std::string outside : {desktop_ + "/outside.html", tree + "/link.html"}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(ShellExecuteA(0, "open", platform::ToSystemPath(outside).c_str(), nullptr, nullptr, 1),
              static_cast<HINSTANCE>(SE_ERR_ACCESSDENIED));
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShellTest, ProgramsAreStartedByPathNeverByTheOpener) {
  const std::string out = desktop_ + "/shell-dump.txt";
  ASSERT_TRUE(SetEnvironmentVariableA("PROBE_OUT", out.c_str()));
  const std::string program =
      platform::ToSystemPath(std::string(PROBE_DIR) + "/echo_child", platform::PathKind::Program);
  HINSTANCE result = ShellExecuteA(0, "open", ("\"" + program + "\"").c_str(), "-p 1234", nullptr, 0);
  SetEnvironmentVariableA("PROBE_OUT", nullptr);
  EXPECT_GT(result, 32u);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(kernel_test::WaitForFile(out));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("cmdline:\"" + program + "\" -p 1234\n"), std::string::npos);
  EXPECT_EQ(ShellExecuteA(0, "open", "\\no\\such\\Program.exe", nullptr, nullptr, 1),
            static_cast<HINSTANCE>(SE_ERR_FNF));
}

}  // namespace
