// The window-message socket layer: one non-blocking Windows Sockets handle
// per NetSocket, every socket's events posted to the one hidden window
// "SOKWIN" and handed to the socket's SocketSink on the thread that pumps
// that window. The window lives while at least one NetSocket does; its
// destruction posts the quit message.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace doudizhu::engine {

// The event message of the hidden window: word parameter the socket handle,
// long parameter event | error << 16.
inline constexpr UINT kSocketEventMessage = 2024;  // WM_USER + 1000
inline constexpr const char* kSocketWindowClass = "SOKWIN";
inline constexpr uint32_t kNoSocketHandle = 0xFFFFFFFFu;

class NetSocket;

// The owner's receiver of socket events, in this order.
class SocketSink {
 public:
  virtual ~SocketSink() = default;
  virtual void OnReceiveReady(NetSocket* socket, int32_t error);
  virtual void OnSendReady(NetSocket* socket, int32_t error);
  virtual void OnAcceptReady(NetSocket* socket, int32_t error);
  virtual void OnConnectFinished(NetSocket* socket, int32_t error);
  virtual void OnConnectionClosed(NetSocket* socket, int32_t error);
};

// Windows Sockets start-up asking for 1.1: 0, or the start-up's error. A
// library answering with another version is released again (still 0).
int StartNetwork();

class NetSocket {
 public:
  // A new socket (the first one makes the hidden window), or null.
  static NetSocket* Create();

  virtual void Destroy();                                          // 0
  virtual SocketSink* SetSink(SocketSink* sink);                   // 1
  // The IPv4 address in network order, also written to out; on error the
  // error code with out 0.
  virtual uint32_t GetPeerAddress(uint32_t* out);                  // 2
  virtual uint32_t GetLocalAddress(uint32_t* out);                 // 3
  // Dotted text (at least 16 bytes) and the port; false for a null text
  // or an error.
  virtual bool GetPeerName(char* text, uint16_t* port);            // 4
  virtual bool GetLocalName(char* text, uint16_t* port);           // 5
  virtual bool IsOpen();                                           // 6
  virtual bool IsConnected();                                      // 7
  // True only when connected at once; normally false, and the outcome
  // comes as the connect event.
  virtual bool Connect(uint16_t port, const char* host);           // 8
  virtual bool Bind(uint16_t port, const char* address);           // 9
  virtual bool Listen(int32_t backlog);                            // 10
  // `out` must hold null; true with the new socket in it.
  virtual bool Accept(NetSocket** out);                            // 11
  virtual int32_t Send(const void* data, int32_t length, int32_t flags);     // 12
  virtual int32_t SendAll(const void* data, int32_t length, int32_t flags);  // 13
  // Bytes received, 0 when the peer closed (the socket is then closed), -1
  // otherwise.
  virtual int32_t Receive(void* buffer, int32_t size, int32_t flags);        // 14
  virtual int32_t Read(void* buffer, int32_t size, int32_t flags);           // 15
  virtual uint32_t GetHandle();                                    // 16
  virtual int32_t GetLastError();                                  // 17

  // The event handling of the hidden window for this socket's handle.
  void OnSelectEvent(uint32_t handle, LPARAM event);
  // -1 without a handle, else closesocket's result.
  int Close();

 protected:
  NetSocket() = default;
  virtual ~NetSocket() = default;
  NetSocket(const NetSocket&) = delete;
  NetSocket& operator=(const NetSocket&) = delete;

 private:
  using SinkCall = void (SocketSink::*)(NetSocket*, int32_t);

  bool Register(uint32_t handle, long events);
  // Read and write: an error breaks the socket; then the sink.
  void StreamEvent(int32_t error, SinkCall call);
  // Connect and accept: connected unless an error, which closes the handle
  // after the sink heard it.
  void FinishEvent(int32_t error, SinkCall call);
  bool OpenHandle(long events);
  void ConnectEvent(int32_t error);
  void ClosedEvent();
  void CloseAndClear();
  // Calls the sink, when there is one. False when the sink destroyed the
  // socket: the caller returns at once without touching it.
  template <typename Call>
  bool CallSink(Call call);

  SocketSink* sink_ = nullptr;
  uint32_t handle_ = kNoSocketHandle;
  uint8_t connected_ = 0;
  uint8_t broken_ = 0;
  int32_t last_error_ = 0;
  int dispatching_ = 0;
  bool doomed_ = false;
};

// The hidden window (0 while no socket exists) and the number of sockets.
HWND GetSocketWindow();
int GetSocketUseCount();

}  // namespace doudizhu::engine
