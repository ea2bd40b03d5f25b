// The socket objects of the outside transport library and the event sink
// their users implement. One interface for every caller: the lobby-side
// operations first, in their slot order, then those of the room and the
// game clients (connected, open and listening queries, bind, listen, accept,
// bound address), the peer address of the contacts link and the peer
// process of the room's channel server. Lobby-side
// callers use only the first nine.
//
// Sink calls arrive on the thread that created the socket, through its
// message queue; "data arrived" repeats while unread data remains.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

class TransportSocket;

// Kinds asked of QTPInterface.
inline constexpr DWORD kTransportPlainSocket = 0x10001;
inline constexpr DWORD kTransportProxySocket = 0x10002;
inline constexpr DWORD kTransportWebRequest = 0x20001;

// The transport library's factory: an object of the kind, or null. For the
// socket kinds the result is a TransportSocket*, for the web request kind a
// WebRequest*.
typedef void* (*QTPInterfaceFn)(DWORD kind, DWORD reserved);

// Five slots, each (source socket, error). Callers implement what they use.
class SocketSink {
 public:
  // error 0: data may be read; else a receive failure.
  virtual void OnReceive(TransportSocket* socket, int error) { (void)socket, (void)error; }
  // Free for a send-ready report; left empty by the lobby and the room.
  virtual void OnSendReady(TransportSocket* socket, int error) { (void)socket, (void)error; }
  // Accept result on a listening socket.
  virtual void OnAccept(TransportSocket* socket, int error) { (void)socket, (void)error; }
  // error 0: connected; else the failure code.
  virtual void OnConnect(TransportSocket* socket, int error) { (void)socket, (void)error; }
  // The connection ended.
  virtual void OnClose(TransportSocket* socket, int error) { (void)socket, (void)error; }

 protected:
  ~SocketSink() = default;
};

class TransportSocket {
 public:
  // Destroys the socket.
  virtual void Release() = 0;
  // The caller owns the sink.
  virtual void SetSink(SocketSink* sink) = 0;
  // Asynchronous: non-zero when started; the outcome arrives on OnConnect.
  // A closed socket may connect again.
  virtual BOOL Connect(uint16_t port, const char* host) = 0;
  // Harmless when not connected.
  virtual void Close() = 0;
  // One whole frame; the count taken (the transport keeps what it could not
  // write at once and sends it in order).
  virtual int Send(const void* data, int length, int flags = 0) = 0;
  // Up to length bytes that arrived; 0 or less when nothing was read.
  virtual int Recv(void* buffer, int length, int flags = 0) = 0;
  // (0, 0, null, null, null) means direct; before Connect on the proxy kind.
  virtual void SetProxy(uint16_t type, int port, const char* host, const char* user, const char* password) = 0;
  // Non-zero when the connection ended with a failure.
  virtual BOOL IsFailed() = 0;
  virtual int GetErrorCode() = 0;

  virtual BOOL IsConnected() = 0;
  virtual BOOL IsOpen() = 0;
  virtual BOOL IsListening() = 0;
  // (null or "0", 0): any local address, an ephemeral port.
  virtual BOOL Bind(const char* host, uint16_t port) = 0;
  virtual BOOL Listen(int backlog) = 0;
  // Accepts a waiting connection into `into`; true when one was accepted.
  virtual BOOL Accept(TransportSocket* into) = 0;
  // The bound address: numeric host text (when host is not null) and port.
  virtual BOOL GetSockName(char* host, int host_size, uint16_t* port) = 0;
  // The connected peer's address, in the same form (for logs).
  virtual BOOL GetPeerName(char* host, int host_size, uint16_t* port) = 0;
  // For a connection over the loopback address: the id of the one process
  // of this user holding the other end; 0 when it cannot be told (another
  // machine, another user, several holders, no connection).
  virtual DWORD GetPeerProcessId() = 0;

 protected:
  ~TransportSocket() = default;
};

class WebRequest;

class WebRequestSink {
 public:
  // status 0: success; `answer` is the response text.
  virtual void OnResponse(WebRequest* request, int status, const char* answer, DWORD extra) = 0;
  // The answer as bytes: `data` holds `length` bytes (zero bytes too) and a
  // zero byte after them. What the library calls; by default it hands the
  // text form to OnResponse, which ends at the first zero byte.
  virtual void OnResponseData(WebRequest* request, int status, const char* data, size_t length, DWORD extra) {
    (void)length;
    OnResponse(request, status, data, extra);
  }

 protected:
  ~WebRequestSink() = default;
};

class WebRequest {
 public:
  virtual void Release() = 0;
  virtual void SetSink(WebRequestSink* sink) = 0;
  // Starts the request for one web address.
  virtual BOOL Get(const char* address) = 0;

 protected:
  ~WebRequest() = default;
};
