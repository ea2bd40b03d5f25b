/*
 * Checks the layer's named pipes and completion ports: creating the server end, opening clients,
 * blocking and overlapped transfers, and how cancelling, disconnecting, closing or a killed
 * process ends them. The Pipes fixture owns the server, client and port handles; TearDown closes
 * what they hold, so a test that closes one itself has to reset or refill the member. Several
 * tests call Connect for a joined pair, others go through the accept step by step. A completion is
 * followed through GetOverlappedResult, the event in the OVERLAPPED, or a packet on the port.
 * GetLastError is read straight after the call it belongs to, before another call can change it.
 */
#include "platform/kernel/pipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ipc_test_support.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/testing/thread_state.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kOverlapped = FILE_FLAG_OVERLAPPED;
constexpr const char* kName = "\\\\.\\pipe\\quorra.Vantor.PatchManager.Upgrade.Test";

// Without an OVERLAPPED the call blocks until it has a result, even on a server made with the
// overlapped flag.
BOOL Read(HANDLE h, void* buffer, DWORD size, DWORD* done, OVERLAPPED* ov = nullptr) {
  return ReadFile(h, buffer, size, done, ov);
}

// Hands on a pointer into `data`, so the string of an overlapped write must live until the write
// completes. A literal argument makes a temporary that is gone after the statement, which suits
// blocking writes only.
BOOL Write(HANDLE h, const std::string& data, DWORD* done, OVERLAPPED* ov = nullptr) {
  return WriteFile(h, data.data(), static_cast<DWORD>(data.size()), done, ov);
}

// One instance at most, and the first-instance flag on top, so a second call with the same name
// fails while the first server is open. Passing 0 for `extra` gives a server whose
// ConnectNamedPipe blocks.
HANDLE MakeServer(const char* name = kName, DWORD extra = kOverlapped) {
  return CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | extra,
                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 8192, 8192, 5000, nullptr);
}

struct Pipes : ::testing::Test {
  // Has to run before the first pipe is made, because it gives the layer a folder that belongs to
  // this test alone.
  void SetUp() override { setenv(platform::kEnvDesktop, desktop.path().c_str(), 1); }
  void TearDown() override {
    // Two values mean "no handle": pipe calls fail with INVALID_HANDLE_VALUE,
    // CreateIoCompletionPort with 0.
    for (HANDLE h : {server, client, port}) {
      if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    // Also undoes the test clock when a failed ASSERT left a test before its own reset.
    platform::clock::UseRealClock();
  }

  // A connected pair: overlapped server, blocking client.
  void Connect(DWORD client_access = kReadWrite, bool client_overlapped = false) {
    server = MakeServer();
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    client = platform::OpenPipeClient(kName, client_access, client_overlapped);
    ASSERT_NE(client, INVALID_HANDLE_VALUE) << GetLastError();
    OVERLAPPED ov{};
    // The client is already there, so there is nothing to wait for: FALSE with
    // ERROR_PIPE_CONNECTED is the good outcome, and no operation stays pending on the local `ov`.
    EXPECT_FALSE(ConnectNamedPipe(server, &ov));
    EXPECT_EQ(GetLastError(), ERROR_PIPE_CONNECTED);
  }

  ipc_test::TempFolder desktop;
  HANDLE server = INVALID_HANDLE_VALUE;
  HANDLE client = INVALID_HANDLE_VALUE;
  HANDLE port = 0;
};

// At least one character must follow the prefix, so "\\.\pipe\" alone is no pipe name. The server
// part must be ".", and "pipes" does not pass for "pipe".
TEST(PipeNames, PrefixIsCheckedInEitherSpellingAndCase) {
  struct Case {
    const char* name;
    bool pipe;
  } cases[] = {
      {"\\\\.\\pipe\\quorra.x", true}, {"//./pipe/x", true},        {"\\\\.\\PIPE\\x", true},
      {"\\\\.\\pipe\\", false},        {"\\\\.\\pipes\\x", false},  {"\\\\server\\pipe\\x", false},
      {"C:\\pipe\\x", false},          {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsPipeName(c.name), c.pipe) << c.name;
}

TEST_F(Pipes, OnlyTheFirstInstanceIsMade) {
  server = MakeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // The name is taken and the call carries the first-instance flag, which makes the answer "access
  // denied" instead of "busy".
  EXPECT_EQ(MakeServer(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Pipe names ignore case; without the first-instance flag the answer is "busy".
  EXPECT_EQ(CreateNamedPipeA("\\\\.\\pipe\\QUORRA.vantor.patchmanager.upgrade.test", PIPE_ACCESS_DUPLEX, 0, 1, 0, 0,
                             0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);
  // Closing the only instance frees the name at once, so the same call succeeds again.
  ASSERT_TRUE(CloseHandle(server));
  server = MakeServer();
  EXPECT_NE(server, INVALID_HANDLE_VALUE);
}

TEST_F(Pipes, BadArgumentsAreRefused) {
  EXPECT_EQ(CreateNamedPipeA("quorra.x", PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  // Message pipes exist on Windows, but this layer takes byte pipes only. The next call fails
  // because open mode 0 names no direction.
  EXPECT_EQ(CreateNamedPipeA("\\\\.\\pipe\\x", PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE, 1, 0, 0, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CreateNamedPipeA("\\\\.\\pipe\\x", 0, 0, 1, 0, 0, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform::OpenPipeClient("not a pipe", kReadWrite, false), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST_F(Pipes, ClientWithoutServerFailsAtOnce) {
  EXPECT_EQ(platform::OpenPipeClient(kName, kReadWrite, true), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A socket left behind by a dead server is no server either.
  server = MakeServer();
  CloseHandle(server);
  // Reset so that TearDown does not close the same handle a second time.
  server = INVALID_HANDLE_VALUE;
  EXPECT_EQ(platform::OpenPipeClient(kName, kReadWrite, true), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Pipes, NamesWithOddCharactersAndLongNamesWork) {
  // Over 300 characters, with a separator and two bytes outside ASCII: more than the 255 bytes a
  // Linux file name usually may have, so the name cannot serve as a file name as it stands.
  const std::string long_name = "\\\\.\\pipe\\" + std::string(300, 'n') + "/\xc4\xe3";
  for (const std::string& name : {std::string("\\\\.\\pipe\\a b/c\\d%"), long_name}) {
    HANDLE s = MakeServer(name.c_str());
    ASSERT_NE(s, INVALID_HANDLE_VALUE) << name;
    HANDLE c = platform::OpenPipeClient(name, kReadWrite, false);
    EXPECT_NE(c, INVALID_HANDLE_VALUE) << name;
    CloseHandle(c);
    CloseHandle(s);
  }
  for (const auto& entry : std::filesystem::directory_iterator(desktop.path())) {
    // Entries must stay short because a Unix socket address has room for only 108 bytes, folder
    // included.
    EXPECT_LT(entry.path().filename().string().size(), 100u);
  }
}

TEST_F(Pipes, OverlappedAcceptCompletesOnThePort) {
  server = MakeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, 1);
  ASSERT_NE(port, 0u);
  // Binding to an existing port returns that port's handle. The key 0x1234 comes back with the
  // packets of this pipe.
  ASSERT_EQ(CreateIoCompletionPort(server, port, 0x1234, 0), port);
  EXPECT_EQ(CreateIoCompletionPort(server, port, 1, 0), 0u);  // bound once only

  OVERLAPPED ov{};
  // No client has opened the pipe yet, so the accept stays pending and `ov` must live until it
  // completes.
  EXPECT_FALSE(ConnectNamedPipe(server, &ov));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_FALSE(HasOverlappedIoCompleted(&ov));
  // Starts at 99, so the 0 checked after the packet must have been written by a call.
  DWORD bytes = 99;
  EXPECT_FALSE(GetOverlappedResult(server, &ov, &bytes, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);

  client = platform::OpenPipeClient(kName, kReadWrite, false);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ULONG_PTR key = 0;
  OVERLAPPED* done = nullptr;
  ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 5000));
  EXPECT_EQ(done, &ov);
  EXPECT_EQ(key, 0x1234u);
  EXPECT_EQ(bytes, 0u);
  // Taking the packet does not use up the result: it can still be read from the OVERLAPPED.
  EXPECT_TRUE(GetOverlappedResult(server, &ov, &bytes, FALSE));

  // The instance is taken: a second client is told "busy".
  EXPECT_EQ(platform::OpenPipeClient(kName, kReadWrite, false), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);
}

TEST_F(Pipes, BytesFlowBothWaysAsAStream) {
  Connect();
  DWORD done = 0;
  ASSERT_TRUE(Write(client, "hello ", &done));
  EXPECT_EQ(done, 6u);
  ASSERT_TRUE(Write(client, "world", &done));
  // A byte pipe: reads return what has arrived, never more than asked.
  std::string got;
  char buffer[4];
  // Write boundaries are not kept: the 11 bytes may come as 4, 4 and 3, or in smaller pieces, so
  // the loop counts bytes and not reads.
  while (got.size() < 11) {
    ASSERT_TRUE(Read(server, buffer, sizeof(buffer), &done));
    ASSERT_GT(done, 0u);
    ASSERT_LE(done, sizeof(buffer));
    got.append(buffer, done);
  }
  EXPECT_EQ(got, "hello world");

  // A big write goes out whole while the other side reads in 8192-byte pieces.
  std::string big(1 << 20, '\0');
  // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so most lost or
  // shifted bytes show up in the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  // The write blocks until all of the 1 MiB is taken, far more than the 8192 bytes asked for as
  // buffer, so the reading has to happen on another thread.
  std::thread writer([&] {
    DWORD sent = 0;
    EXPECT_TRUE(Write(server, big, &sent));
    EXPECT_EQ(sent, big.size());
  });
  std::string received;
  char chunk[8192];
  while (received.size() < big.size()) {
    ASSERT_TRUE(Read(client, chunk, sizeof(chunk), &done));
    received.append(chunk, done);
  }
  writer.join();
  EXPECT_EQ(received, big);
}

TEST_F(Pipes, OverlappedReadWaitsForData) {
  Connect();
  OVERLAPPED ov{};
  char buffer[8192];
  DWORD done = 77;
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), &done, &ov));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  // A pending read reports 0 bytes, not the 77 left in the variable; the real count comes with the
  // completion.
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(GetOverlappedResult(server, &ov, &done, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);
  ASSERT_TRUE(Write(client, "abc", &done));
  // TRUE waits for the completion, so it does not matter whether the bytes have already arrived.
  ASSERT_TRUE(GetOverlappedResult(server, &ov, &done, TRUE));
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(std::string(buffer, 3), "abc");

  // Overlapped writes complete too, and a 0-byte read is done at once. The
  // written bytes are read while the write is pending: they outlive it.
  const std::string xyz = "xyz";
  OVERLAPPED wov{};
  EXPECT_FALSE(Write(server, xyz, &done, &wov));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  ASSERT_TRUE(GetOverlappedResult(server, &wov, &done, TRUE));
  EXPECT_EQ(done, 3u);
  ASSERT_TRUE(Read(client, buffer, 3, &done));
  EXPECT_EQ(std::string(buffer, done), "xyz");
  OVERLAPPED zov{};
  // There is nothing to wait for, so the call returns TRUE itself, although the pipe holds no
  // data.
  EXPECT_TRUE(Read(server, buffer, 0, &done, &zov));
  EXPECT_TRUE(HasOverlappedIoCompleted(&zov));
}

TEST_F(Pipes, TheEventOfAnOverlappedIsResetThenSet) {
  Connect();
  // With 0 as the port, one call makes a new port and binds the server to it.
  port = CreateIoCompletionPort(server, 0, 3, 1);
  // Manual reset and set from the start: the time-out seen after Read can then only mean that Read
  // reset the event.
  HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  ASSERT_NE(event, 0u);
  char buffer[8];
  DWORD done = 0;
  for (HANDLE given : {event, event | 1}) {  // the low bit asks for no packet
    OVERLAPPED ov{};
    ov.hEvent = given;
    EXPECT_FALSE(Read(server, buffer, sizeof(buffer), nullptr, &ov));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(Write(client, "e", &done));
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetOverlappedResult(server, &ov, &done, FALSE));
    EXPECT_EQ(done, 1u);
    ULONG_PTR key = 0;
    OVERLAPPED* packet = nullptr;
    // The wait time is 0, so the packet must already be queued when the event is set. In the
    // second round the queue stays empty, since the first round took its only packet.
    EXPECT_EQ(GetQueuedCompletionStatus(port, &done, &key, &packet, 0), given == event ? TRUE : FALSE);
  }
  CloseHandle(event);
}

TEST_F(Pipes, PeerClosingFailsThePendingReadOnThePort) {
  Connect();
  port = CreateIoCompletionPort(server, 0, 5, 1);
  ASSERT_NE(port, 0u);
  OVERLAPPED ov{};
  char buffer[16];
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), nullptr, &ov));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  // Nothing was sent, so only the client's closing can end the pending read.
  CloseHandle(client);
  client = INVALID_HANDLE_VALUE;

  DWORD bytes = 1;
  ULONG_PTR key = 0;
  OVERLAPPED* done = nullptr;
  // FALSE with a non-null `done` means that a packet was taken and its operation failed; when no
  // packet was taken, `done` is null.
  EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 5000));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_EQ(done, &ov);
  EXPECT_EQ(bytes, 0u);
  EXPECT_EQ(key, 5u);

  DWORD sent = 0;
  // With the client gone, writing and reading fail with different codes, and the server cannot
  // accept anew while it still holds the old connection.
  EXPECT_FALSE(Write(server, "late", &sent));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), &sent));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  OVERLAPPED again{};
  EXPECT_FALSE(ConnectNamedPipe(server, &again));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
}

TEST_F(Pipes, CancelIoEndsPendingOperationsBeforeItReturns) {
  Connect();
  port = CreateIoCompletionPort(server, 0, 9, 1);
  OVERLAPPED ov{};
  char buffer[16];
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), nullptr, &ov));
  ASSERT_TRUE(CancelIo(server));
  // Checked without any wait: once CancelIo returns, the layer no longer uses `ov` and `buffer`,
  // so both may go out of scope.
  EXPECT_TRUE(HasOverlappedIoCompleted(&ov));
  DWORD bytes = 0;
  EXPECT_FALSE(GetOverlappedResult(server, &ov, &bytes, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
  ULONG_PTR key = 0;
  OVERLAPPED* done = nullptr;
  // A cancelled operation still queues its packet, so a loop on the port learns of each operation
  // it started.
  EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 5000));
  EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
  EXPECT_EQ(done, &ov);

  // The pipe still works afterwards.
  DWORD sent = 0;
  ASSERT_TRUE(Write(client, "ok", &sent));
  ASSERT_TRUE(Read(server, buffer, sizeof(buffer), &bytes));
  EXPECT_EQ(std::string(buffer, bytes), "ok");

  // Closing the handle ends its pending operations the same way.
  OVERLAPPED last{};
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), nullptr, &last));
  CloseHandle(server);
  server = INVALID_HANDLE_VALUE;
  EXPECT_TRUE(HasOverlappedIoCompleted(&last));
  // The handle is closed and can no longer be asked, so the status is read from the OVERLAPPED
  // itself.
  EXPECT_EQ(last.Internal, ERROR_OPERATION_ABORTED);
}

TEST_F(Pipes, DisconnectDropsTheClientAndListensAgain) {
  Connect();
  ASSERT_TRUE(DisconnectNamedPipe(server));
  char buffer[8];
  DWORD done = 0;
  // The two ends see the same disconnect differently: for the client the pipe is broken, for the
  // server there is no client.
  EXPECT_FALSE(Read(client, buffer, sizeof(buffer), &done));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), &done));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_NOT_CONNECTED);
  // The client was already dropped, so there is nothing left to disconnect.
  EXPECT_FALSE(DisconnectNamedPipe(server));
  // Until the server listens again, clients are told "busy".
  EXPECT_EQ(platform::OpenPipeClient(kName, kReadWrite, false), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);

  OVERLAPPED ov{};
  // From here on the instance can be opened again. Until a client comes, a read fails with
  // "listening" instead of "not connected".
  EXPECT_FALSE(ConnectNamedPipe(server, &ov));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_FALSE(Read(server, buffer, sizeof(buffer), &done));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_LISTENING);
  HANDLE second = platform::OpenPipeClient(kName, kReadWrite, false);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(GetOverlappedResult(server, &ov, &done, TRUE));
  ASSERT_TRUE(Write(second, "2nd", &done));
  ASSERT_TRUE(Read(server, buffer, sizeof(buffer), &done));
  EXPECT_EQ(std::string(buffer, done), "2nd");
  // The fixture does not know this handle; its own `client` still holds the dropped one.
  CloseHandle(second);
}

TEST_F(Pipes, AccessFollowsTheOpenMode) {
  // Inbound means from client to server: the server may only read, and the client here opens with
  // write access alone. The wrong direction is refused on either end, while the pipe stays usable
  // in the right one.
  server = CreateNamedPipeA(kName, PIPE_ACCESS_INBOUND, 0, 1, 0, 0, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  client = platform::OpenPipeClient(kName, GENERIC_WRITE, false);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  char buffer[4];
  EXPECT_FALSE(Write(server, "x", &done));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(Read(client, buffer, sizeof(buffer), &done));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(Write(client, "x", &done));
  ASSERT_TRUE(Read(server, buffer, sizeof(buffer), &done));
}

TEST_F(Pipes, BlockingConnectWaitsForTheClient) {
  server = MakeServer(kName, 0);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::thread opener([&] {
    // Gives ConnectNamedPipe time to start waiting. It returns TRUE for a client that arrives
    // during the wait; one that was there before gives FALSE with ERROR_PIPE_CONNECTED.
    Sleep(20);
    client = platform::OpenPipeClient(kName, kReadWrite, false);
  });
  EXPECT_TRUE(ConnectNamedPipe(server, nullptr));
  // The other thread writes `client`, so it may be read only after the join.
  opener.join();
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
}

TEST_F(Pipes, CompletionPortPostsTimeOutsAndClosing) {
  port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, 1);
  ASSERT_NE(port, 0u);
  OVERLAPPED marker{};
  // Bytes, key and pointer pass through the port unchanged and in order. `marker` belongs to no
  // operation; only its address counts.
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 42, 7, &marker));
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 0, 0, nullptr));
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  OVERLAPPED* done = nullptr;
  ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 0));
  EXPECT_EQ(bytes, 42u);
  EXPECT_EQ(key, 7u);
  EXPECT_EQ(done, &marker);
  ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 0));
  // A posted packet may carry a null pointer. The TRUE result tells it from a time-out, which also
  // leaves `done` null.
  EXPECT_EQ(done, nullptr);

  // Time-outs follow the layer clock.
  platform::clock::SetTestClock(1000, 0.0);
  std::atomic<bool> stop{false};
  // Six steps of 5000 pass the 30000 asked for, so the wait ends within milliseconds of real time.
  // The clock moves again and again because a single step could come before the wait begins.
  std::thread advancer([&] {
    while (!stop) {
      platform::clock::Advance(5000);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  // Preset to a real address, so the null checked below must come from the call.
  done = &marker;
  EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 30000));
  EXPECT_EQ(GetLastError(), ERROR_WAIT_TIMEOUT);
  EXPECT_EQ(done, nullptr);
  // The advancer must have ended before the real clock returns, or it could still call Advance on
  // it.
  stop = true;
  advancer.join();
  platform::clock::UseRealClock();

  // Closing the port wakes a thread waiting on it.
  std::atomic<pid_t> tid{0};
  std::thread waiter([&] {
    // The id is used as a Linux thread id to look up the thread's state.
    tid = static_cast<pid_t>(GetCurrentThreadId());
    OVERLAPPED* none = &marker;
    EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &none, INFINITE));
    EXPECT_EQ(GetLastError(), ERROR_ABANDONED_WAIT_0);
    EXPECT_EQ(none, nullptr);
  });
  while (tid == 0 || platform::testing::ThreadState(tid) != 'S') std::this_thread::yield();
  // Reached only after the waiter was seen in state S, asleep, so that closing meets a thread
  // inside the wait and not one on its way there.
  ASSERT_TRUE(CloseHandle(port));
  port = 0;
  // The waiter uses locals of this test by reference, so it has to end before they do.
  waiter.join();
  // `port` is 0 by now: posting to a null handle is refused.
  EXPECT_FALSE(PostQueuedCompletionStatus(port, 0, 0, nullptr));
}

TEST_F(Pipes, WritingBeforeAClientIsRefused) {
  server = MakeServer();
  OVERLAPPED cov{};
  EXPECT_FALSE(ConnectNamedPipe(server, &cov));
  DWORD done = 0;
  EXPECT_FALSE(Write(server, "early", &done));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_LISTENING);
  CloseHandle(server);  // ends the connect while `cov` still lives
  server = INVALID_HANDLE_VALUE;
  // Closing finished the connect before it returned, so the local `cov` is no longer in use when
  // the test ends.
  EXPECT_EQ(cov.Internal, ERROR_OPERATION_ABORTED);
}

// Two processes: the server here (overlapped accept, completion port), the client a probe.
TEST_F(Pipes, CarriesBytesBothWaysBetweenProcesses) {
  server = MakeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, 1);
  ASSERT_EQ(CreateIoCompletionPort(server, port, 1, 0), port);
  OVERLAPPED accept{};
  // The accept starts before the child does, which makes ERROR_IO_PENDING the only good answer
  // here; a client that came first would give ERROR_PIPE_CONNECTED.
  EXPECT_FALSE(ConnectNamedPipe(server, &accept));
  ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);

  ipc_test::Child peer("ipc_peer", {"echo", kName});
  ASSERT_TRUE(peer.started());
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  OVERLAPPED* done = nullptr;
  ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 10000));
  ASSERT_EQ(done, &accept);
  ULONG client_id = 0;
  ULONG server_id = 0;
  EXPECT_TRUE(GetNamedPipeClientProcessId(server, &client_id));
  EXPECT_TRUE(GetNamedPipeServerProcessId(server, &server_id));
  EXPECT_EQ(client_id, static_cast<ULONG>(peer.pid()));
  EXPECT_EQ(server_id, GetCurrentProcessId());

  // An empty message, a short one, one larger than the read buffer, and bytes outside ASCII.
  const std::string messages[] = {"", "hello", std::string(20000, 'q'), "\xc4\xe3\xba\xc3"};
  for (const std::string& message : messages) {
    uint32_t length = static_cast<uint32_t>(message.size());
    // A frame is a 4-byte length in the machine's byte order, then the text. "hello" goes out as 9
    // bytes, and its answer "echo:hello" comes back as 4 + 10 = 14.
    std::string frame = std::string(reinterpret_cast<char*>(&length), 4) + message;
    OVERLAPPED wov{};
    EXPECT_FALSE(Write(server, frame, nullptr, &wov));
    ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 10000));
    // One operation runs at a time, so the next packet must belong to it. `frame` and `wov` stay
    // alive until then.
    ASSERT_EQ(done, &wov);
    EXPECT_EQ(bytes, frame.size());

    const std::string expected = "echo:" + message;
    std::string answer;
    char buffer[8192];
    // An answer may arrive in pieces: for the 20000-byte message it has 4 + 20005 bytes, which
    // takes at least three reads of 8192.
    while (answer.size() < 4 + expected.size()) {
      OVERLAPPED rov{};
      EXPECT_FALSE(Read(server, buffer, sizeof(buffer), nullptr, &rov));
      ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &done, 10000)) << GetLastError();
      ASSERT_EQ(done, &rov);
      answer.append(buffer, bytes);
    }
    uint32_t answer_length = 0;
    std::memcpy(&answer_length, answer.data(), 4);
    EXPECT_EQ(answer_length, expected.size());
    EXPECT_EQ(answer.substr(4), expected);
  }
  ASSERT_TRUE(DisconnectNamedPipe(server));
  EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(Pipes, EndProcessIdsNeedAClient) {
  server = MakeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ULONG id = 7;
  EXPECT_FALSE(GetNamedPipeClientProcessId(server, &id));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_NOT_CONNECTED);
  // A failed call leaves the output as it was.
  EXPECT_EQ(id, 7u);
  client = platform::OpenPipeClient(kName, kReadWrite, false);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(GetNamedPipeServerProcessId(client, &id));
  // Both ends live in this process, so the client sees our own id as the server's.
  EXPECT_EQ(id, GetCurrentProcessId());
  // 0x7777 is a number this test never got as a handle.
  EXPECT_FALSE(GetNamedPipeClientProcessId(0x7777, &id));
}

TEST_F(Pipes, AKilledServerLeavesTheNameFree) {
  ipc_test::Child holder("ipc_peer", {"serve", kName});
  // Waiting for the line makes sure that the child holds the name before this process tries to
  // take it.
  ASSERT_EQ(holder.ReadLine(), "ready");
  EXPECT_EQ(MakeServer(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  {
    ipc_test::Child opener("ipc_peer", {"open", kName});
    EXPECT_EQ(opener.Wait(), 0);  // the other process's server accepts
  }
  holder.Kill();
  // Kill alone does not mean that the process is gone; Wait returns once it has ended, so the next
  // opener meets a dead server.
  holder.Wait();
  {
    ipc_test::Child opener("ipc_peer", {"open", kName});
    // The probe's exit code carries the result of its open: 0 for success, otherwise the error
    // number, here 2.
    EXPECT_EQ(opener.Wait(), static_cast<int>(ERROR_FILE_NOT_FOUND));
  }
  server = MakeServer();
  EXPECT_NE(server, INVALID_HANDLE_VALUE);
}

}  // namespace

namespace {

// Callers open the client end the Win32 way, through CreateFileA.
TEST_F(Pipes, CreateFileOpensTheClientEnd) {
  // CreateFileA recognises the pipe name: with no server it fails like any missing file, and
  // creates nothing.
  EXPECT_EQ(CreateFileA(kName, kReadWrite, 0, nullptr, OPEN_EXISTING, 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  server = MakeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  client = CreateFileA(kName, kReadWrite, 0, nullptr, OPEN_EXISTING, 0, 0);
  ASSERT_NE(client, INVALID_HANDLE_VALUE) << GetLastError();
  OVERLAPPED ov{};
  EXPECT_FALSE(ConnectNamedPipe(server, &ov));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_CONNECTED);
  DWORD done = 0;
  ASSERT_TRUE(Write(client, "ping", &done));
  char buffer[8] = {};
  OVERLAPPED read_ov{};
  // The bytes were sent before, so the read may finish at once or first report pending; both are
  // accepted, and `done` holds the count either way.
  if (!Read(server, buffer, sizeof(buffer), &done, &read_ov)) {
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_TRUE(GetOverlappedResult(server, &read_ov, &done, TRUE));
  }
  EXPECT_EQ(std::string(buffer, done), "ping");
}

}  // namespace
