// The contacts frame on a contacts server's stream: a frame per input,
// logged in directly to a loopback listener of the process, whose end
// writes the input (the login's answer, groups, contacts, presences,
// chats, notices and the rest) and closes; the frame's controller reads it
// through the work tree's transport and the frame handles every message
// until the link's end. A crash, a read past a message or a link that does
// not end is a finding.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QrLib/Painter/SkinImage.h"
#include "contacts/frame/QrFrameWnd.h"
#include "contacts/link/ChatProtocol.h"
#include "platform/display/display.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/mfc/afxcmn.h"
#include "platform/user/winuser.h"

namespace {

// The person's part: no companion program, every question cancelled.
class Frame : public contacts::QrFrameWnd {
 protected:
  HANDLE StartCompanion(const std::string&, const std::string&) override { return 0; }
  bool AskText(const std::string&, const std::string&, std::string*) override { return false; }
  int Confirm(const std::string&, const std::string&) override { return 2; }
};

struct Host {
  Host() {
    folder = std::filesystem::temp_directory_path() / ("contacts-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "desktop");
    setenv("PLATFORM_DESKTOP", (folder / "desktop").c_str(), 0);
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    InitCommonControls();
    // The history file goes to the host's folder.
    ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(folder.string()).c_str());
    // The module's image lists that the assets hold, in its order.
    for (const char* list : {"scrollbar", "friendlist", "chatpanel", "ctrl", "gametree", "friendskin", "toolbar",
                             "toolbar_1", "chatpanel_1", "ctrl_1", "friendskin_1", "sysmessage"}) {
      QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/" + list + ".xml");
    }
    // The lobby has the network library loaded; the controller finds it.
    platform::AddModuleRoot(CONTACTS_WORK_DIR);
    if (!::LoadLibraryA(platform::ToSystemPath(std::string(CONTACTS_WORK_DIR) + "/Bin/Network.so").c_str()))
      std::abort();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ContactsFuzzHost";
    RegisterClassExA(&wc);
    top = CreateWindowExA(0, "ContactsFuzzHost", "top", WS_POPUP | WS_VISIBLE, 40, 40, 260, 520, 0, 0, 0, nullptr);
    notify = CreateWindowExA(0, "ContactsFuzzHost", "notify", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);

    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port = ntohs(address.sin_port);
  }

  std::filesystem::path folder;
  HWND top = 0, notify = 0;
  int listener = -1;
  uint16_t port = 0;
};

Host& TheHost() {
  static Host* host = [] {
    auto* made = new Host;
    // The windows stay up to the end; the folder goes.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(TheHost().folder, ignored);
    });
    return made;
  }();
  return *host;
}

void Drain() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessageA(&msg, 0, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Dispatches this thread's messages until `done` holds; false after 10 s.
template <class Done>
bool Pump(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n, size -= static_cast<size_t>(n);
  }
  return true;
}

// The wire: u8 id, 24-bit big-endian length, the payload; str(N) a count
// (the 0xFF + u16 form above 254) and the bytes; numbers little-endian.
std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }
std::string U16(uint16_t v) { return U8(v & 0xFF) + U8(v >> 8); }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
std::string Str(const std::string& bytes) {
  return (bytes.size() < 255 ? U8(static_cast<uint8_t>(bytes.size())) : U8(0xFF) + U16(uint16_t(bytes.size()))) +
         bytes;
}
std::string Message(uint8_t id, const std::string& payload) {
  const size_t n = payload.size();
  return U8(id) + U8(uint8_t(n >> 16)) + U8(uint8_t(n >> 8)) + U8(uint8_t(n)) + payload;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  namespace wire = contacts::wire;
  // A login answered with the own record, two groups, contacts in them,
  // their presences and a contact's status; then a chat line; a refused login.
  std::string login = Message(wire::kLoginResult, U8(0) + Str("7.4242") + Str("s") + U8(0) + U32(5151) + Str("\xE6\x88\x91") +
                                      U8(0) + U8(0) + U32(0) + Str(""));
  login += Message(wire::kGroupListNotice, U16(1) + Str("friends"));
  login += Message(wire::kGroupListNotice, U16(2) + Str("\xE5\x90\x8C\xE4\xBA\x8B"));
  const char* contacts[][3] = {{"7.1", "friends", "Ming"}, {"7.2", "\xE5\x90\x8C\xE4\xBA\x8B", "Li"},
                               {"7.9", "strangers", "Lu"}};
  for (const auto& c : contacts) login += Message(wire::kFriendEntryNotice, Str(c[0]) + Str(c[1]) + Str(c[2]) + Str(""));
  for (const auto& c : contacts) login += Message(wire::kPresenceNotice, Str(c[0]) + U8(5));
  login += Message(wire::kFriendInfoNotice, U32(1) + Str("7.1") + Str("desc=playing;roomid=88"));
  const std::string chat = login + Message(wire::kChatNotice, Str("7.1") + U16(1) + Str("hello <b>there</b>"));
  const std::string refused = Message(wire::kLoginResult, U8(3) + Str("7.4242"));
  return {login, chat, refused};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host& host = TheHost();
  auto frame = std::make_unique<Frame>();
  if (!frame->Create(RECT{6, 22, 244, 494}, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, host.top)) std::abort();
  frame->SetNotifyWindow(host.notify);
  Drain();
  frame->LoginDirect("127.0.0.1", host.port, 4242, 7, "tester", "x");
  // The connect is under way: its end is taken from the backlog.
  const int fd = accept(host.listener, nullptr, nullptr);
  if (fd < 0) std::abort();
  contacts::FriendControler& controler = frame->Controler();
  if (!Pump([&] { return controler.GetLinkState() != contacts::FriendControler::kLoggingIn; })) std::abort();
  WriteAll(fd, reinterpret_cast<const char*>(data), size);
  shutdown(fd, SHUT_WR);
  // Everything written is read before the end is seen.
  if (!Pump([&] { return controler.GetLinkState() == contacts::FriendControler::kDisconnected; })) std::abort();
  close(fd);
  frame.reset();
  Drain();
  return 0;
}
