// The game messages of the guandan view: each id decoded at its exact size
// and handed to its handler; ids the client only sends, and unknown ones,
// are ignored.
#include "guandan/table/game_messages.h"
#include "guandan/table/tribute_cards_game_ui.h"

#include "engine/controls/text_ctrl.h"

namespace guandan {

namespace m = messages;

namespace {

// The handler runs only if the body decodes; otherwise the message is dropped without a sign to
// the caller. The record lives on this stack frame, so a handler must copy whatever it wants to
// keep beyond its return.
template <class Body, class View, class Handler>
void Take(View* view, Handler handler, const void* body, uint16_t size) {
  Body record;
  if (m::DecodeBody(static_cast<const uint8_t*>(body), size, &record)) (view->*handler)(record);
}

}  // namespace

// Returns 0 whether a message was handled, failed to decode or has an unknown id, so the result
// tells the caller nothing about the outcome. To add a message, pair its id with the matching body
// type and handler in one case.
int TributeCardsGameUI::OnGameMessage(uint16_t id, const void* body, uint16_t size) {
  using V = TributeCardsGameUI;
  switch (id) {
    case m::kHandStart: Take<m::HandStart>(this, &V::OnHandStart, body, size); break;
    case m::kHandEnd: Take<m::HandEnd>(this, &V::OnHandEnd, body, size); break;
    case m::kTableSnapshot: Take<m::TableSnapshot>(this, &V::OnTableSnapshot, body, size); break;
    case m::kPlayUpdate: Take<m::PlayUpdate>(this, &V::OnPlayUpdate, body, size); break;
    case m::kTributeStart: Take<m::TributeStart>(this, &V::OnTributeStart, body, size); break;
    case m::kTributeHanded: Take<m::TributeHanded>(this, &V::OnTributeHanded, body, size); break;
    case m::kLookAnswer: Take<m::LookAnswer>(this, &V::OnLookAnswer, body, size); break;
    // The m:: prefix matters here: a bare kLookRequest is the button index that Layout uses, not
    // the message id.
    case m::kLookRequest: Take<m::LookRequest>(this, &V::OnLookRequest, body, size); break;
    case m::kLookRevoke: Take<m::LookRevoke>(this, &V::OnLookRevoke, body, size); break;
    case m::kLookCards: Take<m::LookCards>(this, &V::OnLookCards, body, size); break;
    case m::kWealthShortage: Take<m::WealthShortage>(this, &V::OnWealthShortage, body, size); break;
    case m::kWebAddress: Take<m::WebAddress>(this, &V::OnWebAddress, body, size); break;
    case m::kTableOptions: Take<m::TableOptions>(this, &V::OnTableOptions, body, size); break;
    case m::kEmoticonChat: Take<m::EmoticonChat>(this, &V::OnEmoticonChat, body, size); break;
    case m::kLevelConfigProposal: Take<m::LevelConfigProposal>(this, &V::OnLevelConfigProposal, body, size); break;
    // This message carries nothing to decode, so body and size are ignored and the handler is
    // called directly.
    case m::kStartEnable: OnStartEnable(); break;
    case m::kTaskNotice: Take<m::TaskNotice>(this, &V::OnTaskNotice, body, size); break;
    case m::kGiftPrompt: Take<m::GiftPrompt>(this, &V::OnGiftPrompt, body, size); break;
    case m::kMuteNotice: Take<m::MuteNotice>(this, &V::OnMuteNotice, body, size); break;
    case m::kCardReveal: Take<m::CardReveal>(this, &V::OnCardReveal, body, size); break;
    case m::kLevelSide: Take<m::LevelSide>(this, &V::OnLevelSide, body, size); break;
    case m::kInfoText: Take<m::InfoText>(this, &V::OnInfoText, body, size); break;
    case m::kStartCountdown: Take<m::StartCountdown>(this, &V::OnStartCountdown, body, size); break;
    default: break;
  }
  return 0;
}


void TributeCardsGameUI::OnInfoText(const m::InfoText& message) {
  // Without an info line the text is dropped and not kept for later.
  if (infoLine_) infoLine_->SetText(message.text, 0);
}

}  // namespace guandan
