#include "bank/bank_service.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/text.h"
#include "engine/config/xml_parser.h"
#include "props/item_library.h"
#include "main_frame.h"
#include "protocol/v10/ids.h"
#include "web/web_settings.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

struct ParserRelease {
  void operator()(engine::XmlParser* parser) const { parser->Release(); }
};

const char* const kNotSet = "银行密码为空，请设置密码后再使用银行功能！";

}  // namespace

const char* BankHZText(uint8_t code) {
  if (code >= 1 && code <= 12) return "划帐出错,请联系客服人员处理!";
  switch (code) {
    case 13: return "密码错误!";
    case 14: return "输入密码不能为空! 若未设置过密码，请先设置密码后使用银行功能.";
    case 20: return "游戏服务不支持当前操作!";
    case 21: return "正在处理上一次操作请求!";
    case 22: return "坐在位置上无法完成此操作!";
    case 23: return "超过一天最大存取上限!";
    case 24: return "未成功进入房间，不能划帐!";
    case 25: return "错误的专区帐号!";
    default: return "";
  }
}

const char* BankSRText(uint8_t code) {
  switch (code) {
    case 1: return "数据库发生错误,请联系客服人员!";
    case 2: return "无法找到游戏表信息,请联系客服人员!";
    case 3: return "服务端无数据库连接,请联系客服人员!";
    case 20: return "游戏服务不支持当前操作!";
    case 21: return "正在处理上一次操作请求!";
    case 22: return "坐在位置上无法完成此操作!";
    case 23: return "超过最大限额!";
    case 24: return "没有进入房间!";
    case 25: return "区号错误!";
    default: return "";
  }
}

const char* BankRemitText(uint8_t code) {
  switch (code) {
    case 1: return "数据库发生错误,请联系客服人员!";
    case 2: return "赠送金额超上下限,请联系客服人员!";
    case 3: return "您的财富无法完成赠送操作!";
    case 4: return "更新玩家纪录失败!请联系客服人员!";
    case 5: return "无法找到游戏表信息,请联系客服人员!";
    case 6: return "服务端无数据库连接,请联系客服人员!";
    case 7: return "密码错误!";
    case 8: return "超过一天最大存取上限!";
    case 9: return "您未开通银行帐号功能!";
    case 10: return "对方玩家未开通银行帐号功能!";
    case 11: return "输入密码不能为空! 若未设置过密码，请先设置密码后使用银行功能.";
    case 20: return "当前游戏服务不支持赠送操作!";
    case 21: return "正在处理上一次赠送操作请求!";
    case 22: return "坐在位置上无法完成赠送操作!";
    case 23: return "您已经超过今天最大赠送上限!";
    case 24: return "没有进入房间!";
    case 25: return "区号错误!";
    default: return "";
  }
}

const char* BankPwdText(uint8_t code) {
  switch (code) {
    case 1: return "数据库发生错误,请联系客服人员!";
    case 2: return "数据库表没有找到,请联系客服人员!";
    case 3: return "数据库连接失败!";
    case 4: return "旧密码错误!";
    case 5: return "没有找到该玩家!";
    case 6: return "新密码不能为空!";
    case 20: return "游戏服务不支持划账";
    case 21: return "服务中，即上次请求还在继续中";
    case 22: return "只有站着才可以";
    case 23:
    case 24: return "没有进入房间";
    case 25: return "区号错误";
    default: return "";
  }
}

void BankService::LoadLimits(const char* path) {
  std::vector<char> text;
  if (!UnpackItemArchive(path, &text)) return;
  std::unique_ptr<engine::XmlParser, ParserRelease> xml(engine::CreateXmlParser());
  if (!xml || !xml->LoadData(text.data(), text.size(), 0)) return;
  engine::XmlNode root = xml->FirstChildElement(nullptr, nullptr, TRUE);
  if (!root) return;
  engine::XmlNode limit = xml->FirstChildElement(root, "banklimit", TRUE);
  if (!limit) return;
  const std::pair<const char*, int32_t*> fields[] = {
      {"remit_left", &limits_.remit_left},         {"remit_pertime_min", &limits_.remit_pertime_min},
      {"remit_pertime_max", &limits_.remit_pertime_max}, {"remit_perday_max", &limits_.remit_perday_max},
      {"remit_fee", &limits_.remit_fee},           {"remit_fee_vip", &limits_.remit_fee_vip}};
  for (const auto& [name, field] : fields) {
    const char* value = xml->GetAttribute(limit, name, nullptr, TRUE);
    if (!value) return;
    *field = static_cast<int32_t>(std::strtol(value, nullptr, 10));
  }
  bool open = false;
  if (ReadWebSettingBool(catalog_, "open_transfer", &open)) transfer_enabled_ = open ? 1 : 0;
}

void BankService::Refresh(const char* path) {
  LoadLimits(path);
  if (controller_) controller_->SendBankRequest(V10::ReqSRBody{0});
}

int BankService::RequestDeposit(int64_t amount) {
  if (!controller_ || amount < 0 || amount > kBankMaxWire) return 0;
  V10::ReqHZBody body{};
  body.kind = 2;
  body.amount = static_cast<uint32_t>(amount);
  return controller_->SendBankRequest(body);
}

int BankService::RequestFetch(int64_t amount, const char* password) {
  if (!controller_ || amount < 0 || amount > kBankMaxPerRequest) return 0;
  V10::ReqHZBody body{};
  body.kind = 1;
  body.amount = static_cast<uint32_t>(amount);
  engine::CopyText(body.password, 51, password ? password : "");
  return controller_->SendBankRequest(body);
}

int BankService::RequestTransfer(int64_t target_account, int64_t amount, const char* password) {
  if (!controller_ || amount < 0 || amount > kBankMaxPerRequest) return 0;
  if (target_account < 0 || target_account > kBankMaxWire) return 0;
  V10::ReqRemitBody body{};
  body.target_number = static_cast<uint32_t>(target_account);
  body.amount = static_cast<uint32_t>(amount);
  engine::CopyText(body.password, 51, password ? password : "");
  return controller_->SendBankRequest(body);
}

int BankService::RequestSetPassword(const char* old_password, const char* new_password) {
  if (!controller_) return 0;
  V10::ReqSetBankPwdBody body{};
  engine::CopyText(body.old_password, sizeof body.old_password, old_password ? old_password : "");
  engine::CopyText(body.new_password, sizeof body.new_password, new_password ? new_password : "");
  return controller_->SendBankRequest(body);
}

uint32_t BankService::OwnNumberId() const { return controller_ ? controller_->GetNumberId() : 0; }

int BankService::OnRespHZ(const V10::RespHZBody& answer) {
  if (!view_) return 0;
  if (answer.result != 0) {
    view_->ShowBankMessage(BankHZText(answer.result));
    return 1;
  }
  wallet_ = answer.wallet;
  bank_ = answer.bank;
  view_->ShowBankSuccess(RC::RespHZ);
  view_->UpdateWallet();
  view_->ClearInputs();
  return 1;
}

int BankService::OnRespSR(const V10::RespSRBody& answer) {
  if (!view_) return 0;
  if (answer.result != 0) {
    view_->ShowBankMessage(BankSRText(answer.result));
    return 1;
  }
  wallet_ = answer.wallet;
  bank_ = answer.bank;
  view_->UpdateWallet();
  if (answer.password_state == 1) view_->OpenPasswordPage(kNotSet);
  return 1;
}

int BankService::OnRespRemit(const V10::RespRemitBody& answer) {
  if (!view_) return 0;
  if (answer.result != 0) {
    view_->ShowBankMessage(BankRemitText(answer.result));
    return 1;
  }
  bank_ = answer.bank;
  view_->ShowBankSuccess(RC::RespRemit);
  view_->ClearInputs();
  view_->UpdateWallet();
  return 1;
}

int BankService::OnRespSetBankPwd(const V10::RespSetBankPwdBody& answer) {
  if (!view_) return 0;
  if (answer.value != 0) {
    view_->ShowBankMessage(BankPwdText(answer.value));
    return 1;
  }
  view_->ShowBankSuccess(RC::RespSetBankPwd);
  view_->ClearInputs();
  return 1;
}

}  // namespace TableRoomOne
