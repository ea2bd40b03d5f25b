// TraceView at the Linux edges: started from a UTF-8 shell its argument
// arrives as GBK, a terminal shows the text in UTF-8 and a pipe gets GBK;
// with the SDL back end its text is shown in a real window until closed.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/unique_fd.h"
#include "test_support.h"
#include "virtual_screen.h"

namespace {

namespace automation = platform::automation;

std::string Viewer() { return outside_test::WorkDir() + "/Bin/TraceView"; }

// Starts a program as a shell would (no command line carried by the
// layer) with standard output on `out` and gives its exit status.
int RunFromShell(const std::vector<std::string>& args, int out, const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out, 1);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return display_test::WaitFor(pid, 20, &status) && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(int fd) {
  std::string all;
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO once the terminal's other side is closed
    all.append(buf, static_cast<size_t>(n));
  }
  return all;
}

TEST(TraceViewAtTheLinuxEdges, ShellTextComesInAsGbkAndGoesOutInTheTerminalsEncoding) {
  const std::vector<std::string> env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PLATFORM_DISPLAY=headless"};
  const std::string typed = reinterpret_cast<const char*>(u8"日志 第一行");  // UTF-8, as a terminal gives it
  // A terminal: the text comes back in UTF-8.
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  platform::UniqueFd terminal(master), other_side(slave);
  ASSERT_EQ(RunFromShell({Viewer(), typed}, other_side.get(), env), 0);
  other_side.reset();
  const std::string shown = ReadAll(terminal.get());
  EXPECT_NE(shown.find(typed), std::string::npos) << shown;
  // A pipe: the system's own GBK ("日志 第一行" in a source is GBK at run time).
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
  ASSERT_EQ(RunFromShell({Viewer(), typed}, write_end.get(), env), 0);
  write_end.reset();
  const std::string piped = ReadAll(read_end.get());
  EXPECT_NE(piped.find("日志 第一行"), std::string::npos) << piped;
  EXPECT_EQ(piped.find(typed), std::string::npos);
}

TEST(TraceViewAtTheLinuxEdges, ShowsItsTextInARealWindowUntilClosed) {
  using display_test::VirtualScreen;
  if (!VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
  outside_test::TempFolder folder;
  VirtualScreen screen(folder / "x", "800x600x24");
  ASSERT_TRUE(screen.ok());
  std::vector<std::string> env = screen.Env();
  env.push_back(std::string(platform::kEnvDesktop) + "=" + std::getenv(platform::kEnvDesktop));
  pid_t pid = display_test::Spawn({Viewer(), "trace text"}, env, "/dev/null");
  display_test::Reaper reaper(pid);
  // Made before it is shown: wait for it shown.
  automation::WindowQuery shown = automation::WindowTitled("TraceView", static_cast<DWORD>(pid));
  shown.visible = true;
  auto box = automation::WaitForWindow(shown);
  ASSERT_TRUE(box) << box.error();
  display_test::ScreenDump dump;
  ASSERT_DONE(automation::WaitUntil([&] { return screen.Dump(&dump) && dump.Rgb(box->window.left + 1, box->window.bottom - 2) != 0; },
                                    "the message window is on the screen"));
  // Enter presses its button, as a person would.
  ASSERT_TRUE(screen.Input({"mousemove", std::to_string(box->client.left + 5), std::to_string(box->client.top + 5),
                            "click", "1", "key", "Return"}));
  int status = 0;
  EXPECT_TRUE(display_test::WaitFor(pid, 10, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  reaper.pid = 0;
}

}  // namespace
