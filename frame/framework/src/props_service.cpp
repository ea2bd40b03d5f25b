// The framework's props traffic: the props data request and its refresh,
// the props messages into the props view and the props table, the use of
// props with its gold check, and the gift popup.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "frame/core/props_messages.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/item_list.h"
#include "frame/framework/emotion_panel.h"
#include "frame/framework/item_view.h"
#include "frame/core/text_cut.h"
#include "platform/kernel/clock.h"
#include "protocol/log.h"
#include "protocol/v10/ids.h"

namespace frame {

namespace {

namespace RC = Protocol::V10::Game::RoomClient;

constexpr uint32_t kPropsRefreshMs = 30000;
// The props id whose use is the VIP's kick request (outer 11039).
constexpr uint32_t kPropsVipKick = 1024;

}  // namespace

bool GameFramework::CreateItemList() {
  auto* list = engine::AdoptChild(this, std::unique_ptr<ItemList>(new (std::nothrow) ItemList),
                                  [](ItemList& e) { return e.Create("ItemList", 1, 1, nullptr, 0) != FALSE; });
  if (!list) return false;
  item_list_ = list;
  item_list_->Show(FALSE);
  return true;
}

void GameFramework::RequestPropsData() {
  SendRequest(RC::ReqPlayerPropsData, [](PacketStream& out) { out.WriteU32(0); }, kMaxSendBody);
  props_refresh_.Start(GetTickCount(), kPropsRefreshMs);
}

void GameFramework::TickPropsRefresh() {
  if (!props_refresh_.IsRunning() || !props_refresh_.Expired(GetTickCount())) return;
  props_refresh_.Stop();
  RequestPropsData();
}

void GameFramework::RefreshSelfProps() {
  ItemView* view = GetItemView();
  Player* self = nullptr;
  if (!view || !GetSelfPlayer(&self)) return;
  view->catalogue().SetHoldingsFromRecord(props_table_.Find(self->GetNumberId(), self->GetAreaId()));
}

uint32_t GameFramework::PropsTextColour() { return game_area_ ? game_area_->GetPropsTextColour() : 0; }

int GameFramework::UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id,
                            const char* target_text) {
  if constexpr (adapter::kChatOverRoomMessages) {
    // Neither the catalogue nor the gold is asked; the result is the send's.
    if (props_id == kPropsVipKick) return SendVipKick(area_id, number_id) > 0 ? 1 : 0;
    const std::string text = target_text && *target_text ? std::string(target_text)
                                                         : protocol::FormatText("areaid=%d;numid=%d;", static_cast<int>(area_id),
                                                                                static_cast<int>(number_id));
    const std::string cut = CutText(text.c_str(), kUsePropsTargetMax);
    const int sent = SendRequest(
        RC::ReqUseProps, [&](PacketStream& out) { WriteUsePropsRequest(out, props_id, count, cut, 0); }, kMaxSendBody);
    return sent > 0 ? 1 : 0;
  }
  ItemView* view = GetItemView();
  const PropsListEntry* entry = view ? view->catalogue().FindByPropsId(props_id) : nullptr;
  if (!entry) return 0;
  const std::string target = target_text && *target_text
                                 ? std::string(target_text)
                                 : protocol::FormatText("areaid=%d;numid=%d;", static_cast<int>(area_id),
                                                        static_cast<int>(number_id));
  if (target.size() > kUsePropsTargetMax) return 0;
  const uint32_t value = static_cast<uint32_t>(std::atoi(entry->propsid.c_str()));
  const PropsCatalogue& catalogue = view->catalogue();
  const PropsPurchase plan =
      PlanPropsPurchase(count, catalogue.GetOwnedCount(props_id), static_cast<int32_t>(catalogue.GetHoldings()->counts.gold),
                        std::atoi(entry->price.c_str()));
  if (plan.outcome == PropsPurchase::kNoGold) {
    ShowSystemText(PropsTextColour(), "您已经没有足够的元宝购买这个道具了！");
    return 0;
  }
  if (plan.outcome == PropsPurchase::kGoldShort) ShowSystemText(PropsTextColour(), "您已经用光了你所有的元宝了！");
  if (plan.count == 0) return 0;
  SendRequest(
      RC::ReqUseProps,
      [&](PacketStream& out) { WriteUsePropsRequest(out, props_id, static_cast<uint32_t>(plan.count), target, value); },
      kMaxSendBody);
  return 1;
}

int GameFramework::ShowGiftPopup(Player* player, uint32_t props_id) {
  const char* format = props_id == kGiftRose ? "给%s送玫瑰1朵." : props_id == kGiftDiamond ? "给%s送钻石1颗." : nullptr;
  if (!player || !format || !item_list_) return 0;
  item_list_->SetPosition(0, 0);
  item_list_->SetSize(GetWidth(), GetHeight());
  item_list_->Show(TRUE);
  item_list_->BringToFront();
  const std::string text = protocol::FormatText(format, player->GetNickname());
  item_list_->ShowGift(text.c_str(), props_id, player->GetNumberId(), player->GetAreaId());
  return 1;
}

LRESULT GameFramework::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender && sender == emotion_panel_ && code == kNotifyEmotionChosen) {
    InsertEmotion(static_cast<int>(wparam));
    return 1;
  }
  if (code != ItemList::kNotifyUseGift || !sender || sender != item_list_) return 0;
  const auto target = static_cast<uint64_t>(lparam);
  Player* player = players_.Find(static_cast<uint32_t>(target), static_cast<uint32_t>(target >> 32));
  if (player) UseProps(static_cast<uint32_t>(wparam), 1, player->GetAreaId(), player->GetNumberId(), nullptr);
  return 0;
}

// --- the props messages ---

void GameFramework::OnPlayerPropsData(const uint8_t* body, uint16_t length) {
  ItemView* view = GetItemView();
  if (!view) return;
  PropsHoldings holdings;
  if (!ReadPlayerPropsData(body, length, &holdings)) {
    engine::WriteLog(0, "Props data of %d bytes dropped.", length);
    return;
  }
  props_refresh_.Stop();
  engine::WriteLog(0, "元宝:");
  view->catalogue().SetHoldings(holdings);
  uint32_t low = 0, high = 0;
  GetSelfId(&low, &high);
  props_table_.SetAll(low, high, holdings);
  RefreshSelfProps();
}

void GameFramework::OnUsePropsResult(const uint8_t* body, uint16_t length) {
  ItemView* view = GetItemView();
  if (!view) return;
  UsePropsResult result;
  if (!ReadUsePropsResult(body, length, &result)) {
    engine::WriteLog(0, "Use-props result of %d bytes dropped.", length);
    return;
  }
  if (result.result != 0) return;
  if (const PropsesEntry* used = view->catalogue().FindById(result.props_id)) {
    const std::string text = protocol::FormatText("成功使用道具:%s", used->name.c_str());
    ShowSystemText(PropsTextColour(), text.c_str());
  }
  uint32_t low = 0, high = 0;
  GetSelfId(&low, &high);
  props_table_.Consume(low, high, {result.result, result.props_id, result.count_used, result.gold_spent});
  RefreshSelfProps();
}

void GameFramework::OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) {
  if (!GetItemView()) return;
  PropsAttrUpdate update;
  if (!ReadPropsAttrUpdate(body, length, &update)) {
    engine::WriteLog(0, "Props attributes of %d bytes dropped.", length);
    return;
  }
  props_table_.SetCounters(update.number_id, update.area_id, update.number_id, update.area_id, update.charm,
                           update.value3, update.count, update.values);
  RefreshSelfProps();
}

void GameFramework::OnOtherTimeProps(const uint8_t* body, uint16_t length) {
  if (!GetItemView()) return;
  OtherTimeProps timed;
  if (!ReadOtherTimeProps(body, length, &timed)) {
    engine::WriteLog(0, "Timed props of %d bytes dropped.", length);
    return;
  }
  props_table_.SetPairs(timed.number_id, timed.area_id, timed.number_id, timed.area_id, timed.count, timed.ids,
                        timed.amounts);
  RefreshSelfProps();
}

void GameFramework::OnHintUseProps(const uint8_t* body, uint16_t length) {
  if (!GetItemView() || !game_area_) return;
  HintUseProps hint;
  if (!ReadHintUseProps(body, length, &hint)) {
    engine::WriteLog(0, "Props hint of %d bytes dropped.", length);
    return;
  }
  const uint32_t* w = hint.words;
  game_area_->OnHintUseProps(w[0], w[1], w[2], w[3], w[4], w[5], PropsText(hint.text).c_str());
}

}  // namespace frame
