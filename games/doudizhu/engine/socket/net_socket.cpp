#include "doudizhu/engine/socket/net_socket.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"

namespace doudizhu::engine {

using platform::winsock::accept;
using platform::winsock::bind;
using platform::winsock::closesocket;
using platform::winsock::connect;
using platform::winsock::gethostbyname;
using platform::winsock::getpeername;
using platform::winsock::getsockname;
using platform::winsock::inet_addr;
using platform::winsock::listen;
using platform::winsock::recv;
using platform::winsock::send;
using platform::winsock::WSAAsyncSelect;
using platform::winsock::WSACleanup;
using platform::winsock::WSAGetLastError;
using platform::winsock::WSAStartup;

namespace {

constexpr long kAllEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
constexpr long kStreamEvents = FD_READ | FD_WRITE | FD_CLOSE;

HWND socket_window = 0;
int use_count = 0;

std::map<uint32_t, NetSocket*>& NetSocketMap() {
  static std::map<uint32_t, NetSocket*> map;
  return map;
}

LRESULT CALLBACK SocketWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  if (message == kSocketEventMessage && wparam != 0) {
    const uint32_t handle = static_cast<uint32_t>(wparam);
    auto found = NetSocketMap().find(handle);
    if (found != NetSocketMap().end()) found->second->OnSelectEvent(handle, lparam);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool MakeSocketWindow() {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SocketWindowProc;
  wc.lpszClassName = kSocketWindowClass;
  RegisterClassA(&wc);  // a second registration failing is harmless
  socket_window = CreateWindowExA(0, kSocketWindowClass, kSocketWindowClass, WS_POPUP | WS_CHILD, 0, 0, 0, 0, 0, 0,
                                  0, nullptr);
  // A child without a parent is refused here: a hidden popup serves.
  if (socket_window == 0)
    socket_window = CreateWindowExA(0, kSocketWindowClass, kSocketWindowClass, WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  return socket_window != 0;
}

void WriteDotted(uint32_t address, char* text) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&address);
  std::snprintf(text, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

// Address of one end: the address, or the error with out 0.
uint32_t EndAddress(uint32_t handle, bool peer, uint32_t* out, uint16_t* port, int* error) {
  sockaddr_in address{};
  int length = sizeof address;
  const int r = peer ? getpeername(handle, reinterpret_cast<sockaddr*>(&address), &length)
                     : getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
  if (r != 0) {
    *error = WSAGetLastError();
    if (out) *out = 0;
    return static_cast<uint32_t>(*error);
  }
  *error = 0;
  if (out) *out = address.sin_addr.s_addr;
  if (port) *port = ntohs(address.sin_port);
  return address.sin_addr.s_addr;
}

}  // namespace

void SocketSink::OnReceiveReady(NetSocket*, int32_t) {}
void SocketSink::OnSendReady(NetSocket*, int32_t) {}
void SocketSink::OnAcceptReady(NetSocket*, int32_t) {}
void SocketSink::OnConnectFinished(NetSocket*, int32_t) {}
void SocketSink::OnConnectionClosed(NetSocket*, int32_t) {}

int StartNetwork() {
  WSADATA data;
  const int error = WSAStartup(257, &data);
  if (error != 0) return error;
  if (data.wVersion != 257) WSACleanup();
  return 0;
}

HWND GetSocketWindow() { return socket_window; }
int GetSocketUseCount() { return use_count; }

NetSocket* NetSocket::Create() {
  if (use_count == 0 && !MakeSocketWindow()) return nullptr;
  ++use_count;
  return new NetSocket;
}

template <typename Call>
bool NetSocket::CallSink(Call call) {
  if (sink_ == nullptr) return true;
  ++dispatching_;
  call(sink_);
  --dispatching_;
  if (!doomed_) return true;
  if (dispatching_ == 0) delete this;
  return false;
}

void NetSocket::Destroy() {
  if (doomed_) return;
  sink_ = nullptr;
  Close();
  connected_ = 0;
  broken_ = 0;
  last_error_ = 0;
  doomed_ = true;
  if (--use_count == 0 && socket_window != 0) {
    HWND window = socket_window;
    socket_window = 0;
    DestroyWindow(window);
  }
  // Destroyed from inside one of its own sink calls: freed when that returns.
  if (dispatching_ == 0) delete this;
}

SocketSink* NetSocket::SetSink(SocketSink* sink) {
  sink_ = sink;
  return sink_;
}

uint32_t NetSocket::GetPeerAddress(uint32_t* out) {
  int error;
  return EndAddress(handle_, true, out, nullptr, &error);
}

uint32_t NetSocket::GetLocalAddress(uint32_t* out) {
  int error;
  return EndAddress(handle_, false, out, nullptr, &error);
}

bool NetSocket::GetPeerName(char* text, uint16_t* port) {
  if (text == nullptr) return false;
  int error;
  const uint32_t address = EndAddress(handle_, true, nullptr, port, &error);
  if (error != 0) return false;
  WriteDotted(address, text);
  return true;
}

bool NetSocket::GetLocalName(char* text, uint16_t* port) {
  if (text == nullptr) return false;
  int error;
  const uint32_t address = EndAddress(handle_, false, nullptr, port, &error);
  if (error != 0) return false;
  WriteDotted(address, text);
  return true;
}

bool NetSocket::IsOpen() { return handle_ != kNoSocketHandle && broken_ == 0; }
bool NetSocket::IsConnected() { return connected_ != 0; }

bool NetSocket::Register(uint32_t handle, long events) {
  if (WSAAsyncSelect(handle, socket_window, kSocketEventMessage, events) != 0) {
    last_error_ = WSAGetLastError();
    closesocket(handle);
    return false;
  }
  if (handle_ != kNoSocketHandle && handle_ != handle) Close();
  connected_ = 1;
  handle_ = handle;
  NetSocketMap()[handle] = this;
  return true;
}

// Steps shared by connect and bind: a fresh TCP handle registered for every
// event.
bool NetSocket::OpenHandle(long events) {
  if (IsConnected() || IsOpen()) return false;
  Close();
  last_error_ = 0;
  connected_ = 0;
  broken_ = 0;
  const SOCKET handle = platform::winsock::socket(AF_INET, SOCK_STREAM, 0);
  if (handle == INVALID_SOCKET) {
    last_error_ = WSAGetLastError();
    return false;
  }
  return Register(handle, events);
}

bool NetSocket::Connect(uint16_t port, const char* host) {
  if (!OpenHandle(kAllEvents)) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = static_cast<in_addr_t>(inet_addr(host));
  if (address.sin_addr.s_addr == INADDR_NONE) {
    hostent* entry = gethostbyname(host);
    if (entry == nullptr || entry->h_addr_list[0] == nullptr) {
      ConnectEvent(WSAGetLastError());
      return false;
    }
    std::memcpy(&address.sin_addr, entry->h_addr_list[0], sizeof address.sin_addr);
  }
  if (connect(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int error = WSAGetLastError();
    if (error != WSAEWOULDBLOCK) ConnectEvent(error);
    return false;
  }
  WSAAsyncSelect(handle_, socket_window, kSocketEventMessage, kStreamEvents);
  return true;
}

bool NetSocket::Bind(uint16_t port, const char* address) {
  if (!OpenHandle(kAllEvents)) return false;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (address != nullptr) {
    local.sin_addr.s_addr = static_cast<in_addr_t>(inet_addr(address));
    if (local.sin_addr.s_addr == INADDR_NONE) {
      last_error_ = WSAEINVAL;
      return false;
    }
  }
  if (bind(handle_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    last_error_ = WSAGetLastError();
    return false;
  }
  return true;
}

bool NetSocket::Listen(int32_t backlog) {
  if (listen(handle_, backlog) != 0) {
    last_error_ = WSAGetLastError();
    return false;
  }
  return true;
}

bool NetSocket::Accept(NetSocket** out) {
  if (out == nullptr || *out != nullptr) return false;
  const SOCKET handle = accept(handle_, nullptr, nullptr);
  if (handle == INVALID_SOCKET) {
    last_error_ = WSAGetLastError();
    *out = nullptr;
    return false;
  }
  NetSocket* made = Create();
  if (made == nullptr) {
    // No object for the handle: it is not left open.
    closesocket(handle);
    return false;
  }
  if (!made->Register(handle, kStreamEvents)) {
    last_error_ = made->last_error_;
    made->Destroy();
    return false;
  }
  *out = made;
  return true;
}

int32_t NetSocket::Send(const void* data, int32_t length, int32_t flags) {
  if (handle_ == kNoSocketHandle) {
    last_error_ = WSAENOTSOCK;
    return -1;
  }
  if (broken_ != 0 || connected_ == 0) return -1;
  const int sent = send(handle_, static_cast<const char*>(data), length, flags);
  if (sent >= 0) return sent;
  last_error_ = WSAGetLastError();
  if (last_error_ != WSAEWOULDBLOCK) StreamEvent(last_error_, &SocketSink::OnSendReady);
  return -1;
}

int32_t NetSocket::SendAll(const void* data, int32_t length, int32_t flags) {
  if (handle_ == kNoSocketHandle) {
    last_error_ = WSAENOTSOCK;
    return -1;
  }
  if (broken_ != 0 || connected_ == 0) return -1;
  const char* rest = static_cast<const char*>(data);
  int32_t left = length;
  while (left > 0) {
    const int sent = send(handle_, rest, left, flags);
    if (sent < 0) {
      last_error_ = WSAGetLastError();
      if (last_error_ != WSAEWOULDBLOCK) StreamEvent(last_error_, &SocketSink::OnSendReady);
      return -1;
    }
    rest += sent;
    left -= sent;
  }
  return length;
}

int32_t NetSocket::Receive(void* buffer, int32_t size, int32_t flags) {
  if (handle_ == kNoSocketHandle) {
    last_error_ = WSAENOTSOCK;
    return -1;
  }
  if (broken_ != 0 || connected_ == 0) return -1;
  const int got = recv(handle_, static_cast<char*>(buffer), size, flags);
  if (got > 0) return got;
  if (got == 0) {
    connected_ = 0;
    last_error_ = WSAGetLastError();
    ClosedEvent();
    return 0;
  }
  last_error_ = WSAGetLastError();
  if (last_error_ != WSAEWOULDBLOCK) StreamEvent(last_error_, &SocketSink::OnReceiveReady);
  return -1;
}

int32_t NetSocket::Read(void* buffer, int32_t size, int32_t flags) { return Receive(buffer, size, flags); }

uint32_t NetSocket::GetHandle() { return handle_; }
int32_t NetSocket::GetLastError() { return last_error_; }

int NetSocket::Close() {
  if (handle_ == kNoSocketHandle) return -1;
  const uint32_t handle = handle_;
  NetSocketMap().erase(handle);
  WSAAsyncSelect(handle, socket_window, kSocketEventMessage, 0);
  handle_ = kNoSocketHandle;
  return closesocket(handle);
}

void NetSocket::CloseAndClear() {
  Close();
  connected_ = 0;
  broken_ = 0;
  last_error_ = 0;
}

void NetSocket::StreamEvent(int32_t error, SinkCall call) {
  if (error != 0) {
    broken_ = 1;
    last_error_ = error;
  }
  CallSink([&](SocketSink* sink) { (sink->*call)(this, error); });
}

void NetSocket::FinishEvent(int32_t error, SinkCall call) {
  if (error != 0) {
    last_error_ = error;
    connected_ = 0;
  } else {
    connected_ = 1;
  }
  if (!CallSink([&](SocketSink* sink) { (sink->*call)(this, error); })) return;
  if (error != 0) CloseAndClear();
}

void NetSocket::ConnectEvent(int32_t error) { FinishEvent(error, &SocketSink::OnConnectFinished); }

void NetSocket::ClosedEvent() {
  broken_ = 0;
  const int32_t error = last_error_;
  if (!CallSink([&](SocketSink* sink) { sink->OnConnectionClosed(this, error); })) return;
  CloseAndClear();
}

void NetSocket::OnSelectEvent(uint32_t handle, LPARAM event) {
  if (handle != handle_) return;
  const int32_t error = WSAGETSELECTERROR(event);
  switch (WSAGETSELECTEVENT(event)) {
    case FD_READ:
      StreamEvent(error, &SocketSink::OnReceiveReady);
      break;
    case FD_WRITE:
      StreamEvent(error, &SocketSink::OnSendReady);
      break;
    case FD_ACCEPT:
      FinishEvent(error, &SocketSink::OnAcceptReady);
      break;
    case FD_CONNECT:
      ConnectEvent(error);
      break;
    case FD_CLOSE:
      last_error_ = error;
      ClosedEvent();
      break;
    default:
      break;
  }
}

}  // namespace doudizhu::engine
