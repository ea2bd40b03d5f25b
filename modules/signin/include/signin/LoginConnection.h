// The login connection: the sign-in sequence on the login server link
// (handshake, download centres, lobby version check, sign-in, file
// versions, pushed files, props attributes), its status texts, its
// notifications and the login record it fills. What the dialog does with
// the outcome (looks, inputs, boxes, files) goes through LoginEvents.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "panel/LoginRecord.h"
#include "protocol/client_connection.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace signin {

// Notification codes to the lobby window.
inline constexpr uint32_t kNotifyVersionRefused = 0x5004;
inline constexpr uint32_t kNotifyLoginFailed = 0x5007;
inline constexpr uint32_t kNotifyPropsReady = 0x5008;
inline constexpr int32_t kFailureEncryptVersion = 2311;
inline constexpr int32_t kFailureUnreachable = 2312;
inline constexpr uint8_t kGuestLoginType = 3;

// What a login sends.
struct LoginRequest {
  int32_t areaId = 0;
  int32_t areaTypeId = 0;
  uint8_t loginType = 0;
  uint32_t lobbyVersion = 0;
  std::string account, password;  // as typed
  bool guest = false;
  std::string guestAccount;
  uint32_t ad = 0;
  uint32_t screenWidth = 0, screenHeight = 0;
  std::string machineText;        // HardwareTextWithMac, in clear (sent under RC4)
  uint32_t systemCode = 0;
};

class LoginEvents {
 public:
  virtual ~LoginEvents() = default;
  // The status line (the text is logged at level 0 by the dialog).
  virtual void LoginStatus(const std::string& text) = 0;
  virtual void LoginNotify(uint32_t code, int32_t a, int32_t b) = 0;
  // Busy (progress at 50) or idle (242) look.
  virtual void LoginLook(bool busy) = 0;
  virtual void LoginInputsEnabled() = 0;
  virtual void DownloadCenters(const Protocol::V10::RespPatchAgentListBody& list) = 0;
  // The server refused the lobby version; true when the login was started again.
  virtual bool VersionRefused(uint32_t serverVersion) = 0;
  // Result 0: the record is filled.
  virtual void SignedIn(LoginRecord& record) = 0;
  // Result not 0: the text shown ("%s(%d)" is on the status line already).
  virtual void SignInRefused(int code, const std::string& text) = 0;
  // The file versions; the dialog answers with RequestFile or FinishFiles.
  virtual void FileVersions(const Protocol::V10::RespFileVerBody& versions) = 0;
  virtual void FileChunk(const Protocol::V10::RespFileBody& chunk) = 0;
  // The props attributes are in the record (0x5008 was sent).
  virtual void PropsReady(LoginRecord& record) = 0;
  // The link failed or closed during a login, or a reply could not be
  // taken: the login has ended.
  virtual void LoginLinkLost(const protocol::LinkEvent& event) = 0;
  // No answer came in time: the login has ended.
  virtual void LoginTimedOut() = 0;
};

// How long a login waits for the server's next answer.
inline constexpr uint32_t kLoginAnswerTimeoutMs = 30000;

// The built-in text of a sign-in result code; "" for codes 1 and 11 (the
// answer's result word stands for them).
std::string BuiltInResultText(int code);
// The address of a download centre: ADDRESS when set, else the entry's text
// followed by PATH with "{AREAID}" and "{AREATYPEID}" replaced.
std::string DownloadCenterAddress(const std::string& entry, const std::string& path, const std::string& address,
                                  int32_t areaId, int32_t areaTypeId);
// Fills the record from a successful answer.
void FillLoginRecord(const Protocol::V10::PlayerDataRecord& answer, const LoginRequest& request, LoginRecord* record);

class LoginConnection : public protocol::ClientConnection {
 public:
  LoginConnection(QTPInterfaceFn transport, LoginEvents& events, LoginRecord& record, Options options);

  // Starts a login to the server: the request is kept, the link connected.
  bool Start(const LoginRequest& request, uint16_t port, const char* host);
  // Performs the step of the state and stores it; 0 for an unknown state.
  int LoginStep(int state, uint32_t value = 0);
  int loginState() const { return state(); }
  // Hint texts by result code, used before the built-in ones.
  void SetResultTexts(std::map<int, std::string> texts) { resultTexts_ = std::move(texts); }
  std::string ResultText(int code, const char* resultWord) const;
  const LoginRequest& request() const { return request_; }
  void SetLobbyVersion(uint32_t version) { request_.lobbyVersion = version; }
  uint32_t fileSetId() const { return fileSetId_; }
  // Ends the login under way: idle, the inputs back, the dialog told.
  void EndAttempt(const protocol::LinkEvent& event);
  // Whether a login waits for an answer.
  bool waiting() const { return waitingSince_ != 0; }
  // Ends a login that has waited kLoginAnswerTimeoutMs for an answer at
  // tick `now`; true when it did.
  bool CheckAnswerTime(uint32_t now);

 protected:
  void OnConnected() override;
  void OnVersionAccepted() override;
  void OnHandshakeDone(bool accepted) override;
  bool OnMessage(uint16_t id, PacketStream& in) override;
  void OnLinkEvent(const protocol::LinkEvent& event) override;

 private:
  void BackToIdle();
  // A request went out or an answer came: the wait starts again.
  void Waiting();
  void SendPlayerConnect();

  LoginEvents& events_;
  LoginRecord& record_;
  LoginRequest request_;
  uint32_t fileSetId_ = 0;
  std::map<int, std::string> resultTexts_;
  uint32_t waitingSince_ = 0;  // tick of the last request or answer (0: no login under way)
};

}  // namespace signin
