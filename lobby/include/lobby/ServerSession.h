// The lobby's own connection to a lobby server, for binding the signed-in
// account to this computer or releasing that binding: connect, handshake,
// one binding request, the outcome as a lobby command, close. Its log lines
// carry "TestServerQuality => "; the password goes into the request only.
#pragma once

#include <cstdint>
#include <string>

#include "panel/LoginRecord.h"
#include "protocol/timed_connection.h"
#include "protocol/v10/lobby2_bodies.h"

class ServerSession : public protocol::TimedConnection {
 public:
  enum State : int {
    kIdle = 0,
    kConnected = 1,  // encryption version sent
    kKeyAsked = 2,
    kRequestSent = 3,
    kAnswered = 4,
    kFailed = 5,
  };

  // `log` empty: the protocol's process-wide hook. SetState
  // (TimedConnection's) steps through the states above.
  explicit ServerSession(QTPInterfaceFn transport, protocol::LogHook log = {});

  // Keeps a copy of the record; the main frame calls it on every change.
  void SetLoginRecord(const LoginRecord& record);
  const LoginRecord& login_record() const { return login_record_; }

 protected:
  // kRequestSent: the binding request.
  bool RunOwnStep(int state) override;
  bool OnMessage(uint16_t id, PacketStream& in) override;

 private:
  // The request for the kept record, with the machine text and the signature.
  Protocol::V10::ReqBindMachineBody BuildRequest();
  void SendBindRequest();
  void OnBindAnswer(PacketStream& in);

  LoginRecord login_record_;
};
