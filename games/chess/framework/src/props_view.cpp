// The props answers 11051 to 11056 kept in the props table and the own
// player's holdings shown in "KW_PROP_VIEW".
#include "chess/framework/props_view.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "chess/controls/table_controls.h"
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "frame/core/props_messages.h"
#include "protocol/log.h"
#include "protocol/packet_stream.h"
#include "protocol/v10/ids.h"

namespace chess::framework {
namespace {

namespace RC = Protocol::V10::Game::RoomClient;

void Put(PropsViewRecord& record, size_t offset, uint32_t value) { std::memcpy(record.data() + offset, &value, 4); }

}  // namespace

// Places the holdings at fixed byte offsets; offsets that are not written stay zero.
PropsViewRecord BuildPropsViewRecord(const frame::PropsHoldings& holdings) {
  PropsViewRecord record{};
  const frame::PropsCounts& c = holdings.counts;
  Put(record, 4, c.gold);
  Put(record, 8, c.charm);
  Put(record, 12, c.value3);
  const size_t items = c.Items();
  record[60] = static_cast<uint8_t>(items);
  // Ids start at 64 and counts at 460, so item 2 lands at 72 and 468. The id area has room for 99
  // entries before it would run into the counts.
  for (size_t i = 0; i < items; ++i) {
    Put(record, 64 + 4 * i, c.item_ids[i]);
    Put(record, 460 + 4 * i, c.item_counts[i]);
  }
  record[856] = static_cast<uint8_t>(c.Pairs());
  return record;
}

int PropsList::Rebuild(const frame::PlayerPropsRecord* entry) {
  if (entry == nullptr) return 0;
  SetHoldingsFromRecord(entry);  // rebuilds the id lists, then OnHoldingsChanged
  return 1;
}

void PropsList::OnHoldingsChanged(const frame::PropsHoldings& holdings) {
  record_ = BuildPropsViewRecord(holdings);
  ShowInView(record_);
}

void PropsList::ShowInView(const PropsViewRecord& record) {
  if (owner_ == nullptr) return;
  auto* view = dynamic_cast<controls::uiPropView*>(owner_->FindControl("", "KW_PROP_VIEW"));
  // A missing control or one of another class leaves the record stored but not displayed.
  if (view == nullptr) return;
  uint8_t copy[controls::kPropInfoBytes];
  // Reads kPropInfoBytes from the record, which must be at least that long.
  std::memcpy(copy, record.data(), sizeof copy);
  view->SetInfo(copy);
}

bool PropsList::LoadCatalogueOnce(const std::string& path) {
  if (!catalogueTried_) {
    // The flag is set before loading, so a failed read is not retried and later calls return the
    // first outcome whatever their path.
    catalogueTried_ = true;
    catalogueRead_ = LoadXml(path.c_str());
    if (!catalogueRead_) ::engine::WriteLog(0, "Can't init item library!");
  }
  return catalogueRead_;
}

// Checks the catalogue, the target and the gold before sending; returns 1 once the request has
// been handed to the link, not when an answer has come.
int uiGameFramework::UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id,
                              const char* target_text) {
  std::string catalogue = context_.baseDirectory;
  if (!catalogue.empty() && catalogue.back() != '\\' && catalogue.back() != '/') catalogue += '\\';
  if (!propsList_.LoadCatalogueOnce(catalogue + "Props.zip")) return 0;
  const frame::PropsListEntry* entry = propsList_.FindByPropsId(props_id);
  if (entry == nullptr) return 0;
  // A given text wins over the ids; otherwise area 1 and number 23 give "areaid=1;numid=23;".
  const std::string target = target_text != nullptr && *target_text != 0
                                 ? std::string(target_text)
                                 : protocol::FormatText("areaid=%d;numid=%d;", static_cast<int>(area_id),
                                                        static_cast<int>(number_id));
  // An overlong target is refused rather than cut.
  if (target.size() > frame::kUsePropsTargetMax) return 0;
  // The plan weighs the wanted count against the owned count, the gold and the unit price; a price
  // that is not a number reads as 0.
  const frame::PropsPurchase plan =
      frame::PlanPropsPurchase(count, propsList_.GetOwnedCount(props_id),
                               static_cast<int32_t>(propsList_.GetHoldings()->counts.gold), std::atoi(entry->price.c_str()));
  if (plan.outcome == frame::PropsPurchase::kNoGold) {
    ShowSystemText(MatchTextColour(), "您已经没有足够的元宝购买这个道具了！");
    return 0;
  }
  // Unlike kNoGold this does not return: the planned count is still sent unless it is zero.
  if (plan.outcome == frame::PropsPurchase::kGoldShort) ShowSystemText(MatchTextColour(), "您已经用光了你所有的元宝了！");
  if (plan.count == 0) return 0;
  const auto value = static_cast<uint32_t>(std::atoi(entry->propsid.c_str()));
  link_.SendRequest(RC::ReqUseProps, [&](PacketStream& out) {
    frame::WriteUsePropsRequest(out, props_id, static_cast<uint32_t>(plan.count), target, value);
  });
  return 1;
}

// Redraws from the table, so the table must be updated first. Returns 0 when the own player or its
// entry is missing.
int uiGameFramework::RefreshOwnProps() {
  PlayerRecord* self = nullptr;
  if (!GetSelfPlayer(&self)) return 0;
  return propsList_.Rebuild(propsList_.table().Find(self->Nid(), self->Bid()));
}

void uiGameFramework::OnPropsMessage(uint16_t id, const uint8_t* body, uint16_t size) {
  frame::PlayerPropsTable& table = propsList_.table();
  uint32_t low = 0, high = 0;
  GetSelfId(&low, &high);
  if (id == RC::RespPlayerPropsData) {
    frame::PropsHoldings holdings;
    // A body that fails to parse returns before the table is touched, here and in the branches
    // below.
    if (!frame::ReadPlayerPropsData(body, size, &holdings)) return;
    table.SetAll(low, high, holdings);
  } else if (id == RC::RespUseProps) {
    frame::UsePropsResult result;
    // A nonzero result also returns early, so nothing is deducted from the holdings.
    if (!frame::ReadUsePropsResult(body, size, &result) || result.result != 0) return;
    table.Consume(low, high, {result.result, result.props_id, result.count_used, result.gold_spent});
  } else if (id == RC::RptAttUpdate) {
    frame::PropsAttrUpdate update;
    if (!frame::ReadPropsAttrUpdate(body, size, &update)) return;
    // This update names its player, who need not be the own one; the redraw at the end still shows
    // the own holdings.
    table.SetCounters(update.number_id, update.area_id, update.number_id, update.area_id, update.charm, update.value3,
                      update.count, update.values);
  } else if (id == RC::OtherTimeProps) {
    frame::OtherTimeProps timed;
    if (!frame::ReadOtherTimeProps(body, size, &timed)) return;
    table.SetPairs(timed.number_id, timed.area_id, timed.number_id, timed.area_id, timed.count, timed.ids,
                   timed.amounts);
  } else if (id == RC::HintUseProps) {
    frame::HintUseProps hint;
    if (!frame::ReadHintUseProps(body, size, &hint) || gameArea_ == nullptr) return;
    const uint32_t* w = hint.words;
    gameArea_->OnPropsHint(w[0], w[1], w[2], w[3], w[4], w[5], 0);
    // A hint changes no holdings, so it skips the redraw.
    return;
  } else {
    return;
  }
  RefreshOwnProps();
}

}  // namespace chess::framework
