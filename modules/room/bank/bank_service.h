// The room's bank: balances and transfer limits, the four bank requests,
// the four answers and their result texts. The room controller owns it and
// hands it the decoded answers; the bank window is its view.
#pragma once

#include <cstdint>

#include "protocol/v10/bodies.h"

class GameCatalogObject;

namespace TableRoomOne {

class MainFrame;

// Largest fetch or transfer sent; the wire carries amounts and the target
// account in 32 bits.
inline constexpr int64_t kBankMaxPerRequest = 100000000;
inline constexpr int64_t kBankMaxWire = 0xFFFFFFFFll;

// What the service asks of the bank window; the defaults do nothing.
class BankView {
 public:
  virtual ~BankView() = default;
  // A text in the window's message box.
  virtual void ShowBankMessage(const char* text) { (void)text; }
  // The success text of the page the answer (11061, 11065, 11067) belongs to.
  virtual void ShowBankSuccess(uint16_t answer_id) { (void)answer_id; }
  virtual void UpdateWallet() {}
  virtual void ClearInputs() {}
  // Opens the window on its password page with the notice.
  virtual void OpenPasswordPage(const char* notice) { (void)notice; }
};

struct BankLimits {
  int32_t remit_left = 0;
  int32_t remit_pertime_min = 0;
  int32_t remit_pertime_max = 0;
  int32_t remit_perday_max = 0;
  int32_t remit_fee = 0;
  int32_t remit_fee_vip = 0;
};

class BankService {
 public:
  void SetController(MainFrame* controller) { controller_ = controller; }
  void SetView(BankView* view) { view_ = view; }
  // Where the transfer switch comes from (web address entry 17).
  void SetGameCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }

  // The limits of the props archive's "banklimit"; nothing changes for a
  // missing or broken file; reading stops at the first missing attribute,
  // and the transfer switch is read only when all six were there.
  void LoadLimits(const char* path);
  // LoadLimits, then asks for the balances (11062).
  void Refresh(const char* path);

  // Each gives 1 when the request went out, 0 when nothing was sent (no
  // controller, an amount or account the wire cannot carry or above the
  // per-request maximum).
  int RequestDeposit(int64_t amount);
  int RequestFetch(int64_t amount, const char* password);
  int RequestTransfer(int64_t target_account, int64_t amount, const char* password);
  int RequestSetPassword(const char* old_password, const char* new_password);
  uint32_t OwnNumberId() const;

  // 0 without a bank window (nothing happens), else 1.
  int OnRespHZ(const Protocol::V10::RespHZBody& answer);
  int OnRespSR(const Protocol::V10::RespSRBody& answer);
  int OnRespRemit(const Protocol::V10::RespRemitBody& answer);
  int OnRespSetBankPwd(const Protocol::V10::RespSetBankPwdBody& answer);

  int64_t bank() const { return bank_; }
  int64_t wallet() const { return wallet_; }
  const BankLimits& limits() const { return limits_; }
  uint8_t transfer_enabled() const { return transfer_enabled_; }

 private:
  int64_t bank_ = 0;
  int64_t wallet_ = 0;
  MainFrame* controller_ = nullptr;
  BankView* view_ = nullptr;
  GameCatalogObject* catalog_ = nullptr;
  BankLimits limits_;
  uint8_t transfer_enabled_ = 1;
};

// The result texts of the answers ("" for a code a table does not list).
const char* BankHZText(uint8_t code);
const char* BankSRText(uint8_t code);
const char* BankRemitText(uint8_t code);
const char* BankPwdText(uint8_t code);

}  // namespace TableRoomOne
