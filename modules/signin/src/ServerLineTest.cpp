#include "signin/ServerLineTest.h"

namespace signin {

int ServerLineTest::SetState(int state) {
  switch (state) {
    case kIdle:
      break;
    case kVersionSent:
      SendVersion();
      break;
    case kKeyAsked:
      SendKeyRequest();
      break;
    case kMeasured:
      EndMeasured();
      break;
    case kFailed:
      EndFailed();
      break;
    default:
      Close();
      return 0;
  }
  ClientConnection::SetState(state);
  return 1;
}

void ServerLineTest::OnHandshakeDone(bool) {
  Log("密钥获取完成...");
  SetState(kMeasured);
}

void ServerLineTest::OnLinkEvent(const protocol::LinkEvent& event) {
  if (LogFailure(event)) SetState(kFailed);
}

}  // namespace signin
