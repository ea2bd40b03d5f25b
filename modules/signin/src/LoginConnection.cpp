#include "signin/LoginConnection.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/settings.h"
#include "platform/kernel/clock.h"

namespace signin {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;

namespace {

template <class Body>
std::unique_ptr<Body> ReadFrom(PacketStream& in) {
  auto body = std::make_unique<Body>();
  std::memset(static_cast<void*>(body.get()), 0, sizeof(Body));
  V10::FieldReader reader(in);
  Body::Fields(reader, *body);
  return body;
}

void CopyField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

std::string BuiltInResultText(int code) {
  static const std::map<int, const char*> kTexts = {
      {2, "PT帐号正确，需要注册平台帐号!"},
      {3, "您所输入的帐号错误或者密码不正确!"},
      {4, "您所输入的帐号错误或者密码不正确!"},
      {5, "未知的帐号类型!"},
      {6, "本地认证帐号类型错误!"},
      {7, "向玩家中心发送协议失败!"},
      {8, "向PTSVR发送协议失败!"},
      {9, "数据库users_pt表中没有该帐号数据!"},
      {10, "没有认证标志（游戏认证）!"},
      {12, "表所在数据库连接未找到!"},
      {13, "被封帐号,禁止登录!"},
      {49, "该帐号已经进行了电脑绑定,请先在原电脑上解锁在尝试登陆!"},
      {50, "该帐号拒绝登陆!"},
      {51, "玩家中心拒绝该帐号登录!"},
      {52, "玩家中心拒绝该IP登录!"},
      {53, "玩家中心数据库错误!"},
      {54, "区号错误!"},
      {66, "区号错误!"},
      {61, "数字帐号错误!"},
      {62, "系统拒绝您的登录!"},
      {63, "游戏或服务器编号错误!"},
      {64, "硬件码错误!"},
      {65, "SESSIONID错误!"},
      {97, "登录超时,登录失败!"},
      {98, "系统正在维护当中，请稍候再登录!"},
      {99, "登录失败!"},
      {117, "登录失败!"},
      {101, "没有这个用户，请检查您输入的用户名是否正确."},
      {102, "您输入的密码有误，请检查您的输入是否正确."},
      {103, "系统拒绝您的登录."},
      {104, "您还没绑定Kestra安钥."},
      {105, "您的安钥有问题，不能正常登录."},
      {106, "需二级密码才能登录."},
      {107, "您输入的用户已经存在"},
      {108, "必须升级以后才能登录."},
      {109, "ksid已经存在."},
      {110, "该帐号已经在其它地方登陆."},
      {111, "游戏ID已经存在."},
      {112, "PT登录失败."},
      {113, "该帐号处于单机绑定状态，请使用绑定的机器登录."},
      {114, "该帐号必须使用Kestra安钥登录."},
      {115, "该帐号必须使用Kestra安全卡登录."},
      {116, "该帐号必须使用Kestra安全卡登录."},
      {152, "账号密码格式不对."},
  };
  if (code == 1 || code == 11) return std::string();
  if (code >= 40 && code <= 48) return "你输入的账号或密码有误，请重新输入!";
  const auto it = kTexts.find(code);
  return it != kTexts.end() ? it->second : "登录失败, 请尝试更换其它的帐号或服务器!";
}

std::string DownloadCenterAddress(const std::string& entry, const std::string& path, const std::string& address,
                                  int32_t areaId, int32_t areaTypeId) {
  if (!address.empty()) return address;
  if (path.empty()) return entry;
  std::string result = entry + path;
  auto replace = [&result](const std::string& macro, int32_t value) {
    const std::string text = std::to_string(value);
    for (size_t at = result.find(macro); at != std::string::npos; at = result.find(macro, at + text.size())) {
      result.replace(at, macro.size(), text);
    }
  };
  replace("{AREAID}", areaId);
  replace("{AREATYPEID}", areaTypeId);
  return result;
}

void FillLoginRecord(const V10::PlayerDataRecord& a, const LoginRequest& request, LoginRecord* r) {
  *r = LoginRecord{};
  r->areaId = request.areaId;
  r->loginType = request.loginType;
  r->areaTypeId = static_cast<int32_t>(a.area_type_id);
  r->numberId = static_cast<int32_t>(a.number_id);
  r->vipLevel = static_cast<int32_t>(a.vip_level);
  r->vipTime = static_cast<int32_t>(a.vip_time);
  r->SetAccountName(a.account);
  r->SetPtAccountId(a.pt_id);
  r->SetThirdText(a.third);
  r->SetNickname(a.nickname);
  r->SetTypedAccount(request.guest ? request.guestAccount : request.account);
  if (!request.guest) r->SetPassword(request.password);
  r->sex = a.sex;
  r->answerValue = static_cast<int32_t>(a.value);
  r->accountFlags = static_cast<int32_t>(a.flags);
  std::memcpy(r->sessionId, a.session_id, 16);
  for (int i = 0; i < 5; ++i) r->answerValues[i] = static_cast<int32_t>(a.values[i]);
  r->SetResultWord(a.result_word);
  r->SetFurtherText(a.further);
}

LoginConnection::LoginConnection(QTPInterfaceFn transport, LoginEvents& events, LoginRecord& record, Options options)
    : ClientConnection(transport, std::move(options)), events_(events), record_(record) {}

bool LoginConnection::Start(const LoginRequest& request, uint16_t port, const char* host) {
  request_ = request;
  Waiting();
  if ((!socket() && !Create()) || !Connect(port, host)) {
    // A connect that cannot start fails as one that is refused.
    OnLinkEvent(protocol::LinkEvent{protocol::LinkFailure::kConnectFailed, -1, 0, {}});
    return false;
  }
  return true;
}

std::string LoginConnection::ResultText(int code, const char* resultWord) const {
  const auto hint = resultTexts_.find(code);
  if (hint != resultTexts_.end() && !hint->second.empty()) return hint->second;
  std::string text = BuiltInResultText(code);
  return text.empty() ? std::string(resultWord ? resultWord : "") : text;
}

void LoginConnection::BackToIdle() {
  waitingSince_ = 0;
  events_.LoginLook(false);
  codec().UseDefaultKey();
  Close();
  SetState(0);
}

void LoginConnection::Waiting() {
  waitingSince_ = GetTickCount();
  if (waitingSince_ == 0) waitingSince_ = 1;
}

void LoginConnection::EndAttempt(const protocol::LinkEvent& event) {
  BackToIdle();
  events_.LoginInputsEnabled();
  events_.LoginLinkLost(event);
}

bool LoginConnection::CheckAnswerTime(uint32_t now) {
  if (!waiting() || now - waitingSince_ < kLoginAnswerTimeoutMs) return false;
  Log("登录超时,登录失败!");
  BackToIdle();
  events_.LoginInputsEnabled();
  events_.LoginTimedOut();
  return true;
}

int LoginConnection::LoginStep(int step, uint32_t value) {
  switch (step) {
    case 0:
      BackToIdle();
      return 1;
    case 1:
      // The encryption version went out with the connect.
      events_.LoginLook(true);
      break;
    case 2:
      // The key request follows the accepted version (the base sends it).
      break;
    case 3:
      SendBody(Lobby2::ReqPatchAgentList,
               V10::ReqPatchAgentListBody{static_cast<uint32_t>(request_.areaId), 1,
                                          static_cast<uint32_t>(request_.areaTypeId)});
      break;
    case 4:
      SendBody(Lobby2::ReqCheckVersion,
               V10::ReqCheckVersionBody{static_cast<uint32_t>(request_.areaId),
                                        static_cast<uint32_t>(request_.areaTypeId), request_.lobbyVersion});
      break;
    case 5:
      SendPlayerConnect();
      break;
    case 6:
      SendBody(Lobby2::ReqFileVer, V10::ReqFileVerBody{static_cast<uint32_t>(record_.areaId),
                                                      static_cast<uint32_t>(record_.areaTypeId)});
      break;
    case 7:
      SendBody(Lobby2::ReqFile, V10::ReqFileBody{fileSetId_, static_cast<uint32_t>(request_.areaId),
                                                 static_cast<uint32_t>(request_.areaTypeId),
                                                 static_cast<uint16_t>(value)});
      break;
    case 8:
      SendRequest(Lobby2::ReqGetPropsAttrs, [](PacketStream&) {});
      break;
    default:
      return 0;
  }
  SetState(step);
  Waiting();
  return 1;
}

void LoginConnection::SendPlayerConnect() {
  auto body = std::make_unique<V10::LoginPlayerConnectBody>();
  std::memset(body.get(), 0, sizeof(*body));
  body->login_type = request_.guest ? kGuestLoginType : request_.loginType;
  body->area_id = static_cast<uint32_t>(request_.areaId);
  CopyField(body->account, sizeof(body->account), request_.guest ? request_.guestAccount : request_.account);
  if (!request_.guest) CopyField(body->password, sizeof(body->password), request_.password);
  CopyField(body->machine, sizeof(body->machine), codec().EncryptTextHex(request_.machineText.c_str()));
  body->system = request_.systemCode;
  body->area_type_id = static_cast<uint32_t>(request_.areaTypeId);
  body->screen_width = request_.screenWidth;
  body->screen_height = request_.screenHeight;
  body->ad = request_.ad;
  V10::PlayerConnectSignature(common::Settings().login_signing_text, body->account, body->screen_height,
                              body->machine, body->signature);
  SendBody(Lobby2::PlayerConnect, *body);
  std::memset(body->password, 0, sizeof(body->password));
}

void LoginConnection::OnConnected() {
  Log("服务器链接成功,准备登录");
  LoginStep(1);
}

void LoginConnection::OnVersionAccepted() {
  events_.LoginStatus("准备登录游戏大厅....");
  LoginStep(2);
}

void LoginConnection::OnHandshakeDone(bool) {
  events_.LoginStatus("准备验证游戏大厅版本....");
  LoginStep(3);
}

void LoginConnection::OnLinkEvent(const protocol::LinkEvent& event) {
  using protocol::LinkFailure;
  switch (event.kind) {
    case LinkFailure::kConnectFailed: {
      Log("登录游戏大厅失败!");
      events_.LoginInputsEnabled();
      events_.LoginLook(false);
      events_.LoginNotify(kNotifyLoginFailed, 0, kFailureUnreachable);
      char text[64];
      std::snprintf(text, sizeof text, "连接服务器失败! 代码(%d)", event.code);
      events_.LoginStatus(text);
      waitingSince_ = 0;
      SetState(0);
      return;
    }
    case LinkFailure::kVersionMismatch:
      events_.LoginStatus("您的大厅版本太低，需要升级....");
      BackToIdle();
      // The inputs the connect disabled come back, as on the other failures.
      events_.LoginInputsEnabled();
      events_.LoginNotify(kNotifyLoginFailed, 0, kFailureEncryptVersion);
      return;
    case LinkFailure::kClosed:
    case LinkFailure::kHeaderFailure:
    case LinkFailure::kReceiveError:
      if (state() == 0) return;
      EndAttempt(event);
      return;
    case LinkFailure::kExceptionHandler:
      // A reply that cannot be read: the login cannot go on.
      if (state() == 0) return;
      EndAttempt(event);
      return;
    default:
      return;
  }
}

bool LoginConnection::OnMessage(uint16_t id, PacketStream& in) {
  if (waiting()) Waiting();
  switch (id) {
    case Lobby2::ReqEAuth:
      ReadFrom<V10::ReqEAuthBody>(in);
      return true;
    case Lobby2::RespPatchAgentList: {
      auto list = ReadFrom<V10::RespPatchAgentListBody>(in);
      events_.DownloadCenters(*list);
      LoginStep(4);
      return true;
    }
    case Lobby2::RespCheckVersion: {
      auto answer = ReadFrom<V10::RespCheckVersionBody>(in);
      if (answer->result == 0) {
        events_.LoginStatus("准备登录游戏大厅....");
        LoginStep(5);
        return true;
      }
      if (events_.VersionRefused(answer->server_version)) return true;
      BackToIdle();
      events_.LoginNotify(kNotifyVersionRefused, request_.areaId, request_.areaTypeId);
      return true;
    }
    case Lobby2::PlayerData: {
      auto answer = ReadFrom<V10::PlayerDataRecord>(in);
      if (answer->result == 0) {
        FillLoginRecord(*answer, request_, &record_);
        if (request_.guest) request_.guestAccount = answer->account;
        events_.SignedIn(record_);
        LoginStep(6);
        return true;
      }
      events_.LoginInputsEnabled();
      BackToIdle();
      const int code = answer->result;
      const std::string text = ResultText(code, answer->result_word);
      char line[400];
      std::snprintf(line, sizeof line, "%s(%d)", text.c_str(), code);
      events_.LoginStatus(line);
      events_.SignInRefused(code, text);
      return true;
    }
    case Lobby2::RespFileVer: {
      auto versions = ReadFrom<V10::RespFileVerBody>(in);
      fileSetId_ = versions->file_set_id;
      events_.FileVersions(*versions);
      return true;
    }
    case Lobby2::RespFile: {
      auto chunk = ReadFrom<V10::RespFileBody>(in);
      events_.FileChunk(*chunk);
      return true;
    }
    case Lobby2::RespGetPropsAttrs: {
      auto answer = ReadFrom<V10::RespGetPropsAttrsBody>(in);
      record_.propsAttributes[0] = static_cast<int32_t>(answer->gold);
      record_.propsAttributes[1] = static_cast<int32_t>(answer->charm);
      record_.propsAttributes[2] = static_cast<int32_t>(answer->contribution);
      events_.LoginNotify(kNotifyPropsReady, 0, 0);
      LoginStep(0);
      events_.PropsReady(record_);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace signin
