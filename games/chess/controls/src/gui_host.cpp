/*
 * Owns one GUI screen and carries out commands on its controls, with arguments passed as byte
 * records of fixed layout. Create builds the binder tree from a configuration file, and Destroy
 * takes it down in a set order. Execute picks a handler by command number; the handler checks the
 * record size, finds the control by the key at the start of the record and reads the remaining
 * fields by offset. Handlers return -1 when they refuse a record, 0 when done, and 1 for moving or
 * dealing cards.
 */
#include "chess/controls/gui_host.h"

#include "chess/controls/card_hand.h"
#include "chess/controls/cards_list.h"
#include "chess/controls/cfg_pool.h"
#include "chess/controls/clock.h"
#include "chess/controls/gui_ex.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace chess::controls {

namespace eng = ::chess::engine;

namespace {

// Explicit little-endian readers and writers of the command records.
int32_t ReadI32(const uint8_t* at) {
  // Built byte by byte because fields may lie at unaligned offsets, such as 454 or 3185. Bytes 01
  // 02 00 00 give 513.
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}
int32_t ReadI16(const uint8_t* at) {
  // The cast extends the sign: bytes FF FF give -1 here and 65535 in ReadU16.
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
}
int32_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
void WriteI16(uint8_t* at, int32_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
// A terminated text read within its field.
std::string ReadText(const uint8_t* at, size_t field) {
  const char* text = reinterpret_cast<const char*>(at);
  // A text may fill its whole field without a terminator, so the search must stop at the field's
  // end.
  return std::string(text, strnlen(text, field));
}
// Has to pass before a count is used to read codes from a record; it is what keeps the copy inside
// the card array.
bool CountFits(int32_t count) { return count >= 0 && count <= static_cast<int32_t>(kCommandCards); }

// Offsets of the card and deal records.
constexpr size_t kCountAt = 64, kCardsAt = 66;
// Two 64-byte keys come first, then the two-byte count, 324 card codes and a four-byte value
// ending at 458.
constexpr size_t kMoveTargetAt = 64, kMoveCountAt = 128, kMoveCardsAt = 130, kMoveValueAt = 454;
// The gaps hold 8 keys of 64 bytes, 8 two-byte counts, 8 arrays of 324 codes and 8 four-byte
// values, ending at 3217. Changing one of these limits means moving the offsets after it and the
// size in RecordSize.
constexpr size_t kDealNAt = 64, kDealKeysAt = 65, kDealCountsAt = 577, kDealCardsAt = 593, kDealValuesAt = 3185;
// The row text follows the card array, which runs from 66 to 389.
constexpr size_t kRowTextAt = 390, kRowValueAt = 454;
constexpr size_t kRowTextBytes = 64;

// The sizes must match exactly, and each includes the leading key: 76 is 64 plus three four-byte
// values. An unknown command gives 0.
size_t RecordSize(uint32_t command) {
  switch (command) {
    case kCmdShow: case kCmdEnableButton: case kCmdStopClock: return 68;
    case kCmdPlayAnimation: return 76;
    case kCmdSetText: return 1092;
    case kCmdStartClock: return 72;
    case kCmdSetCards: case kCmdGetCards: case kCmdSelectCards: case kCmdGetSelected: case kCmdGetSelectedSpan:
      return 390;
    case kCmdMoveCards: case kCmdAddRow: return 458;
    case kCmdDealCards: return 3217;
    case kCmdClearRows: return 64;
    default: return 0;
  }
}

// The codes of a read command into the record, cut to the array.
int WriteCards(uint8_t* record, const CardCodes& codes) {
  // The count written is the shortened one, so it agrees with the codes stored. Bytes behind them
  // in the array keep what the caller had there.
  const size_t n = std::min(codes.size(), kCommandCards);
  WriteI16(record + kCountAt, static_cast<int32_t>(n));
  std::memcpy(record + kCardsAt, codes.data(), n);
  return 0;
}

}  // namespace

// Here the data is a plain key and not a record. A size of 0 means a terminated string; any other
// size limits how far the text is read.
int ExecuteBinderCommand(GuiBinder& binder, uint32_t command, const void* data, size_t size) {
  const char* text = static_cast<const char*>(data);
  const std::string key = text == nullptr ? std::string() : size == 0 ? std::string(text) : ReadText(
                                                                 static_cast<const uint8_t*>(data), size);
  switch (command) {
    case kBinderEmptyKey: return text != nullptr && key.empty() ? 0 : -1;
    case kBinderLayout: return text != nullptr ? binder.LayoutByKey(key.c_str()) : -1;
    case kBinderForceLayout: return text != nullptr ? binder.ForceLayoutByKey(key.c_str()) : -1;
    default: return -1;
  }
}

// Takes both factories or neither: if only one is obtained it is given back at once. factories_
// tells the destructor whether there is anything to release.
GuiHost::GuiHost() {
  const bool cfgs = AcquireGuiCfgFactory();
  const bool binders = AcquireGuiBinderFactory();
  if (cfgs && !binders) ReleaseGuiCfgFactory();
  if (binders && !cfgs) ReleaseGuiBinderFactory();
  factories_ = cfgs && binders;
}

GuiHost::~GuiHost() {
  // The tree goes while both factories are still held; they are then released in the reverse order
  // of acquiring.
  Destroy();
  if (!factories_) return;
  ReleaseGuiBinderFactory();
  ReleaseGuiCfgFactory();
}

// The previous screen is destroyed first, so a failed call leaves the host empty. root_ is set
// only after the new tree has been built and its references registered.
bool GuiHost::Create(const char* file_name, const char* key, GUI* parent) {
  Destroy();
  GuiBinder* binder = CreateGuiBinder(1);
  if (binder == nullptr) return false;
  if (!binder->CreateFromFile(file_name, key, parent)) {
    DestroyGuiBinder(binder);
    return false;
  }
  binder->RegisterRefs();
  root_ = binder;
  return true;
}

bool GuiHost::Destroy() {
  if (root_ == nullptr) return true;
  GuiBinder* root = root_;
  // Cleared before the teardown, so a call that comes back into the host meanwhile finds no
  // screen, and a nested Destroy returns at once.
  root_ = nullptr;
  root->DestroyChildren();
  root->OnRelease();
  if (GUI* control = root->GetControl()) control->RemoveFromParent(FALSE);
  // Must be fetched while the binder still exists. The configuration itself is destroyed last,
  // after the binder that gave access to it.
  GuiCfg* cfg = root->GetCfg();
  DestroyGuiBinder(root);
  DestroyGuiCfg(cfg);
  return true;
}

bool GuiHost::Layout() { return root_ != nullptr && root_->Layout(); }

// Like the other forwarders here, answers null or false while no screen exists.
GUI* GuiHost::GetControlByKey(const char* key) {
  return root_ != nullptr && key != nullptr ? root_->GetControlByKey(key) : nullptr;
}

GUI* GuiHost::FindControl(const char* key) {
  return root_ != nullptr && key != nullptr ? root_->FindControlFromRoot(key) : nullptr;
}

// The sink goes straight to the current tree and is not kept here, so it has to be set after
// Create, and again after each new one.
bool GuiHost::SetSink(GuiEventSink* sink) { return root_ != nullptr && root_->SetSink(sink); }
bool GuiHost::SetSinkId(uint32_t id) { return root_ != nullptr && root_->SetSinkId(id); }

int GuiHost::Execute(uint32_t command, void* data, size_t size) {
  switch (command) {
    case kCmdShow: return OnShow(data, size);
    case kCmdPlayAnimation: return OnPlayAnimation(data, size);
    case kCmdEnableButton: return OnEnableButton(data, size);
    case kCmdSetText: return OnSetText(data, size);
    case kCmdStartClock: return OnStartClock(data, size);
    case kCmdStopClock: return OnStopClock(data, size);
    case kCmdSetCards: return OnSetCards(data, size);
    case kCmdGetCards: return OnGetCards(data, size);
    case kCmdSelectCards: return OnSelectCards(data, size);
    case kCmdGetSelected: return OnGetSelected(data, size);
    case kCmdGetSelectedSpan: return OnGetSelectedSpan(data, size);
    case kCmdMoveCards: return OnMoveCards(data, size);
    case kCmdDealCards: return OnDealCards(data, size);
    case kCmdClearRows: return OnClearRows(data, size);
    case kCmdAddRow: return OnAddRow(data, size);
    // Numbers not listed above are tried as binder commands, which need a screen.
    default: return root_ != nullptr ? ExecuteBinderCommand(*root_, command, data, size) : -1;
  }
}

// Common check for commands aimed at one control. Null covers a missing record, a wrong size, an
// unknown key and a control of another type; a null kind accepts any type. The handlers'
// static_casts rely on this type test.
GUI* GuiHost::Target(const void* data, size_t size, size_t want, const EngineTypeInfo* kind) {
  if (data == nullptr || size != want) return nullptr;
  GUI* control = FindControl(ReadText(static_cast<const uint8_t*>(data), kCommandKeyBytes).c_str());
  if (control == nullptr || (kind != nullptr && !control->IsKindOf(kind))) return nullptr;
  return control;
}

int GuiHost::OnShow(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdShow), nullptr);
  if (control == nullptr) return -1;
  const BOOL show = ReadI32(static_cast<uint8_t*>(data) + 64) != 0;
  // Controls with effects play their stored show or hide. PlayEffect may decline, for example when
  // already shown, and the command still returns 0.
  if (control->IsKindOf(&GUIEx::kTypeInfo)) {
    static_cast<GUIEx*>(control)->PlayEffect(show);
  } else {
    control->Show(show);
  }
  return 0;
}

int GuiHost::OnPlayAnimation(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdPlayAnimation), nullptr);
  if (control == nullptr) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  // A control without animation state is left alone, which still counts as success.
  if (control->GetAnimationState() != nullptr) {
    const BOOL silent = ReadI32(r + 72) != 0;
    control->PlayAnimation(ReadI32(r + 64), ReadI32(r + 68), silent);
    // Sets frame 0 after the animation has been chosen, with the same silent flag.
    control->SetFrame(0, silent, TRUE);
  }
  return 0;
}

int GuiHost::OnEnableButton(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdEnableButton), &eng::uiButton::kTypeInfo);
  if (control == nullptr) return -1;
  static_cast<eng::uiButton*>(control)->SetEnable(ReadI32(static_cast<uint8_t*>(data) + 64) != 0);
  return 0;
}

int GuiHost::OnSetText(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdSetText), &eng::uiTextCtrl::kTypeInfo);
  if (control == nullptr) return -1;
  // The text is bounded by its field, so it may fill the field without a terminator.
  static_cast<eng::uiTextCtrl*>(control)->SetText(
      ReadText(static_cast<uint8_t*>(data) + 64, kCommandTextBytes).c_str());
  return 0;
}

int GuiHost::OnStartClock(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdStartClock), &uiClock::kTypeInfo);
  if (control == nullptr) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  // The second value is passed on as unsigned, with its bits unchanged.
  static_cast<uiClock*>(control)->Start(ReadI32(r + 64), static_cast<uint32_t>(ReadI32(r + 68)));
  return 0;
}

int GuiHost::OnStopClock(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdStopClock), &uiClock::kTypeInfo);
  if (control == nullptr) return -1;
  static_cast<uiClock*>(control)->Stop();
  return 0;
}

int GuiHost::OnSetCards(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdSetCards), &uiPlayCards::kTypeInfo);
  if (control == nullptr) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  const int32_t count = ReadI16(r + kCountAt);
  // A negative count would turn into a huge size_t in the call below, so it is refused here.
  if (!CountFits(count)) return -1;
  static_cast<uiPlayCards*>(control)->SetCards(r + kCardsAt, static_cast<size_t>(count), TRUE);
  return 0;
}

int GuiHost::OnSelectCards(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdSelectCards), &uiPlayCards::kTypeInfo);
  if (control == nullptr) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  const int32_t count = ReadI16(r + kCountAt);
  if (!CountFits(count)) return -1;
  static_cast<uiPlayCards*>(control)->SelectCards(r + kCardsAt, static_cast<size_t>(count));
  return 0;
}

int GuiHost::OnGetCards(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdGetCards), &uiPlayCards::kTypeInfo);
  if (control == nullptr) return -1;
  CardCodes codes;
  // The request record is also the reply: the codes are written over its count and card fields,
  // and the key stays in place.
  static_cast<uiPlayCards*>(control)->GetCards(&codes);
  return WriteCards(static_cast<uint8_t*>(data), codes);
}

int GuiHost::OnGetSelected(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdGetSelected), &uiPlayCards::kTypeInfo);
  if (control == nullptr) return -1;
  CardCodes codes;
  static_cast<uiPlayCards*>(control)->GetSelectedCards(&codes);
  return WriteCards(static_cast<uint8_t*>(data), codes);
}

int GuiHost::OnGetSelectedSpan(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdGetSelectedSpan), &uiPlayCards::kTypeInfo);
  if (control == nullptr) return -1;
  CardCodes codes;
  static_cast<uiPlayCards*>(control)->GetSelectedSpan(&codes);
  return WriteCards(static_cast<uint8_t*>(data), codes);
}

namespace {

// The hand a key names; anything else counts as missing.
uiPlayCards* HandOf(GuiHost& host, const uint8_t* key_field) {
  GUI* control = host.FindControl(ReadText(key_field, kCommandKeyBytes).c_str());
  return control != nullptr && control->IsKindOf(&uiPlayCards::kTypeInfo) ? static_cast<uiPlayCards*>(control)
                                                                           : nullptr;
}

}  // namespace

// Does not use Target, because either of the two hands may be missing; only when both are is the
// command refused.
int GuiHost::OnMoveCards(void* data, size_t size) {
  if (data == nullptr || size != RecordSize(kCmdMoveCards)) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  const int32_t count = ReadU16(r + kMoveCountAt);
  if (!CountFits(count)) return -1;
  uiPlayCards* source = HandOf(*this, r);
  uiPlayCards* target = HandOf(*this, r + kMoveTargetAt);
  if (source == nullptr && target == nullptr) return -1;
  // The target may be null here. In that case a source exists, and it receives the entry without a
  // target.
  DealEntry entry{CardCodes(r + kMoveCardsAt, r + kMoveCardsAt + count), target, ReadI32(r + kMoveValueAt)};
  if (source != nullptr) {
    source->Deal({entry});
  } else {
    // With no source there is no hand to deal from, so the target gets its cards directly and is
    // then told the value.
    target->SetCards(entry.codes, TRUE);
    target->NotifyDealt(entry.value);
  }
  return 1;
}

int GuiHost::OnDealCards(void* data, size_t size) {
  if (data == nullptr || size != RecordSize(kCmdDealCards)) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  const size_t n = r[kDealNAt];
  // The number of entries is a single byte, and its limit keeps the offsets computed below inside
  // the record.
  if (n < 1 || n > kCommandDealTargets) return -1;
  std::vector<DealEntry> entries;
  // All entries are read and checked before a hand is changed, so a bad count in the fifth one
  // leaves the first four undealt.
  for (size_t i = 0; i < n; ++i) {
    const int32_t count = ReadI16(r + kDealCountsAt + 2 * i);
    if (!CountFits(count)) return -1;
    const uint8_t* cards = r + kDealCardsAt + kCommandCards * i;
    // Fields of one entry lie in separate arrays. For i = 2 the key is at 193, the count at 581,
    // the cards at 1241 and the value at 3193.
    entries.push_back({CardCodes(cards, cards + count), HandOf(*this, r + kDealKeysAt + kCommandKeyBytes * i),
                       ReadI32(r + kDealValuesAt + 4 * i)});
  }
  uiPlayCards* source = HandOf(*this, r);
  const bool any_target = std::any_of(entries.begin(), entries.end(), [](const DealEntry& e) { return e.target; });
  if (source == nullptr && !any_target) return -1;
  if (source != nullptr) {
    // The source gets the full list, including entries whose hand was not found.
    source->DealRandom(entries);
    return 1;
  }
  for (const DealEntry& entry : entries) {
    // At least one entry has a target by now, but others may not, and those are passed over.
    if (entry.target == nullptr) continue;
    entry.target->SetCards(entry.codes, TRUE);
    entry.target->NotifyDealt(entry.value);
  }
  return 1;
}

// The record is nothing but the key, hence its size of 64.
int GuiHost::OnClearRows(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdClearRows), &uiCardsList::kTypeInfo);
  if (control == nullptr) return -1;
  static_cast<uiCardsList*>(control)->ClearRows();
  return 0;
}

int GuiHost::OnAddRow(void* data, size_t size) {
  GUI* control = Target(data, size, RecordSize(kCmdAddRow), &uiCardsList::kTypeInfo);
  if (control == nullptr) return -1;
  const auto* r = static_cast<uint8_t*>(data);
  const int32_t count = ReadI16(r + kCountAt);
  if (!CountFits(count)) return -1;
  // Count and cards sit at the same offsets as in the card records; the text and value come after
  // them.
  static_cast<uiCardsList*>(control)->AddRow(CardCodes(r + kCardsAt, r + kCardsAt + count),
                                             ReadText(r + kRowTextAt, kRowTextBytes), ReadI32(r + kRowValueAt));
  return 0;
}

}  // namespace chess::controls
