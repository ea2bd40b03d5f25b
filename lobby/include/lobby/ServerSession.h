// The lobby's own connection to a lobby server, for binding the signed-in
// account to this computer or releasing that binding: connect, handshake,
// one binding request, the outcome as a lobby command, close. Its log lines
// carry "TestServerQuality => "; the password goes into the request only.
#pragma once

#include <cstdint>
#include <string>

#include "panel/LoginRecord.h"
#include "protocol/client_connection.h"
#include "protocol/v10/lobby2_bodies.h"

class ServerSession : public protocol::ClientConnection {
 public:
  enum State : int {
    kIdle = 0,
    kConnected = 1,  // encryption version sent
    kKeyAsked = 2,
    kRequestSent = 3,
    kAnswered = 4,
    kFailed = 5,
  };

  // `log` empty: the protocol's process-wide hook.
  explicit ServerSession(QTPInterfaceFn transport, protocol::LogHook log = {});

  // Keeps a copy of the record; the main frame calls it on every change.
  void SetLoginRecord(const LoginRecord& record);
  // Creates the socket once ("Can't create socket." when the transport gives
  // none: then only that is logged), notes the start time and connects.
  void Start(uint16_t port, const char* host);
  // Runs the state's action and stores it: 1 for a known state; an unknown
  // one closes the socket, is not stored and gives 0.
  int SetState(int state);

  uint32_t start_time() const { return start_time_; }
  uint32_t elapsed_time() const { return elapsed_time_; }
  const LoginRecord& login_record() const { return login_record_; }

 protected:
  void OnVersionAccepted() override;
  void OnHandshakeDone(bool accepted) override;
  bool OnMessage(uint16_t id, PacketStream& in) override;
  void OnLinkEvent(const protocol::LinkEvent& event) override;

 private:
  static Options MakeOptions(protocol::LogHook log);
  // The request for the kept record, with the machine text and the signature.
  Protocol::V10::ReqBindMachineBody BuildRequest();
  void SendBindRequest();
  void OnBindAnswer(PacketStream& in);

  uint32_t start_time_ = 0;
  uint32_t elapsed_time_ = 0;
  LoginRecord login_record_;
};
