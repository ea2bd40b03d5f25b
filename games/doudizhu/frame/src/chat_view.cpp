/*
 * Builds the chat panel and the score list at the frame's right side. A chat line runs from
 * uiTextView::AddLine into ChatTextList, which wraps it, puts it in a text control and stacks its
 * children upwards from the bottom edge; the view then resets its scroll bar from the list's
 * overflow. Scrolling comes back through uiTextView::OnNotify as a new stacking offset. The score
 * list fills ScoreRow elements and passes a clicked row's name up to its own parent by Notify.
 */
#include "doudizhu/frame/chat_view.h"

#include <cstring>
#include <new>
#include <string>

#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/scene/scene_functions.h"

namespace doudizhu {
namespace {

bool IsLeadByte(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// A plain element showing a part of the frame's skin; it takes no mouse.
engine::GUI* SkinPiece(engine::GUI* parent, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* piece = new (std::nothrow) engine::GUI;
  if (piece == nullptr) return nullptr;
  if (!piece->CreateWithTexture(name, kFrameSkin, x, y, w, h, parent, nullptr) || !parent->AddChild(piece, 0, 0)) {
    delete piece;
    return nullptr;
  }
  piece->Enable(0);
  return piece;
}

}  // namespace

// Copies text into out and inserts line breaks by byte width, where a double-byte character counts
// 2. A narrow character breaks once it would reach limit, a wide one only when it would pass it:
// with limit 10 a line holds nine letters or five double-byte characters. Null text gives an empty
// string, and text that does not fit is cut between characters.
void WrapChatText(const char* text, char* out, size_t capacity, int limit) {
  if (capacity == 0) return;
  size_t at = 0;
  int counter = 0;
  // The strict comparison keeps one byte free for the terminator written after the loop.
  auto room = [&](size_t n) { return at + n < capacity; };
  for (size_t i = 0; text != nullptr && text[i] != '\0';) {
    // A lead byte directly before the terminator counts as a narrow character; taking it as a pair
    // would step over the end of the string.
    const bool wide = IsLeadByte(static_cast<uint8_t>(text[i])) && text[i + 1] != '\0';
    const int width = wide ? 2 : 1;
    if ((wide && counter + 2 > limit) || (!wide && counter + 1 >= limit)) {
      if (!room(1)) break;
      out[at++] = '\n';
      counter = 0;
    }
    if (!room(static_cast<size_t>(width))) break;
    out[at++] = text[i];
    if (wide) out[at++] = text[i + 1];
    counter = text[i] == '\n' ? 0 : counter + width;
    i += static_cast<size_t>(width);
  }
  out[at] = '\0';
}

// --- the line list ---

const engine::EngineTypeInfo ChatTextList::kTypeInfo{"ChatTextList", sizeof(ChatTextList), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* ChatTextList::GetTypeInfo() const { return &kTypeInfo; }

ChatTextList::~ChatTextList() = default;

int ChatTextList::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  engine::GUI::OnPaint(x, y, width, height);
  // The clip rectangle is global to the drawing, so it is saved and put back after the children;
  // otherwise later elements would be cut to this list. GetClipRect yields edges while SetClipRect
  // takes a width and height, hence the subtractions.
  RECT saved{};
  engine::GetClipRect(&saved);
  engine::SetClipRect(x, y, width, height);
  PaintChildren();
  engine::SetClipRect(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top);
  return 0;  // the children are painted
}

int ChatTextList::OnSize(int32_t width, int32_t height) {
  const int result = engine::GUI::OnSize(width, height);
  // Lines are placed relative to the bottom edge, so a new height makes their old positions wrong.
  StackFrom(0);
  return result;
}

int ChatTextList::AddLine(uint32_t colour, const char* text) {
  // One static buffer serves every call; it is overwritten by the next line, so nothing may keep a
  // pointer to it.
  static char wrapped[kChatWrapSize];
  WrapChatText(text, wrapped, sizeof wrapped);
  std::unique_ptr<engine::uiTextCtrl> line;
  if (!pool_.empty()) {
    line = std::move(pool_.back());
    pool_.pop_back();
  } else {
    line.reset(new (std::nothrow) engine::uiTextCtrl);
    if (!line || !line->Create("TextItem", 1, 1, nullptr, nullptr)) return 0;
  }
  // The font is made with the first line and shared by all of them through font_, which must
  // therefore outlive the line controls.
  if (!font_) {
    font_.reset(engine::CreateFontByName("宋体", 12, 0, 0));
    if (font_) font_->SetLineSpacing(kLineGap);
  }
  line->SetAlign(engine::kAlignLeftTop);
  line->SetTextColor(colour);
  line->SetFont(font_.get(), 0);
  line->SetText(wrapped, 1);
  line->Enable(0);
  if (!AddChild(line.get(), 0, 0)) return 0;
  // Ownership passes on only after AddChild has succeeded; on the earlier returns the unique_ptr
  // deletes the control.
  line.release();
  StackFrom(0);
  return 1;
}

void ChatTextList::StackFrom(int32_t offset) {
  int32_t bottom = GetHeight() + offset;
  for (engine::GUI* line = GetChild(GetChildCount() - 1); line != nullptr; line = GetPrevChild(line)) {
    line->SetPosition(line->GetPosition().x, bottom - line->GetHeight());
    bottom -= line->GetHeight() + kLineGap;
  }
}

// Returns how far the stacked lines exceed the list's height, counting one gap per line. The
// result is negative while everything fits; an empty list gives minus its height.
int32_t ChatTextList::Overflow() const {
  int32_t total = 0;
  for (engine::GUI* line = GetChild(0); line != nullptr; line = GetNextChild(line)) total += line->GetHeight() + kLineGap;
  return total - GetHeight();
}

// --- the chat view ---

const engine::EngineTypeInfo uiTextView::kTypeInfo{"uiTextView", sizeof(uiTextView), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* uiTextView::GetTypeInfo() const { return &kTypeInfo; }

int uiTextView::OnCreate(int32_t width, int32_t height) {
  top_ = SkinPiece(this, "TOP", 0, 234, 211, 21);
  centre_ = SkinPiece(this, "CENTER", 0, 256, 211, 5);
  bottom_ = SkinPiece(this, "BOTTOM", 0, 262, 211, 21);
  if (top_ == nullptr || centre_ == nullptr || bottom_ == nullptr) return 0;
  auto* list = new (std::nothrow) ChatTextList;
  if (list == nullptr || !list->Create("uiEditCtrl", 1, 1, nullptr, nullptr) || !AddChild(list, 0, 0)) {
    delete list;
    return 0;
  }
  // Set only after the three skin pieces exist, so a non-null list_ tells OnSize that they can be
  // used as well.
  list_ = list;
  engine::ScrollBarStyle style;
  style.vertical = 1;
  std::strcpy(style.last, "frame.editscrolllast");
  std::strcpy(style.move, "frame.editscrollmove");
  std::strcpy(style.next, "frame.editscrollnext");
  auto* scroll = new (std::nothrow) engine::uiScrollBar;
  if (scroll == nullptr || !scroll->Create("EditScroll", &style, 100, this)) {
    delete scroll;
    return 0;
  }
  scroll_ = scroll;
  return engine::GUI::OnCreate(width, height);
}

int uiTextView::OnSize(int32_t width, int32_t height) {
  const int result = engine::GUI::OnSize(width, height);
  if (list_ == nullptr) return result;
  const int32_t top = top_->GetHeight(), bottom = bottom_->GetHeight();
  top_->SetPosition(0, 0);
  centre_->SetPosition(0, top);
  centre_->SetSize(0, height - top - bottom, 1);
  bottom_->SetPosition(0, height - bottom);
  list_->SetPosition(7, 7);
  // In a view 211 wide the list covers x 7 to 183 and the scroll bar starts at 193.
  list_->SetSize(width - 35, height - 14, 0);
  scroll_->SetPosition(width - 18, 7);
  scroll_->SetSize(0, height - 14, 0);
  // Must come after the list has its new height, because the overflow is computed from it.
  UpdateScroll();
  return result;
}

void uiTextView::UpdateScroll() {
  const int32_t overflow = list_->Overflow();
  if (overflow < 0) {
    scroll_->Enable(0);
    return;
  }
  scroll_->Enable(1);
  scroll_->SetRange(overflow, 1, 1);
  // The end of the range stands for the newest line at the bottom, matching the StackFrom(0) that
  // the list does on each new line and on resizing.
  scroll_->SetPos(overflow);
}

void uiTextView::AddLine(uint32_t colour, const char* text) {
  if (list_ == nullptr) return;
  list_->AddLine(colour, text);
  UpdateScroll();
}

void uiTextView::OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == scroll_ && code == engine::kNotifyScrollVertical) {
    // The difference of the two values is the stacking offset; when they are equal the newest line
    // sits on the bottom edge again.
    list_->StackFrom(static_cast<int32_t>(wparam) - static_cast<int32_t>(lparam));
    return;
  }
  engine::GUI::OnNotify(sender, code, wparam, lparam);
}

// --- the score list ---

std::string ScoreRowName(const char* name) {
  const size_t length = std::strlen(name);
  if (length <= 8) return name;
  // Counts whole characters until at least 8 bytes are kept, so a double-byte character is not
  // split. Seven letters followed by two such characters (11 bytes) keep 9 bytes before the dots.
  size_t kept = 0;
  while (kept < 8 && kept < length) kept += IsLeadByte(static_cast<uint8_t>(name[kept])) && kept + 1 < length ? 2 : 1;
  return std::string(name, kept) + "...";
}

const engine::EngineTypeInfo ScoreRow::kTypeInfo{"ScoreRow", sizeof(ScoreRow), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* ScoreRow::GetTypeInfo() const { return &kTypeInfo; }

int ScoreRow::OnCreate(int32_t width, int32_t height) {
  const struct {
    const char* name;
    int32_t width, x, align;
  } texts[] = {{"名称", 110, 12, engine::kAlignLeftMiddle},
               {"上局得分", 37, 75, engine::kAlignCentre},
               {"积分", 56, 125, engine::kAlignCentre},
               {"财富", 56, 175, engine::kAlignCentre}};
  for (int i = 0; i < 4; ++i) {
    auto* text = new (std::nothrow) engine::uiTextCtrl;
    if (text == nullptr || !text->Create(texts[i].name, texts[i].width, 13, nullptr, nullptr) ||
        !AddChild(text, texts[i].x, 0)) {
      delete text;
      return 0;
    }
    text->SetAlign(texts[i].align);
    text->SetTextColor(0xFF000000);
    text->Enable(0);
    texts_[i] = text;
  }
  return engine::GUI::OnCreate(width, height);
}

// Fills and shows the row. With flags 1 only the points are visible, with 2 only the wealth,
// either one at x 125; other values leave both columns' visibility and place alone. The accessors
// need this-> because the parameters hide their names.
void ScoreRow::SetData(const engine::SeatPlayer& player, int32_t score_gained, int32_t wealth, int32_t points,
                       int32_t flags) {
  Show();
  name()->SetText(ScoreRowName(player.name).c_str(), 0);
  this->score_gained()->SetTextFormat(0, "%d", score_gained);
  this->points()->SetTextFormat(0, "%d", points);
  this->wealth()->SetTextFormat(0, "%d", wealth);
  if (flags == 1) {
    this->wealth()->Hide();
    this->points()->Show();
    this->points()->SetPosition(125, 0);
  } else if (flags == 2) {
    this->points()->Hide();
    this->wealth()->Show();
    this->wealth()->SetPosition(125, 0);
  }
}

void ScoreRow::Clear() {
  Hide();
  for (engine::uiTextCtrl* text : texts_) text->SetText("", 0);
}

void ScoreRow::OnLButton(int32_t, int32_t, int32_t state) {
  if (state != 1 || name()->GetText()[0] == '\0') return;
  // Sends the name as displayed, possibly shortened by ScoreRowName. The pointer is borrowed from
  // the text control, so a receiver that needs it later has to copy the text.
  Notify(kNotifyPlayerPicked, 0, reinterpret_cast<LPARAM>(name()->GetText()));
}

const engine::EngineTypeInfo uiPlayerList::kTypeInfo{"uiPlayerList", sizeof(uiPlayerList), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* uiPlayerList::GetTypeInfo() const { return &kTypeInfo; }

int uiPlayerList::OnCreate(int32_t width, int32_t height) {
  auto* bar = new (std::nothrow) engine::GUI;
  if (bar == nullptr || !bar->CreateWithTexture("highlight", kFrameSkin, 272, 311, 195, 21, this, nullptr) ||
      !AddChild(bar, 8, 30)) {
    delete bar;
    return 0;
  }
  bar->Enable(0);
  bar->Hide();
  highlight_ = bar;
  for (int i = 0; i < kRows; ++i) {
    auto* row = new (std::nothrow) ScoreRow;
    // Rows are 21 apart from y 34. The highlight bar belongs 4 above its row, which is why it
    // starts at 30 and OnNotify subtracts 4: row 2 is at 76, its highlight at 72.
    if (row == nullptr || !row->Create("名称", 181, 13, this, nullptr) || !AddChild(row, 15, 34 + 21 * i)) {
      delete row;
      return 0;
    }
    rows_[i] = row;
  }
  ClearRows();
  return engine::GUI::OnCreate(width, height);
}

void uiPlayerList::SetRow(int row, const engine::SeatPlayer& player, int32_t score_gained, int32_t wealth,
                          int32_t points, int32_t flags) {
  if (row >= 0 && row < kRows && rows_[row] != nullptr) rows_[row]->SetData(player, score_gained, wealth, points, flags);
}

void uiPlayerList::ClearRows() {
  for (ScoreRow* row : rows_)
    if (row != nullptr) row->Clear();
}

void uiPlayerList::OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) {
  for (ScoreRow* row : rows_) {
    if (sender != row) continue;
    if (code == engine::kNotifyMouseEnter) {
      highlight_->Show();
      // Drops a move still under way, so that the bar heads for the row entered last.
      highlight_->ClearMoves();
      const POINT at = highlight_->GetPosition();
      const int32_t y = row->GetPosition().y - 4;
      highlight_->MoveLinear(at.x, y, 3, 0);
      return;
    }
    if (code == kNotifyPlayerPicked) {
      // Sent again from the list itself, since the frame compares the sender with its player list
      // and not with single rows.
      Notify(kNotifyPlayerPicked, wparam, lparam);
      return;
    }
  }
  engine::GUI::OnNotify(sender, code, wparam, lparam);
}

void uiPlayerList::OnMouseLeave() { highlight_->Hide(); }

void uiPlayerList::OnLButton(int32_t, int32_t, int32_t state) {
  // A press on the list itself carries no name; the frame answers a null name by emptying the chat
  // target.
  if (state == 1) Notify(kNotifyPlayerPicked, 0, 0);
}

}  // namespace doudizhu
