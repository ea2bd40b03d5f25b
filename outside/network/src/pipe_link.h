// A transport socket's connection over the window-message channel: used
// when the host text is the decimal handle of a window of class
// "PipeChannelHWND". The channel library comes from the program's folder;
// its notifications, which run in the creating thread's message loop, drive
// the socket's sink.
#pragma once

#include <cstdint>

#include "pipechannel/channel_socket.h"
#include "platform/wintypes.h"
#include "outside/transport.h"

namespace network {

class PipeLink : private pipechannel::ChannelListener {
 public:
  // The channel server's window named by host and port, else 0.
  static HWND ChannelWindow(const char* host, uint16_t port);

  PipeLink(TransportSocket* owner, SocketSink* sink) : owner_(owner), sink_(sink) {}
  ~PipeLink();
  PipeLink(const PipeLink&) = delete;
  PipeLink& operator=(const PipeLink&) = delete;

  // Starts the connect; false when the library or a channel socket is missing.
  bool Connect(HWND server);
  // Every byte, in pieces of what the channel takes; -1 when it refuses.
  int Send(const void* data, int length);
  // Up to length bytes; -1 when nothing is there.
  int Recv(void* buffer, int length);
  void Close();
  bool connected() const { return connected_; }
  void SetSink(SocketSink* sink) { sink_ = sink; }
  // The server's process.
  DWORD PeerProcessId() const;

 private:
  void OnChannelData(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelUnused(pipechannel::ChannelSocket*, int) override {}
  void OnChannelAccept(pipechannel::ChannelSocket*, int) override {}
  void OnChannelConnect(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelClosed(pipechannel::ChannelSocket* socket, int status) override;

  TransportSocket* owner_;
  SocketSink* sink_;
  pipechannel::ChannelSocket* channel_ = nullptr;
  bool connected_ = false;
};

}  // namespace network
