// The window-message channel of the `PipeChannel` library: a connected,
// ordered byte stream between two processes of one desktop, carried in
// WM_COPYDATA records between two hidden windows of class "PipeChannelHWND".
// Callers bind the three exports by name and call the socket's operations
// by position; everything runs on the thread that made the socket's window.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace pipechannel {

// A 16-byte interface identifier.
struct ChannelId {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};
static_assert(sizeof(ChannelId) == 16);

// {633937e3-64b6-40c2-94b3-5a0f4149245d}
inline constexpr ChannelId kChannelSocketId = {0x633937e3, 0x64b6, 0x40c2, {0x94, 0xb3, 0x5a, 0x0f, 0x41, 0x49, 0x24, 0x5d}};
// {a55a8d8e-83b5-440d-9e10-d5083cc4c0f5}
inline constexpr ChannelId kChannelListenerId = {0xa55a8d8e, 0x83b5, 0x440d, {0x9e, 0x10, 0xd5, 0x08, 0x3c, 0xc4, 0xc0, 0xf5}};

inline constexpr char kChannelWindowClass[] = "PipeChannelHWND";

// Results.
inline constexpr int kChannelError = -1;
inline constexpr int kChannelNotImplemented = -4;
inline constexpr int kChannelNullPointer = -5;
inline constexpr int kChannelNoInterface = -6;
inline constexpr int kChannelNothingToRead = -20000;
inline constexpr int kChannelNotDelivered = -20001;
// Notification statuses.
inline constexpr int kChannelConnectFailed = -10001;
inline constexpr int kChannelPeerGone = -10002;

// Record kinds (dwData of WM_COPYDATA).
inline constexpr uint32_t kRecordConnect = 1000;
inline constexpr uint32_t kRecordConfirm = 2000;
inline constexpr uint32_t kRecordFinal = 3000;
inline constexpr uint32_t kRecordClose = 4000;
inline constexpr uint32_t kRecordData = 5000;
inline constexpr uint32_t kRecordDataAck = 6000;
inline constexpr size_t kControlRecordSize = 16;
inline constexpr size_t kDataHeaderSize = 20;
inline constexpr size_t kMaxDataBytes = 4096;

// Own messages posted for the listener.
inline constexpr UINT kNotifyData = 1124;
inline constexpr UINT kNotifyUnused = 1224;
inline constexpr UINT kNotifyAccept = 1324;
inline constexpr UINT kNotifyConnect = 1424;
inline constexpr UINT kNotifyClosed = 1524;
inline constexpr UINT_PTR kPeerWatchTimer = 2000;

// States.
enum ChannelState : uint32_t { kStateClosed = 0, kStateListening = 3, kStateAccepted = 4, kStateConfirmed = 5, kStateConnected = 6 };

class ChannelSocket;

// The owner's object; the library calls it from the posted notifications.
class ChannelListener {
 public:
  virtual void OnChannelData(ChannelSocket* socket, int status) = 0;
  virtual void OnChannelUnused(ChannelSocket* socket, int status) = 0;
  virtual void OnChannelAccept(ChannelSocket* socket, int status) = 0;
  virtual void OnChannelConnect(ChannelSocket* socket, int status) = 0;
  virtual void OnChannelClosed(ChannelSocket* socket, int status) = 0;

 protected:
  ~ChannelListener() = default;
};

// The 24 operations, in their binding order.
class ChannelSocket {
 public:
  virtual int QueryInterface(const ChannelId* id, void** out) = 0;            // 1
  virtual int Reference() = 0;                                                // 2
  virtual int Release() = 0;                                                  // 3
  virtual int SetListener(ChannelListener* listener) = 0;                     // 4
  virtual int Connect(int unused, HWND peer) = 0;                             // 5
  virtual int Create(const char* name, HWND owner) = 0;                       // 6
  virtual int Listen() = 0;                                                   // 7
  virtual int Reserved8(int a) = 0;                                           // 8
  virtual int Close() = 0;                                                    // 9
  virtual int GetName(char* buffer, int size) = 0;                            // 10
  virtual HWND GetWindow() = 0;                                               // 11
  virtual int GetPeerName(char* buffer, int size) = 0;                        // 12
  virtual HWND GetPeerWindow() = 0;                                           // 13
  virtual int Send(const void* data, int length) = 0;                         // 14
  virtual int Send2(const void* data, int length) = 0;                        // 15
  virtual int Recv(void* buffer, int length) = 0;                             // 16
  virtual int Recv2(void* buffer, int length) = 0;                            // 17
  virtual int Reserved18(int a, int b, int c) = 0;                            // 18
  virtual int Reserved19(int a, int b, int c) = 0;                            // 19
  virtual int Reserved20(int a, int b, int c) = 0;                            // 20
  virtual int Reserved21(int a, int b, int c) = 0;                            // 21
  virtual HWND GetWindow2() = 0;                                              // 22
  virtual int IsConnected() = 0;                                              // 23
  virtual int Reserved24() = 0;                                               // 24

 protected:
  ~ChannelSocket() = default;
};

// The exports.
typedef int (*PipeChannelInitializeFn)(int);
typedef int (*PipeChannelUninitializeFn)();
typedef int (*PipeChannelCreateInterfaceFn)(const ChannelId* id, void** out);

}  // namespace pipechannel
