// The channel library: one completion port and one worker per process; each
// channel registered with the port under a key of its own, so a completion
// of a channel that was closed finds no channel and is dropped.
#include "update/channel/Channel.h"
#include "update/channel/LittleEndian.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/pipe.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "utility/LogRecord.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace update {

namespace {

// Size of one read and of the pipe's buffers. The largest message, 16 + 4128 = 4144 bytes, fits,
// but a message may still straddle two reads.
constexpr DWORD kReceiveSize = 8192;
constexpr const char* kPipePrefix = "\\\\.\\pipe\\quorra.";

class PipeChannel;

// State shared by the worker and the threads that open and close channels. The mutex guards
// channels, inside and nextKey; left is signalled when the worker has come out of a channel.
struct Library {
  std::mutex mutex;
  std::condition_variable left;
  std::map<ULONG_PTR, PipeChannel*> channels;
  PipeChannel* inside = nullptr;  // the channel the worker is in
  // Starts at 1, so key 0 matches no channel: it is the key_ of one that was never opened and the
  // key of the shutdown wake-up.
  ULONG_PTR nextKey = 1;
  bool made = false;
  platform::OwnedHandle port;
  platform::OwnedHandle worker;
  platform::OwnedHandle stopEvent;
  std::atomic<DWORD> workerThreadId{0};
};

// Never destroyed: a channel may be closed after static destruction began.
Library& Lib() {
  static Library* const library = new Library;
  return *library;
}

class PipeChannel final : public Channel {
 public:
  // Only a server starts out waiting; a client's pipe has its peer as soon as it is opened.
  PipeChannel(std::string name, ChannelListener* listener, bool client)
      : name_(std::move(name)), client_(client), listener_(listener), waiting_(!client) {}
  ~PipeChannel() override { Close(); }

  void Create();
  int Open() override;
  int IsServer() override { return client_ ? 0 : 1; }
  void Close() override;
  void SetListener(ChannelListener* listener) override { listener_.store(listener); }
  int IsConnected() override { return connected_.load(); }
  int Send(const void* data, uint32_t size) override;
  void Release() override { delete this; }
  int Post(std::unique_ptr<ChannelMessage> message) override;
  bool Drain(DWORD ms) override;

  // On the worker: a completion of the read or the write record.
  void OnIoCompletion(OVERLAPPED* overlapped, DWORD bytes, DWORD error);

 private:
  bool ConnectStep();
  bool ReadPath(DWORD bytes);
  bool WritePump(OVERLAPPED* overlapped, DWORD bytes);  // under the send lock
  bool Consume(const uint8_t* data, size_t size);
  bool Deliver(const uint8_t* wire, uint32_t size);
  bool PeerIs(uint32_t processId);
  void Unregister();

  const std::string name_;
  const bool client_;
  std::atomic<ChannelListener*> listener_;
  platform::OwnedHandle pipe_;
  ULONG_PTR key_ = 0;

  // Taken before the library's mutex or sendLock_, never after them. Listener calls run with it
  // held, so a listener must not call Open, but it may call Send or Close, which don't take it.
  std::mutex ioLock_;  // the worker's side of the channel, and Open
  OVERLAPPED read_{};
  OVERLAPPED write_{};
  // A connect or a read is outstanding on read_; both use that one record, one after the other.
  bool readPending_ = false;
  bool reading_ = false;
  DWORD failure_ = 0;  // the error of a failure found in the data
  bool failed_ = false;
  uint8_t receive_[kReceiveSize];
  std::string accumulation_;

  std::mutex sendLock_;
  std::condition_variable_any written;  // the queue became empty
  std::deque<std::unique_ptr<ChannelMessage>> queue_;
  // Offset at which the next write of the front message resumes after a partial transfer.
  uint32_t written_ = 0;  // bytes of the front message already written
  bool writePending_ = false;

  std::atomic<bool> waiting_;
  std::atomic<bool> opened_{false};
  std::atomic<bool> closed_{false};
  std::atomic<int> connected_{0};
};

void PipeChannel::Create() {
  const std::string path = kPipePrefix + name_;
  if (client_) {
    pipe_.reset(platform::OpenPipeClient(path, GENERIC_READ | GENERIC_WRITE, true));
  } else {
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail when the name is already served, and the
    // limit of one instance allows one client at a time.
    pipe_.reset(CreateNamedPipeA(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, kReceiveSize, kReceiveSize, 5000,
                                 &attributes));
  }
  if (!pipe_) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << (client_ ? "创建命名管道Client(" : "创建命名管道Server(") << name_ << ")失败,错误ID:" << GetLastError();
    return;
  }
  auto hello = std::make_unique<ChannelMessage>(ChannelMessage::kHelloMark);
  if (!hello->AppendU32(GetCurrentProcessId())) {
    // Without a hello the channel is useless to the peer, so the pipe is dropped and Open will
    // answer 0.
    pipe_.reset();
    return;
  }
  // Queued before the caller gets the channel, so the hello precedes every message posted later,
  // even one posted before Open.
  queue_.push_front(std::move(hello));
}

int PipeChannel::Open() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> io(ioLock_);
  if (!pipe_ || closed_ || opened_) return 0;
  {
    // The worker looks keys up under the same mutex, so a completion that arrives at once still
    // finds the channel in the map.
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (!lib.port) return 0;
    key_ = lib.nextKey++;
    if (CreateIoCompletionPort(pipe_.get(), lib.port.get(), key_, 0) == 0) return 0;
    lib.channels[key_] = this;
  }
  opened_ = true;
  // A server with no client yet stops here; the connect's completion lets the worker start reading
  // and writing. The code below runs for a client, or for a server whose client was already there.
  if (waiting_ && (!ConnectStep() || waiting_)) return 1;
  // An empty completion on read_ makes the worker issue the first read, so reads are started and
  // consumed on that thread alone.
  PostQueuedCompletionStatus(lib.port.get(), 0, key_, &read_);
  std::lock_guard<std::mutex> lock(sendLock_);
  WritePump(nullptr, 0);
  return 1;
}

// True means that a client is there (waiting_ cleared) or that the connect is pending
// (readPending_ set); false is a failure. After a pending connect completes, the worker calls this
// again, and ERROR_PIPE_CONNECTED then confirms the client.
bool PipeChannel::ConnectStep() {
  readPending_ = false;
  read_ = OVERLAPPED{};
  if (ConnectNamedPipe(pipe_.get(), &read_)) return false;
  switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:
      waiting_ = false;
      return true;
    case ERROR_IO_PENDING:
      readPending_ = true;
      return true;
    case ERROR_NO_DATA:  // a client came and went: wait for the next one
      DisconnectNamedPipe(pipe_.get());
      return ConnectStep();
    default:
      return false;
  }
}

void PipeChannel::OnIoCompletion(OVERLAPPED* overlapped, DWORD bytes, DWORD error) {
  std::lock_guard<std::mutex> io(ioLock_);
  bool ok = true;
  if (overlapped == &read_) {
    if (waiting_) {
      if (!ConnectStep()) return;
      {
        std::lock_guard<std::mutex> lock(sendLock_);
        // Sends what was queued while no client was there, beginning with the hello.
        if (!queue_.empty() && !writePending_) ok = WritePump(nullptr, 0);
      }
      if (readPending_) return;
      // This completion belonged to the connect and carried no data; ReadPath, with readPending_
      // clear, only starts the first read.
      bytes = 0;
    }
    if (ok && !reading_) {
      reading_ = true;
      ok = ReadPath(bytes);
      reading_ = false;
    }
  } else if (overlapped == &write_) {
    std::lock_guard<std::mutex> lock(sendLock_);
    ok = WritePump(overlapped, bytes);
  } else {
    return;
  }
  // failed_ is never reset, so a channel reports at most one error, and none once it is closed.
  // Both locks on the send side are free by now, so the listener may send or close.
  if (ok || closed_ || failed_) return;
  failed_ = true;
  // A bad message is found in a read that succeeded, where error is 0; failure_ then supplies the
  // reason, such as ERROR_INVALID_DATA for an announced payload of 5000 bytes.
  if (ChannelListener* listener = listener_.load()) listener->OnError(this, failure_ != 0 ? failure_ : error);
}

bool PipeChannel::ReadPath(DWORD bytes) {
  if (readPending_) {
    readPending_ = false;
    // No bytes from an outstanding read means that it failed or the peer closed its end.
    if (bytes == 0 || !Consume(receive_, bytes)) return false;
  }
  if (closed_) return true;
  read_ = OVERLAPPED{};
  if (!ReadFile(pipe_.get(), receive_, kReceiveSize, nullptr, &read_) && GetLastError() != ERROR_IO_PENDING) {
    return false;
  }
  // Set also when ReadFile finished at once: its completion still comes through the port, and the
  // data is consumed there.
  readPending_ = true;
  return true;
}

// Cuts the byte stream into messages. With nothing left over, it parses the receive buffer in
// place and saves just the tail: of 30 bytes holding a 20-byte hello, 10 are kept for the next
// read. Otherwise the new bytes are joined to the saved ones first.
bool PipeChannel::Consume(const uint8_t* data, size_t size) {
  const bool direct = accumulation_.empty();
  if (!direct) {
    accumulation_.append(reinterpret_cast<const char*>(data), size);
    data = reinterpret_cast<const uint8_t*>(accumulation_.data());
    size = accumulation_.size();
  }
  size_t used = 0;
  // closed_ is tested for every message because a listener may close the channel in the middle of
  // a batch.
  while (size - used >= ChannelMessage::kHeaderSize && !closed_) {
    const uint32_t payload = le::Get32(data + used);
    // Checked before waiting for the payload, so a forged length can neither make the accumulation
    // grow without bound nor overflow the sum below.
    if (payload > kLargestChannelPayload) {
      failure_ = ERROR_INVALID_DATA;
      accumulation_.clear();
      return false;
    }
    const uint32_t whole = ChannelMessage::kHeaderSize + payload;
    if (size - used < whole) break;
    if (!Deliver(data + used, whole)) return false;
    used += whole;
  }
  // The leftovers are touched only after the loop, since the views given to Deliver point into
  // this storage.
  if (direct) {
    accumulation_.assign(reinterpret_cast<const char*>(data) + used, size - used);
  } else {
    accumulation_.erase(0, used);
  }
  return true;
}

bool PipeChannel::Deliver(const uint8_t* wire, uint32_t size) {
  ChannelMessage message = ChannelMessage::View(wire, size);
  ChannelListener* listener = listener_.load();
  if (message.mark() == ChannelMessage::kHelloMark) {
    uint32_t processId = 0;
    // A hello too short for a process id is skipped, as is a message with an unknown mark; neither
    // ends the channel.
    if (!message.ReadU32(&processId)) return true;
    if (!PeerIs(processId)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
          << "命名管道(" << name_ << ") hello " << processId << " from another process";
      failure_ = ERROR_ACCESS_DENIED;
      return false;
    }
    connected_ = 1;
    if (listener != nullptr) listener->OnConnected(this, processId);
  } else if (message.mark() == ChannelMessage::kDataMark) {
    if (listener != nullptr) listener->OnData(this, message.payload(), message.payloadLength());
  }
  return true;
}

// The hello's id must be the process at the other end of the socket.
bool PipeChannel::PeerIs(uint32_t processId) {
  ULONG peer = 0;
  const BOOL known = client_ ? GetNamedPipeServerProcessId(pipe_.get(), &peer)
                             : GetNamedPipeClientProcessId(pipe_.get(), &peer);
  return known && peer == processId;
}

// Called with a null record to start writing if idle, or with write_ when a write has completed.
// There is one write record, so at most one write is outstanding, and its message stays at the
// front of the queue to keep the buffer alive.
bool PipeChannel::WritePump(OVERLAPPED* overlapped, DWORD bytes) {
  if (overlapped != nullptr) {
    writePending_ = false;
    if (bytes == 0) return false;
    if (!queue_.empty()) {
      written_ += bytes;
      // A partial write leaves the message in place: if 4096 of 4144 bytes went out, the next
      // write sends the remaining 48.
      if (written_ >= queue_.front()->wireSize()) {
        queue_.pop_front();
        written_ = 0;
        if (queue_.empty()) written.notify_all();
      }
    }
  }
  if (queue_.empty() || writePending_ || closed_ || !pipe_) return true;
  const ChannelMessage& front = *queue_.front();
  write_ = OVERLAPPED{};
  if (!WriteFile(pipe_.get(), front.wire() + written_, front.wireSize() - written_, nullptr, &write_) &&
      GetLastError() != ERROR_IO_PENDING) {
    return false;
  }
  writePending_ = true;
  return true;
}

int PipeChannel::Post(std::unique_ptr<ChannelMessage> message) {
  if (!message) return 0;
  std::lock_guard<std::mutex> lock(sendLock_);
  queue_.push_back(std::move(message));
  // Nothing to start yet: Open, the connect or the completion of the current write will pump the
  // queue. So 1 means accepted, not written.
  if (!opened_ || waiting_ || writePending_ || closed_) return 1;
  return WritePump(nullptr, 0) ? 1 : 0;
}

bool PipeChannel::Drain(DWORD ms) {
  std::unique_lock<std::mutex> lock(sendLock_);
  return platform::clock::WaitFor(written, lock, ms, [&] { return queue_.empty() || closed_ || failed_; }) &&
         queue_.empty();
}

int PipeChannel::Send(const void* data, uint32_t size) {
  auto message = std::make_unique<ChannelMessage>(ChannelMessage::kDataMark);
  if (!message->Append(data, size)) return 0;
  return Post(std::move(message));
}

void PipeChannel::Unregister() {
  Library& lib = Lib();
  std::unique_lock<std::mutex> lock(lib.mutex);
  auto found = lib.channels.find(key_);
  if (found != lib.channels.end() && found->second == this) lib.channels.erase(found);
  // The worker may be inside this channel, so another thread waits for it to leave. A listener
  // closing its own channel is on the worker itself and would wait forever.
  if (lib.workerThreadId.load() != GetCurrentThreadId()) {
    lib.left.wait(lock, [&] { return lib.inside != this; });
  }
}

void PipeChannel::Close() {
  // Must come before sendLock_ is taken: the worker may need that lock to finish the call that
  // Unregister waits for.
  Unregister();
  std::lock_guard<std::mutex> lock(sendLock_);
  // Set under the lock that WritePump runs under, so no new write starts on the handle closed
  // below.
  closed_ = true;
  if (pipe_) {
    if (!CancelIo(pipe_.get())) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "Error:CancelIO!(" << GetLastError() << ")";
    }
    // release() leaves pipe_ empty, so the destructor's second Close skips the handle.
    if (!CloseHandle(pipe_.release())) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
          << "Error:Closehandle!(" << GetLastError() << ")";
    }
  }
  queue_.clear();
  written.notify_all();
  connected_ = 0;
}

DWORD Worker(LPVOID) {
  Library& lib = Lib();
  lib.workerThreadId = GetCurrentThreadId();
  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    DWORD error = 0;
    // A failed read or write also lands here, with its record set; it goes on to the channel with
    // 0 bytes and the error. Only a port closed under the wait ends the loop.
    if (!GetQueuedCompletionStatus(lib.port.get(), &bytes, &key, &overlapped, INFINITE)) {
      error = GetLastError();
      bytes = 0;
      if (overlapped == nullptr && error == ERROR_ABANDONED_WAIT_0) break;
    }
    if (WaitForSingleObject(lib.stopEvent.get(), 0) == WAIT_OBJECT_0) break;
    PipeChannel* channel = nullptr;
    {
      std::lock_guard<std::mutex> lock(lib.mutex);
      auto found = lib.channels.find(key);
      if (found == lib.channels.end() || overlapped == nullptr) continue;
      channel = found->second;
      // Lookup and mark share one lock hold; otherwise a Close could finish in between and the
      // channel be deleted before the call below.
      lib.inside = channel;
    }
    channel->OnIoCompletion(overlapped, bytes, error);
    {
      std::lock_guard<std::mutex> lock(lib.mutex);
      lib.inside = nullptr;
    }
    lib.left.notify_all();
  }
  return 0;
}

}  // namespace

int InitChannelLibrary(const char* name) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (lib.made) return 0;
  // Set before anything is created and never cleared, so a failed attempt can't be repeated
  // either.
  lib.made = true;
  lib.channels.clear();
  lib.port.reset(CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, 1));
  const std::string event = std::string("exit_thread_") + (name != nullptr ? name : "") + "_" +
                            std::to_string(GetTickCount());
  lib.stopEvent.reset(CreateEventA(nullptr, FALSE, FALSE, event.c_str()));
  if (!lib.port || !lib.stopEvent) return 0;
  lib.worker.reset(CreateThread(nullptr, 0, &Worker, nullptr, 0, nullptr));
  return lib.worker ? 1 : 0;
}

void ShutdownChannelLibrary() {
  Library& lib = Lib();
  {
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (!lib.port) return;
    // Completions still in the port now find no channel and are dropped.
    lib.channels.clear();
  }
  if (lib.worker) {
    SetEvent(lib.stopEvent.get());
    // The worker sleeps in the port, not on the event; this empty packet wakes it to see the
    // event. The mutex is not held during the wait, because the worker may need it to finish.
    PostQueuedCompletionStatus(lib.port.get(), 0, 0, nullptr);
    WaitForSingleObject(lib.worker.get(), INFINITE);
  }
  std::lock_guard<std::mutex> lock(lib.mutex);
  lib.worker.reset();
  lib.port.reset();
  lib.stopEvent.reset();
  lib.workerThreadId = 0;
}

Channel* CreateChannel(const char* name, ChannelListener* listener, BOOL client) {
  // Null when memory runs out; otherwise the caller owns the channel and ends it with Release,
  // even if its pipe could not be made.
  auto* channel = new (std::nothrow) PipeChannel(name != nullptr ? name : "", listener, client != FALSE);
  if (channel != nullptr) channel->Create();
  return channel;
}

}  // namespace update
