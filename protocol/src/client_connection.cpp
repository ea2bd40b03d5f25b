/*
 * Drives one client link from connect through key exchange to message dispatch. Received bytes go
 * through cutter_ into the packet queue that this object also is; the queue calls HandlePacket,
 * which decrypts a body in place and passes it to Dispatch. The handshake starts under the default
 * key: OnConnect sends EncryptVer with 1, an answer of 1 triggers ReqKey, and RespKey installs the
 * new key. Failures reach OnLinkEvent through Report. Create must succeed before Connect or
 * SendFrame.
 */
#include "protocol/client_connection.h"

#include "protocol/hex_dump.h"
#include "protocol/v10/ids.h"

namespace protocol {

namespace V10 = Protocol::V10;

ClientConnection::ClientConnection(QTPInterfaceFn transport, Options options)
    : transport_(transport), options_(std::move(options)), cutter_(*this, this) {}

ClientConnection::~ClientConnection() {
  if (socket_) {
    // The sink goes first, so Close can't call back into an object being destroyed.
    socket_->SetSink(nullptr);
    socket_->Close();
    socket_->Release();
    socket_ = nullptr;
  }
}

void ClientConnection::Log(const std::string& text) const {
  LogLine(options_.log, options_.log_level, options_.log_prefix + text);
}

void ClientConnection::Report(LinkFailure kind, int code, uint16_t id, std::string text) {
  if (!text.empty()) Log(text);
  LinkEvent event{kind, code, id, std::move(text)};
  OnLinkEvent(event);
}

bool ClientConnection::Create() {
  if (socket_) return true;
  void* object = transport_ ? transport_(options_.socket_kind, 0) : nullptr;
  if (!object) {
    Report(LinkFailure::kNoSocket, 0, 0, "Can't create socket.");
    return false;
  }
  socket_ = static_cast<TransportSocket*>(object);
  socket_->SetSink(this);
  return true;
}

// Whatever is left of a former link goes first: the half-read frame, the queued packets and the
// exchanged key, since the new handshake starts under the default key.
bool ClientConnection::Connect(uint16_t port, const char* host) {
  if (!socket_) return false;
  socket_->Close();
  cutter_.Reset();
  Clear();
  codec_.UseDefaultKey();
  socket_->SetSink(this);
  return socket_->Connect(port, host) != 0;
}

// Complete packets already queued stay there; Clear is what drops them.
void ClientConnection::Close() {
  if (socket_) socket_->Close();
  cutter_.Reset();
}

void ClientConnection::End(int failed_state) {
  codec_.UseDefaultKey();
  Close();
  state_ = failed_state;
}

// The frame must already be built in send_buffer_, and socket_ must exist. The trace line follows
// the send because it shows the result; a negative trace_level turns it off.
int ClientConnection::SendFrame(uint16_t id, size_t size) {
  int sent = socket_->Send(send_buffer_, static_cast<int>(size), 0);
  if (options_.trace_level >= 0) {
    LogFormat(options_.log, options_.trace_level, "%sSend => %s: %d", options_.log_prefix.c_str(),
              V10::MessageNameOrNumber(id), sent);
  }
  return sent;
}

void ClientConnection::OnConnect(TransportSocket*, int error) {
  if (error != 0) {
    Report(LinkFailure::kConnectFailed, error, 0, std::string());
    return;
  }
  state_ = kConnected;
  cutter_.Reset();
  codec_.UseDefaultKey();
  SendBody(V10::EncryptVer, V10::EncryptVerBody{1});
  OnConnected();
}

void ClientConnection::OnClose(TransportSocket*, int error) {
  Report(LinkFailure::kClosed, error, 0, std::string());
}

void ClientConnection::OnReceive(TransportSocket* socket, int error) {
  if (error != 0) {
    Report(LinkFailure::kReceiveError, error, 0, FormatText("接收网络数据失败!代码:%d", error));
    return;
  }
  if (!socket_ || socket != socket_) return;
  ReceiveOnce(socket_, cutter_, options_.read_chunk, receive_scratch_);
  // With read_chunk 0 a read asks for no more than the current header or body still lacks, so at
  // most one packet completes. A larger chunk can hold several, hence DispatchAll.
  if (options_.read_chunk) {
    DispatchAll();
  } else {
    DispatchOne();
  }
}

void ClientConnection::OnBodyTooLong(uint16_t id, size_t announced) {
  Report(LinkFailure::kHeaderFailure, static_cast<int>(announced), id,
         FormatText("Error: PACK_HEAD_LEN = %d.", static_cast<int>(announced)));
  // The stream cannot be resynchronised.
  Close();
}

void ClientConnection::OnNoBuffer(uint16_t id, uint16_t) {
  Report(LinkFailure::kNoBuffer, 2, id, FormatText("Error: Can't get new packet.(XYID=%d,SIZE=%d) ", id, 2));
}

void ClientConnection::OnHandlerException(uint16_t id, const uint8_t* body, uint16_t length, const char*) {
  ExceptionHandler(id, body, length);
}

// Decryption waits until dispatch, so a packet queued behind RespKey is decrypted with the key
// that RespKey has just installed.
void ClientConnection::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  if (state_ == kIdle) return;
  codec_.DecryptBody(body, length);
  Dispatch(id, body, length);
}

void ClientConnection::Dispatch(uint16_t id, const uint8_t* body, uint16_t length) {
  if (options_.trace_level >= 0) {
    LogFormat(options_.log, options_.trace_level, "%sRecv <= %s", options_.log_prefix.c_str(),
              V10::MessageNameOrNumber(id));
  }
  // Only the stream's own exceptions are caught here. Others leave Dispatch; for a queued packet
  // PacketQueue::HandleGuarded catches them, and OnHandlerException reports them in the same form.
  try {
    switch (id) {
      case V10::EncryptVer: {
        V10::EncryptVerBody answer;
        V10::ReadBody(body, length, &answer);
        if (answer.value == 1) {
          SendRequest(V10::Encrypt::ReqKey, [](PacketStream&) {});
          OnVersionAccepted();
        } else {
          Report(LinkFailure::kVersionMismatch, static_cast<int>(answer.value), id, std::string());
        }
        return;
      }
      // The body is parsed and its value dropped; a stream exception still ends in
      // ExceptionHandler.
      case V10::CheckAct: {
        V10::CheckActBody ignored;
        V10::ReadBody(body, length, &ignored);
        return;
      }
      case V10::Encrypt::RespKey: {
        V10::RespKeyBody key;
        V10::ReadBody(body, length, &key);
        // SetKey accepts 16, 24 or 32 bytes; another length keeps the current key and passes false
        // to OnHandshakeDone.
        OnHandshakeDone(codec_.SetKey(key.key.bytes, key.key.length));
        return;
      }
      case V10::BatchProtocol: {
        V10::BatchProtocolBody batch;
        V10::ReadBody(body, length, &batch);
        OnBatch(batch);
        return;
      }
      default: {
        PacketStream in = PacketStream::Reader(body, length);
        if (!OnMessage(id, in)) DefaultHandler(id, body, length);
        return;
      }
    }
  } catch (const biosexception&) {
    ExceptionHandler(id, body, length);
  } catch (const agproexception&) {
    ExceptionHandler(id, body, length);
  }
}

void ClientConnection::ExceptionHandler(uint16_t id, const uint8_t* body, uint16_t length) {
  Report(LinkFailure::kExceptionHandler, 0, id,
         FormatText("OnPacketException(xyid = %d, buff = \"%s\", size = %d)", id, HexDump(body, length).c_str(),
                    length));
}

void ClientConnection::DefaultHandler(uint16_t id, const uint8_t* body, uint16_t length) {
  Report(LinkFailure::kDefaultHandler, 0, id,
         FormatText("OnPacketDefaultHandler(xyid = %d, buff = \"%s\", size = %d)", id, HexDump(body, length).c_str(),
                    length));
}

}  // namespace protocol
