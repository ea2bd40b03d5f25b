// The other process of the pipe and mapping tests.
//   ipc_peer echo <pipe>        open the pipe (overlapped, on a completion
//                               port); answer every framed message m with
//                               "echo:" + m until the server closes; exit 0
//   ipc_peer open <pipe>        try to open the pipe once; exit with its error (0 = opened)
//   ipc_peer serve <pipe>       make the pipe, print "ready", wait to be killed
//   ipc_peer map-reply <name>   open the mapping, print its text, write
//                               "reply:" + text after it; exit 0
//   ipc_peer map-hold <name> <text>  make the mapping with the text, print "ready", wait
// Frames: u32 little-endian length, then the bytes.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/pipe.h"

namespace {

constexpr DWORD kGenericReadWrite = GENERIC_READ | GENERIC_WRITE;

void Ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

// Overlapped I/O on one handle through a completion port, one operation at a time.
struct PortedPipe {
  HANDLE pipe;
  HANDLE port;

  bool Await(OVERLAPPED* expected, DWORD* bytes) {
    ULONG_PTR key = 0;
    OVERLAPPED* done = nullptr;
    BOOL ok = GetQueuedCompletionStatus(port, bytes, &key, &done, 10000);
    return ok && done == expected && key == 7;
  }

  bool ReadExactly(char* out, size_t size) {
    while (size > 0) {
      OVERLAPPED ov{};
      DWORD chunk = size > 8192 ? 8192 : static_cast<DWORD>(size);
      if (!ReadFile(pipe, out, chunk, nullptr, &ov) && GetLastError() != ERROR_IO_PENDING) return false;
      DWORD got = 0;
      if (!Await(&ov, &got) || got == 0) return false;
      out += got;
      size -= got;
    }
    return true;
  }

  bool WriteAll(const std::string& data) {
    OVERLAPPED ov{};
    if (!WriteFile(pipe, data.data(), static_cast<DWORD>(data.size()), nullptr, &ov) &&
        GetLastError() != ERROR_IO_PENDING) {
      return false;
    }
    DWORD sent = 0;
    return Await(&ov, &sent) && sent == data.size();
  }
};

int Echo(const char* name) {
  HANDLE pipe = platform::OpenPipeClient(name, kGenericReadWrite, true);
  if (pipe == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "open failed: %u\n", GetLastError());
    return 1;
  }
  HANDLE port = CreateIoCompletionPort(pipe, 0, 7, 1);
  if (!port) return 2;
  PortedPipe io{pipe, port};
  for (;;) {
    uint32_t length = 0;
    if (!io.ReadExactly(reinterpret_cast<char*>(&length), 4)) break;  // the server closed
    std::string message(length, '\0');
    if (!io.ReadExactly(message.data(), length)) return 3;
    std::string reply = "echo:" + message;
    uint32_t reply_length = static_cast<uint32_t>(reply.size());
    if (!io.WriteAll(std::string(reinterpret_cast<char*>(&reply_length), 4) + reply)) return 4;
  }
  CloseHandle(pipe);
  CloseHandle(port);
  return 0;
}

int Open(const char* name) {
  HANDLE pipe = platform::OpenPipeClient(name, kGenericReadWrite, false);
  if (pipe == INVALID_HANDLE_VALUE) return GetLastError() < 255 ? static_cast<int>(GetLastError()) : 255;
  CloseHandle(pipe);
  return 0;
}

int Serve(const char* name) {
  HANDLE pipe = CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE, 0, 1, 8192, 8192, 5000,
                                 nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return 2;
  Ready();
  for (;;) pause();
}

int MapReply(const char* name) {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!mapping) return 2;
  char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!view) return 3;
  std::string text(view);
  std::printf("%s\n", text.c_str());
  std::string reply = "reply:" + text;
  std::memcpy(view + text.size() + 1, reply.c_str(), reply.size() + 1);
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  return 0;
}

int MapHold(const char* name, const char* text) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name);
  if (!mapping || GetLastError() == ERROR_ALREADY_EXISTS) return 2;
  char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  if (!view) return 3;
  std::strcpy(view, text);
  Ready();
  for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  const std::string mode = argv[1];
  if (mode == "echo") return Echo(argv[2]);
  if (mode == "open") return Open(argv[2]);
  if (mode == "serve") return Serve(argv[2]);
  if (mode == "map-reply") return MapReply(argv[2]);
  if (mode == "map-hold" && argc >= 4) return MapHold(argv[2], argv[3]);
  return 100;
}
