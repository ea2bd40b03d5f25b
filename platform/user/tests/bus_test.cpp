// Two processes on one desktop: WM_COPYDATA with a send back served while
// waiting, the message filter, a dead peer's windows, single-instance start.
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_fd.h"
#include "platform/user/input.h"
#include "platform/user/system.h"
#include "support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

// Starts small probe programs from USER_PROBE_DIR as real processes and checks that messages,
// window lookups and hot keys work between them and this one. Spawn puts a probe's standard output
// on a pipe, ReadLine cuts that stream into lines under a time limit, and Wait collects the exit
// code. The probes report by what they print and how they exit, so a test compares those with what
// its own windows saw. While a probe exchanges messages with a window here, the test must keep
// pumping and may not block in Wait, or the probe's sends would find nobody to answer. Tests that
// start a probe switch to the real clock first.
extern char** environ;

using namespace usertest;

namespace {

// A started probe. A pid of -1 means that the pipe or the spawn failed, so callers test the pid
// before they rely on the rest.
struct Child {
  pid_t pid = -1;
  platform::UniqueFd out;  // the child's standard output
  // Bytes read from the pipe but not yet returned as a line; they carry over from one ReadLine
  // call to the next.
  std::string buffered;
};

// Takes args by value because argv needs writable char pointers, which must stay valid until
// posix_spawn returns.
Child Spawn(const std::string& program, std::vector<std::string> args) {
  Child c;
  int fds[2];
  if (pipe(fds) != 0) return c;
  // Our copy of the write end closes when Spawn returns. Were it kept open, read would never
  // report the end of the output after the child has exited, and ReadLine would sit out its whole
  // time limit.
  platform::UniqueFd read_end(fds[0]), write_end(fds[1]);  // the write end is the child's alone
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string path = std::string(USER_PROBE_DIR) + "/" + program;
  std::vector<char*> argv{path.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A failed posix_spawn leaves the pid unspecified, so it is set back to the -1 that callers look
  // for.
  if (posix_spawn(&c.pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  c.out = std::move(read_end);
  return c;
}

// One line of the child's output ("" at its end or after `ms`).
std::string ReadLine(Child& c, int ms = 10000) {
  // Fixed once before the loop, so output that trickles in without a newline cannot extend the
  // wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // The buffer is searched before the pipe is read, as one read may bring several lines:
    // "a\nb\n" returns "a" now and leaves "b\n" for the next call.
    size_t nl = c.buffered.find('\n');
    if (nl != std::string::npos) {
      std::string line = c.buffered.substr(0, nl);
      c.buffered.erase(0, nl + 1);
      return line;
    }
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) return {};
    pollfd p{c.out.get(), POLLIN, 0};
    // A timeout (0) and an error (-1) both end as "". A partial line stays in the buffer, and a
    // blank line in the output looks the same to the caller as the end.
    if (poll(&p, 1, left) <= 0) return {};
    char buf[512];
    ssize_t n = read(c.out.get(), buf, sizeof(buf));
    if (n <= 0) return {};
    c.buffered.append(buf, static_cast<size_t>(n));
  }
}

// Blocks until the child has ended, and closes the pipe only then, so a child that is still
// printing does not lose its reader. An exit status keeps its low 8 bits, so exit(-1) comes back
// as 255; -1000 lies outside 0..255 and marks a child that did not exit normally.
int Wait(Child& c) {
  int status = 0;
  waitpid(c.pid, &status, 0);
  c.out.reset();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

void PumpFor(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    // Sleeps only when Pump had nothing to do, so a burst of messages is worked off without
    // pauses.
    if (!Pump()) usleep(1000);
  }
}

// The handler answers the peer's WM_COPYDATA with a WM_COPYDATA of its own before it returns. Both
// processes are then inside a send at once, which works only if a waiting sender still serves
// incoming sends.
TEST(Bus, CopyDataWithASendBackAndTheDeadPeersWindowVanishes) {
  platform::clock::UseRealClock();
  RegisterLoggingClass("PipeChannelHWND", 3);
  HWND a = CreateWindowExA(0, "PipeChannelHWND", "channel", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  ASSERT_NE(a, 0u);
  ASSERT_TRUE(ChangeWindowMessageFilterEx(a, WM_USER + 6, MSGFLT_ALLOW, nullptr));
  ASSERT_TRUE(ChangeWindowMessageFilterEx(a, 0x2400, MSGFLT_ALLOW, nullptr));  // addresses cross never all the same
  HWND b = 0;
  DWORD sender = 0;
  LRESULT back = 0;
  int private_seen = 0, plain_posts = 0;
  SetHandler(a, [&](HWND self, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (msg == WM_COPYDATA) {
      auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      EXPECT_EQ(cds->dwData, 5000u);
      // The length comes from cbData, not from a terminator: 13 bytes for "hello channel".
      EXPECT_EQ(std::string(static_cast<const char*>(cds->lpData), cds->cbData), "hello channel");
      sender = platform::user::MessageSenderProcessId();
      b = static_cast<HWND>(wp);
      char ack[] = "ack!";
      // The array holds 5 bytes with its terminator, but the size of 4 sends the letters alone.
      COPYDATASTRUCT reply{6000, 4, ack};
      back = SendMessageA(b, WM_COPYDATA, self, reinterpret_cast<LPARAM>(&reply));
      return 1234;
    }
    // The filter was opened for 0x2400 but not for WM_USER + 5, and the count has to stay 0 for
    // both.
    if (msg == WM_USER + 5 || msg == 0x2400) ++private_seen;
    if (msg == WM_USER + 6) {
      // The same message number may come sent or posted. A sent one gets 7 as its result, while a
      // posted one has no reader for a result and is counted.
      if (InSendMessage()) return 7;
      ++plain_posts;
      return 0;
    }
    return std::nullopt;
  });
  Child child = Spawn("copydata_peer", {"channel"});
  ASSERT_GT(child.pid, 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = -1;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Pump()) usleep(1000);
    int st;
    // WNOHANG keeps the loop pumping while the child runs. If the 20 seconds pass first, status
    // stays -1 and the check for 0 fails.
    if (waitpid(child.pid, &st, WNOHANG) == child.pid) {
      status = WIFEXITED(st) ? WEXITSTATUS(st) : -1000;
      break;
    }
  }
  // Taken before the output is read, so that reading counts against the one second the dead window
  // has to vanish.
  auto exited = std::chrono::steady_clock::now();
  std::string out;
  for (std::string line; !(line = ReadLine(child, 200)).empty();) out += line + "\n";
  child.out.reset();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("fail"), std::string::npos) << out;
  EXPECT_EQ(sender, static_cast<DWORD>(child.pid)) << "the receiver knows the sending process";
  EXPECT_EQ(back, 1) << "our send back was handled while the peer waited";
  EXPECT_EQ(private_seen, 0);
  // Gives posts that are still under way a moment to be dispatched before they are counted.
  PumpFor(20);
  EXPECT_EQ(plain_posts, 1);
  ASSERT_NE(b, 0u);
  bool gone = false;
  while (std::chrono::steady_clock::now() - exited < std::chrono::seconds(1)) {
    if (!IsWindow(b)) {
      gone = true;
      break;
    }
    PumpFor(10);
  }
  EXPECT_TRUE(gone) << "IsWindow of a dead process's window turns false within a second";
  DestroyWindow(a);
}

// Every waiting thread reads the links: the peer's messages for a window of
// a second thread are handled on that thread while the first one waits in
// MsgWaitForMultipleObjects and may be the one that reads them.
TEST(Bus, AMessageForOneThreadIsHandledThereWhicheverThreadReadsIt) {
  platform::clock::UseRealClock();
  RegisterLoggingClass("PipeChannelHWND", 3);
  // Written on the second thread and read on this one, hence atomic.
  std::atomic<HWND> window{0};
  std::atomic<DWORD> owner{0}, handled_on{0};
  std::atomic<LRESULT> back{0};
  std::thread second([&] {
    HWND a = CreateWindowExA(0, "PipeChannelHWND", "channel", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    ChangeWindowMessageFilterEx(a, WM_USER + 6, MSGFLT_ALLOW, nullptr);
    SetHandler(a, [&](HWND self, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_COPYDATA) {
        handled_on = GetCurrentThreadId();
        char ack[] = "ack!";
        COPYDATASTRUCT reply{6000, 4, ack};
        back = SendMessageA(static_cast<HWND>(wp), WM_COPYDATA, self, reinterpret_cast<LPARAM>(&reply));
        return 1234;
      }
      if (msg == WM_USER + 6) return InSendMessage() ? 7 : 0;
      return std::nullopt;
    });
    owner = GetCurrentThreadId();
    // Stored last: the main thread waits for window alone, and once it is nonzero the handler and
    // owner are already set.
    window = a;
    MSG m;
    while (GetMessageA(&m, 0, 0, 0) > 0) DispatchMessageA(&m);
    DestroyWindow(a);
  });
  while (window == 0) usleep(1000);
  Child child = Spawn("copydata_peer", {"channel"});
  // EXPECT and not ASSERT, since an early return would destroy a std::thread that is still
  // joinable, and that ends the whole program.
  EXPECT_GT(child.pid, 0);
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (child.pid > 0 && std::chrono::steady_clock::now() < deadline) {
    // Wakes for input or after 20 ms, so the child's exit is noticed even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
    int st;
    if (waitpid(child.pid, &st, WNOHANG) == child.pid) {
      status = WIFEXITED(st) ? WEXITSTATUS(st) : -1000;
      break;
    }
  }
  std::string out;
  for (std::string line; !(line = ReadLine(child, 200)).empty();) out += line + "\n";
  child.out.reset();
  // WM_QUIT makes GetMessageA return 0 on the second thread, which then destroys its own window
  // and ends; without it the join would never return.
  PostThreadMessageA(owner, WM_QUIT, 0, 0);
  second.join();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(handled_on.load(), owner.load()) << "handled by the window's own thread";
  EXPECT_EQ(back.load(), 1) << "the send back from that thread was answered";
}

TEST(Bus, SingleInstanceFindsTheFirstAndBringsItToTheFront) {
  platform::clock::UseRealClock();
  Child first = Spawn("single_instance", {});
  std::string line = ReadLine(first);
  ASSERT_EQ(line.rfind("first ", 0), 0u) << line;
  // Skips the 6 characters of "first "; the rest is the handle in decimal.
  HWND lobby = static_cast<HWND>(std::stoul(line.substr(6)));
  EXPECT_EQ(FindWindowA("HALCYONWARE_LOBBY", nullptr), lobby);
  EXPECT_EQ(FindWindowA("HALCYONWARE_LOBBY", "游戏大厅"), lobby);
  // Minimised at this point, so the later IsIconic check shows that the second start restored it.
  EXPECT_TRUE(IsIconic(lobby));
  char cls[32];
  EXPECT_GT(GetClassNameA(lobby, cls, sizeof(cls)), 0);
  EXPECT_STREQ(cls, "HALCYONWARE_LOBBY");
  bool listed = false;
  EnumWindows(
      [](HWND h, LPARAM lp) {
        // A lambda passed as a callback cannot capture, so the handle travels through lp and is
        // set to 0 as the sign that it was met. That is why lobby is parsed again afterwards.
        if (h == *reinterpret_cast<HWND*>(lp)) *reinterpret_cast<HWND*>(lp) = 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&lobby));
  listed = lobby == 0;
  lobby = static_cast<HWND>(std::stoul(line.substr(6)));
  EXPECT_TRUE(listed) << "EnumWindows sees other processes' windows";

  Child second = Spawn("single_instance", {});
  std::string line2 = ReadLine(second);
  EXPECT_EQ(line2, "second " + std::to_string(lobby));
  EXPECT_EQ(Wait(second), 255) << "the second instance exits with -1";
  EXPECT_FALSE(IsIconic(lobby));
  EXPECT_TRUE(IsWindowVisible(lobby));
  EXPECT_EQ(GetForegroundWindow(), lobby);
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(lobby, &pid), 0u);
  EXPECT_EQ(pid, static_cast<DWORD>(first.pid));

  EXPECT_TRUE(PostMessageA(lobby, WM_CLOSE, 0, 0));
  EXPECT_EQ(Wait(first), 0);
  EXPECT_FALSE(IsWindow(lobby));

  // The slot is taken again by the next process; the old handle stays dead.
  Child again = Spawn("single_instance", {});
  std::string line3 = ReadLine(again);
  ASSERT_EQ(line3.rfind("first ", 0), 0u) << line3;
  HWND reopened = static_cast<HWND>(std::stoul(line3.substr(6)));
  // A new window in a reused slot needs a different handle value, or whoever kept the old one
  // would reach the wrong window.
  EXPECT_NE(reopened, lobby);
  EXPECT_FALSE(IsWindow(lobby));
  EXPECT_TRUE(IsWindow(reopened));
  PostMessageA(reopened, WM_CLOSE, 0, 0);
  EXPECT_EQ(Wait(again), 0);
}

TEST(Bus, HotKeysAreDesktopWide) {
  platform::clock::UseRealClock();
  Child holder = Spawn("hotkey_holder", {});
  // Waits until the holder has its key; otherwise this process might register it first.
  ASSERT_EQ(ReadLine(holder), "ready");
  HWND mine = Make(WS_POPUP, 0, 0, 10, 10);
  // The ids differ (7 here, 1000 in the holder), so the clash is over the key combination.
  EXPECT_FALSE(RegisterHotKey(mine, 7, MOD_ALT, 'L'));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED) << "another process holds it";
  platform::user::InjectKey(VK_MENU, true);
  platform::user::InjectKey('L', true);
  platform::user::InjectKey('L', false);
  platform::user::InjectKey(VK_MENU, false);
  // Injected here, reported there. With MOD_ALT as 1 and 'L' as 76 the number is 76 * 65536 + 1 =
  // 4980737.
  EXPECT_EQ(ReadLine(holder), "hotkey 1000 " + std::to_string(MAKELPARAM(MOD_ALT, 'L')));
  EXPECT_EQ(Wait(holder), 0);
  EXPECT_TRUE(RegisterHotKey(mine, 7, MOD_ALT, 'L')) << "free again once its holder is gone";
  UnregisterHotKey(mine, 7);
  DestroyWindow(mine);
}

TEST(Bus, ForeignHandlesAreOnlyAskedAbout) {
  // Handles of slots nobody holds are no windows; nothing is dereferenced.
  for (HWND h : {0x00800001u, 0x7F7FFFFFu, 0x12345678u}) {
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(h, WM_NULL, 0, 0));
    // Starts as "x" so that the empty result proves the call wrote a terminator.
    char buf[8] = "x";
    EXPECT_EQ(GetWindowTextA(h, buf, sizeof(buf)), 0);
    EXPECT_STREQ(buf, "");
  }
}

}  // namespace
