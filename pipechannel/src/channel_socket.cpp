// One end of the window-message channel: its hidden window, the records it
// sends and takes, the notifications it posts to itself for the listener,
// the peer watch and the receive buffer.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "pipechannel/channel_socket.h"
#include "platform/kernel/clock.h"
#include "platform/user/system.h"
#include "platform/user/winuser.h"

namespace pipechannel {

namespace {

constexpr size_t kGrowthStep = 262144;

bool SameId(const ChannelId* a, const ChannelId& b) { return a && std::memcmp(a, &b, sizeof b) == 0; }

uint32_t U32At(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t HandleWord(HWND window) { return static_cast<uint32_t>(window); }


LRESULT CALLBACK ChannelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class ChannelEnd final : public ChannelSocket {
 public:
  // --- the operations ---
  int QueryInterface(const ChannelId* id, void** out) override {
    if (!out) return kChannelNullPointer;
    if (SameId(id, kChannelSocketId)) {
      Reference();
      *out = static_cast<ChannelSocket*>(this);
      return 0;
    }
    if (SameId(id, kChannelListenerId)) {
      *out = listener_;
      return 0;
    }
    return kChannelNoInterface;
  }
  int Reference() override { return kChannelNotImplemented; }
  int Release() override {
    CloseHandling();
    std::free(buffer_);
    delete this;
    return 0;
  }
  int SetListener(ChannelListener* listener) override {
    listener_ = listener;
    return 0;
  }
  int Connect(int, HWND peer) override {
    if (window_ || !IsWindow(peer)) return kChannelError;
    if (Create(nullptr, peer) != 0) return kChannelError;
    peer_ = peer;
    role_ = 2;
    state_ = kStateListening;
    peer_tick_ = tick_;
    peer_set_time_ = static_cast<uint32_t>(std::time(nullptr));
    SendControl(kRecordConnect, 0, tick_, HandleWord(window_), 0);
    return 0;
  }
  int Create(const char* name, HWND owner) override {
    if (window_) return kChannelError;
    const char* title = name && *name ? name : kChannelWindowClass;
    HWND window = CreateWindowExA(0, kChannelWindowClass, title, 0, 0, 0, 0, 0, owner, 0, GetModuleHandleA(nullptr), nullptr);
    if (!window) return kChannelError;
    window_ = window;
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    tick_ = GetTickCount();
    created_time_ = static_cast<uint32_t>(std::time(nullptr));
    SetTimer(window_, kPeerWatchTimer, 1000, nullptr);
    return 0;
  }
  int Listen() override {
    if (role_ != 0 || !window_) return kChannelError;
    role_ = 1;
    state_ = kStateListening;
    return 0;
  }
  int Reserved8(int) override { return kChannelNotImplemented; }
  int Close() override {
    if (window_) {
      HWND window = window_;
      DestroyWindow(window);  // WM_DESTROY runs the close handling
    }
    ClearEnds();
    return 0;
  }
  int GetName(char* buffer, int size) override {
    if (!window_) return kChannelError;
    return GetWindowTextA(window_, buffer, size);
  }
  HWND GetWindow() override { return window_; }
  int GetPeerName(char* buffer, int size) override {
    if (!peer_ || !IsWindow(peer_)) return kChannelError;
    return GetWindowTextA(peer_, buffer, size);
  }
  HWND GetPeerWindow() override { return peer_; }
  int Send(const void* data, int length) override {
    if (!peer_ || !WindowAlive(peer_)) return kChannelError;
    if (state_ != kStateConnected || length < 0 || (length > 0 && !data)) return kChannelNotDelivered;
    const size_t n = length > static_cast<int>(kMaxDataBytes) ? kMaxDataBytes : static_cast<size_t>(length);
    uint8_t record[kDataHeaderSize + kMaxDataBytes];
    PutU32(record, 0);
    PutU32(record + 4, tick_);
    PutU32(record + 8, HandleWord(window_));
    PutU32(record + 12, 0);
    PutU32(record + 16, static_cast<uint32_t>(n));
    if (n) std::memcpy(record + kDataHeaderSize, data, n);
    refused_ = false;
    // The peer's acknowledgement arrives while this send waits.
    if (!SendRecord(kRecordData, record, kDataHeaderSize + n)) {
      // A peer found gone is an error, as when it was gone before the send.
      return IsWindow(peer_) ? kChannelNotDelivered : kChannelError;
    }
    if (refused_) return kChannelNotDelivered;
    return static_cast<int>(n);
  }
  int Send2(const void* data, int length) override { return Send(data, length); }
  int Recv(void* buffer, int length) override {
    // Bytes that arrived before the peer closed or vanished are still read.
    if (count_ == 0 || length <= 0 || !buffer) {
      if (!peer_ || !WindowAlive(peer_)) return kChannelError;
      return kChannelNothingToRead;
    }
    if (state_ != kStateConnected && !closing_) {
      if (!peer_ || !WindowAlive(peer_)) return kChannelError;
      return kChannelNothingToRead;
    }
    const size_t n = static_cast<size_t>(length) < count_ ? static_cast<size_t>(length) : count_;
    std::memcpy(buffer, buffer_, n);
    std::memmove(buffer_, buffer_ + n, count_ - n);
    count_ -= n;
    return static_cast<int>(n);
  }
  int Recv2(void* buffer, int length) override { return Recv(buffer, length); }
  int Reserved18(int, int, int) override { return kChannelNotImplemented; }
  int Reserved19(int, int, int) override { return kChannelNotImplemented; }
  int Reserved20(int, int, int) override { return kChannelNotImplemented; }
  int Reserved21(int, int, int) override { return kChannelNotImplemented; }
  HWND GetWindow2() override { return window_; }
  int IsConnected() override {
    return window_ && IsWindow(window_) && peer_ && IsWindow(peer_) && state_ == kStateConnected ? 1 : 0;
  }
  int Reserved24() override { return kChannelNotImplemented; }

  // --- the window ---
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      case WM_COPYDATA:
        OnRecord(static_cast<HWND>(wparam), reinterpret_cast<const COPYDATASTRUCT*>(lparam));
        return 1;
      case WM_TIMER:
        if (wparam == kPeerWatchTimer) {
          if (state_ == kStateConnected && !IsWindow(peer_)) {
            PeerClosed(kChannelPeerGone);
          }
          return 1;
        }
        break;
      case kNotifyData:
        // Nothing comes after a closed notice: a late notification of a
        // closed end with nothing left to read is dropped.
        if (state_ != kStateConnected && count_ == 0) return 1;
        if (listener_) listener_->OnChannelData(this, static_cast<int>(lparam));
        // Again while bytes wait that can still be read (never for bytes
        // left after the close was told: the notice would come for ever).
        if (count_ > 0 && window_ && (state_ == kStateConnected || closing_)) Notify(kNotifyData, 0);
        return 1;
      case kNotifyUnused:
        if (listener_) listener_->OnChannelUnused(this, static_cast<int>(lparam));
        return 1;
      case kNotifyAccept: {
        const int status = static_cast<int>(lparam);
        if (listener_) listener_->OnChannelAccept(this, status);
        SendControl(kRecordFinal, status != 0 ? 1 : 0, tick_, HandleWord(window_), 0);
        return 1;
      }
      case kNotifyConnect:
        if (listener_) listener_->OnChannelConnect(this, static_cast<int>(lparam));
        return 1;
      case kNotifyClosed:
        // The close comes after the data before it: while the listener still
        // reads bytes that came first, the notice waits behind their
        // notification.
        if (count_ > 0 && listener_ && count_ != count_at_deferral_) {
          count_at_deferral_ = count_;
          Notify(kNotifyClosed, static_cast<int>(lparam));
          return 1;
        }
        count_at_deferral_ = 0;
        closing_ = false;
        if (listener_) listener_->OnChannelClosed(this, static_cast<int>(lparam));
        return 1;
      case WM_DESTROY:
        KillTimer(window, kPeerWatchTimer);
        CloseHandling();
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        window_ = 0;
        return 1;
      default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  }

 private:
  void Notify(UINT message, int status) {
    if (window_) PostMessageA(window_, message, 0, static_cast<LPARAM>(status));
  }

  // The peer closed or vanished: the bytes it sent before stay readable
  // until the closed notice has been handled.
  void PeerClosed(int status) {
    state_ = kStateClosed;
    closing_ = count_ > 0;
    Notify(kNotifyClosed, status);
  }

  // A connected, living peer is told; both ends are cleared.
  void CloseHandling() {
    if (state_ == kStateConnected && peer_ && IsWindow(peer_) && window_)
      SendControl(kRecordClose, 0, tick_, HandleWord(window_), 0);
    ClearEnds();
  }
  void ClearEnds() {
    closing_ = false;
    role_ = 0;
    peer_ = 0;
    state_ = kStateClosed;
    peer_tick_ = 0;
    peer_set_time_ = 0;
  }

  bool SendRecord(uint32_t kind, const uint8_t* record, size_t size, HWND to = 0) {
    if (!to) to = peer_;
    if (!window_ || !IsWindow(window_) || !to || !WindowAlive(to)) return false;
    if (size > kDataHeaderSize + kMaxDataBytes) return false;
    COPYDATASTRUCT data{};
    data.dwData = kind;
    data.cbData = static_cast<DWORD>(size);
    data.lpData = const_cast<uint8_t*>(record);
    if (SendMessageA(to, WM_COPYDATA, static_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&data)) == 0) {
      proven_window_ = 0;
      return false;
    }
    Proven(to);
    last_send_time_ = static_cast<uint32_t>(std::time(nullptr));
    return true;
  }
  bool SendControl(uint32_t kind, uint32_t status, uint32_t value, uint32_t window, uint32_t fourth, HWND to = 0) {
    uint8_t record[kControlRecordSize];
    PutU32(record, status);
    PutU32(record + 4, value);
    PutU32(record + 8, window);
    PutU32(record + 12, fourth);
    return SendRecord(kind, record, sizeof record, to);
  }

  // Drops the peer of a server: a connected one is told, the listener too.
  void DropPeer() {
    if (peer_ && state_ >= kStateAccepted) {
      if (IsWindow(peer_)) SendControl(kRecordClose, 0, tick_, HandleWord(window_), 0);
      Notify(kNotifyClosed, 0);
    }
    peer_ = 0;
    peer_tick_ = 0;
    state_ = kStateListening;
  }

  // Whether a window of the other process still exists. Asking the desktop
  // is a round trip to that process, so a window that answered or sent a
  // record within the last kProofMs counts as alive without asking (the
  // answer of an ask is as old by the time it is used); the peer watch timer
  // always asks.
  static constexpr DWORD kProofMs = 100;
  bool WindowAlive(HWND window) {
    if (window == proven_window_ && GetTickCount() - proven_at_ < kProofMs) return true;
    if (!IsWindow(window)) return false;
    Proven(window);
    return true;
  }
  void Proven(HWND window) {
    proven_window_ = window;
    proven_at_ = GetTickCount();
  }

  // Whether `sender` is a window of the process that sent the message being
  // handled. A window never changes its process, so the owner found for the
  // last sender is kept.
  bool SentByItsOwner(HWND sender) {
    const DWORD from = platform::user::MessageSenderProcessId();
    if (sender == owner_window_ && owner_process_ == from) return true;
    DWORD owner = 0;
    if (!GetWindowThreadProcessId(sender, &owner)) return false;
    owner_window_ = sender;
    owner_process_ = owner;
    return owner == from;
  }

  void Append(const uint8_t* bytes, size_t n) {
    if (n == 0) return;  // an empty record: no buffer may exist yet to copy into
    if (count_ + n > capacity_) {
      const size_t shortfall = count_ + n - capacity_;
      const size_t grown = capacity_ + shortfall / kGrowthStep * kGrowthStep + kGrowthStep;
      auto* data = static_cast<uint8_t*>(std::realloc(buffer_, grown));
      if (!data) return;
      buffer_ = data;
      capacity_ = grown;
    }
    std::memcpy(buffer_ + count_, bytes, n);
    count_ += n;
  }

  void OnRecord(HWND sender, const COPYDATASTRUCT* data) {
    if (!data || !data->lpData || data->cbData == 0 || role_ == 0) return;
    // The word parameter names the sender: it must be a window of the
    // process that sent the message.
    if (!sender || !SentByItsOwner(sender)) return;
    // An end is never its own peer: its answers would come back to it.
    if (sender == window_) return;
    Proven(sender);
    const auto* bytes = static_cast<const uint8_t*>(data->lpData);
    const size_t size = data->cbData;
    last_receive_time_ = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t kind = static_cast<uint32_t>(data->dwData);
    const size_t least = kind == kRecordData ? kDataHeaderSize : kControlRecordSize;
    if (size < least) return;
    const uint32_t status = U32At(bytes), value = U32At(bytes + 4);
    const bool from_peer = sender == peer_;
    if (role_ == 1) {
      switch (kind) {
        case kRecordConnect:
          // A refusal answers a request and is never one: two listening
          // ends would otherwise answer each other's answers for ever.
          if (status != 0) return;
          if (state_ == kStateListening && !peer_) {
            peer_ = sender;
            peer_tick_ = value;
            state_ = kStateAccepted;
            SendControl(kRecordConnect, 0, tick_, HandleWord(window_), 0);
          } else {
            DropPeer();
            SendControl(kRecordConnect, 1, 0, 0, 0, sender);
          }
          return;
        case kRecordConfirm:
          if (from_peer && state_ == kStateAccepted) {
            state_ = kStateConnected;
            peer_tick_ = value;
            Notify(kNotifyAccept, 0);
          } else {
            peer_ = 0;
            state_ = kStateListening;
            Notify(kNotifyAccept, -1);
          }
          return;
        default:
          break;
      }
    } else {
      switch (kind) {
        case kRecordConnect:
          // A connected end keeps its peer: a late or stray answer changes nothing.
          if (state_ == kStateConnected) return;
          if (from_peer && state_ == kStateListening && status == 0) {
            state_ = kStateConfirmed;
            peer_tick_ = value;
            SendControl(kRecordConfirm, 0, tick_, HandleWord(window_), 0);
          } else {
            Notify(kNotifyConnect, kChannelConnectFailed);
          }
          return;
        case kRecordFinal:
          if (state_ == kStateConnected) return;
          if (from_peer && state_ == kStateConfirmed && status == 0) {
            state_ = kStateConnected;
            Notify(kNotifyConnect, 0);
          } else {
            Notify(kNotifyConnect, kChannelConnectFailed);
          }
          return;
        default:
          break;
      }
    }
    switch (kind) {
      case kRecordClose:
        if (from_peer && state_ == kStateConnected) PeerClosed(0);
        return;
      case kRecordData: {
        const uint32_t n = U32At(bytes + 16);
        if (n > kMaxDataBytes) return;
        if (from_peer && state_ == kStateConnected) {
          // A short block delivers what it holds; the rest of n is not invented.
          const size_t have = size - kDataHeaderSize < n ? size - kDataHeaderSize : n;
          Append(bytes + kDataHeaderSize, have);
          if (count_ > 0) Notify(kNotifyData, 0);
          SendControl(kRecordDataAck, 0, tick_, HandleWord(window_), static_cast<uint32_t>(have), sender);
        } else {
          SendControl(kRecordDataAck, 1, tick_, HandleWord(window_), 0, sender);
        }
        return;
      }
      case kRecordDataAck:
        if (from_peer && status != 0) refused_ = true;
        return;
      default:
        return;
    }
  }

  ChannelListener* listener_ = nullptr;
  HWND window_ = 0;
  uint32_t role_ = 0;
  uint32_t tick_ = 0;
  uint32_t reserved_ = 0;
  uint32_t created_time_ = 0;
  uint32_t last_send_time_ = 0;
  HWND peer_ = 0;
  uint32_t state_ = kStateClosed;
  uint32_t peer_tick_ = 0;
  uint32_t peer_reserved_ = 0;
  uint32_t peer_set_time_ = 0;
  uint32_t last_receive_time_ = 0;
  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t count_ = 0;
  bool refused_ = false;
  bool closing_ = false;          // closed by the peer, its last bytes unread
  size_t count_at_deferral_ = 0;  // what was buffered when the notice last waited
  HWND proven_window_ = 0;  // WindowAlive's last proof
  DWORD proven_at_ = 0;
  HWND owner_window_ = 0;  // SentByItsOwner's last sender and its process
  DWORD owner_process_ = 0;

  friend LRESULT CALLBACK ChannelWindowProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK ChannelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* end = reinterpret_cast<ChannelEnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!end) return DefWindowProcA(window, message, wparam, lparam);
  return end->Handle(window, message, wparam, lparam);
}

}  // namespace

}  // namespace pipechannel

using namespace pipechannel;

extern "C" {

static int RegisterChannelClass();

namespace {
// Several users of one process (two room modules) share the class: it goes
// with the last of them.
int g_users = 0;
}  // namespace

__attribute__((visibility("default"))) int PipeChannelInitialize(int) {
  const int result = RegisterChannelClass();
  if (result == 0) ++g_users;
  return result;
}

__attribute__((visibility("default"))) int PipeChannelUninitialize() {
  if (g_users > 1) {
    --g_users;
    return 0;
  }
  g_users = 0;
  return UnregisterClassA(kChannelWindowClass, GetModuleHandleA(0)) ? 0 : -1;
}

static int RegisterChannelClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = ChannelWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kChannelWindowClass;
  if (RegisterClassExA(&wc)) return 0;
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  return GetClassInfoExA(GetModuleHandleA(nullptr), kChannelWindowClass, &existing) ? 0 : -1;
}

__attribute__((visibility("default"))) int PipeChannelCreateInterface(const ChannelId* id, void** out) {
  if (!out) return kChannelNullPointer;
  if (!id || std::memcmp(id, &kChannelSocketId, sizeof *id) != 0) return kChannelNoInterface;
  auto* socket = new (std::nothrow) pipechannel::ChannelEnd;
  if (!socket) return 0;  // the out pointer stays as it was
  socket->Reference();
  *out = static_cast<ChannelSocket*>(socket);
  return 0;
}

}
