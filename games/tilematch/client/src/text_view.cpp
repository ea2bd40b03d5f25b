// The text view and its line list.
#include "tilematch/client/text_view.h"

#include <memory>
#include <vector>

#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

constexpr size_t kWrapBufferBytes = 10240;
constexpr int32_t kPage = 10;

const engine::ScrollBarStyle kBarStyle = {1, "Default.ScrollBarV"};

}  // namespace

const TypeInfo TextItemList::kTypeInfo = {"TextItemList", sizeof(TextItemList), &GUI::kTypeInfo};
const TypeInfo* TextItemList::GetTypeInfo() { return &kTypeInfo; }

void TextItemList::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // A new height moves the bottom edge the lines are stacked from, so they are placed again with
  // the last offset.
  Layout(offset_);
}

void TextItemList::AddLine(uint32_t colour, const char* text) {
  std::vector<char> wrapped(kWrapBufferBytes, 0);
  engine::WrapText(wrapped.data(), text != nullptr ? text : "", kWrapBytes);
  // Children are kept in order of age, so the first child is the oldest line. At the limit it is
  // detached and handed to pool_, from which the code below takes it straight back as the new
  // line; the number of controls therefore stops growing.
  if (GetChildCount() >= kMaxLines) {
    auto* oldest = static_cast<engine::uiTextCtrl*>(GetNextChild(nullptr));
    RemoveChild(oldest, FALSE);
    pool_.emplace_back(oldest);
  }
  std::unique_ptr<engine::uiTextCtrl> line;
  const bool reused = !pool_.empty();
  if (reused) {
    line = std::move(pool_.back());
    pool_.pop_back();
  } else {
    line = std::make_unique<engine::uiTextCtrl>();
  }
  // A reused line went through Create when it was first added, so the callback just reports
  // success for it.
  engine::uiTextCtrl* added = engine::AdoptChild(this, std::move(line), [reused](engine::uiTextCtrl& l) {
    return reused || l.Create("TextItem", 1, 1, nullptr, 0) != FALSE;
  });
  if (added == nullptr) return;
  added->SetTextColor(colour);
  added->SetText(wrapped.data());
  SetSize(0, 0);
}

// Stacks the lines upwards from the bottom edge, newest first, and shifts them down by offset. In
// a list 100 high with lines of 20, offset 0 puts the newest at y = 80; offset 20 puts it at 100,
// where it is hidden, and the one before it at 80.
void TextItemList::Layout(int32_t offset) {
  offset_ = offset;
  int32_t stacked = 0;
  // The children are walked from oldest to newest, so they are collected first and then read
  // backwards.
  std::vector<GUI*> lines;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) lines.push_back(child);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    stacked += (*it)->GetHeight();
    const int32_t y = GetHeight() - stacked + offset;
    (*it)->SetPosition((*it)->GetX(), y);
    // Only lines wholly inside the list are drawn: nothing spills out.
    (*it)->Show(y >= 0 && y + (*it)->GetHeight() <= GetHeight());
  }
}

// Tells how many pixels the lines exceed the list by, counting one extra pixel per line: six lines
// of 20 in a height of 100 give 126 - 100 = 26. The result is negative while there is room left.
int32_t TextItemList::Overflow() const {
  int32_t total = 0;
  for (GUI* child = const_cast<TextItemList*>(this)->GetNextChild(nullptr); child != nullptr;
       child = const_cast<TextItemList*>(this)->GetNextChild(child)) {
    total += child->GetHeight() + 1;
  }
  return total - GetHeight();
}

const TypeInfo TextView::kTypeInfo = {"TextView", sizeof(TextView), &GUI::kTypeInfo};
const TypeInfo* TextView::GetTypeInfo() { return &kTypeInfo; }

BOOL TextView::OnCreate(int32_t, int32_t) {
  list_ = engine::AdoptChild(this, std::make_unique<TextItemList>(),
                             [](TextItemList& l) { return l.Create("uiTextItems", 0, 0, nullptr, 0) != FALSE; });
  if (list_ == nullptr) return FALSE;
  bar_ = engine::AdoptChild(this, std::make_unique<engine::uiScrollBar>(), [this](engine::uiScrollBar& b) {
    return b.Create("EditScroll", &kBarStyle, 100, this) != FALSE;
  });
  if (bar_ == nullptr) return FALSE;
  bar_->SetRange(0, kPage, 1);
  return TRUE;
}

void TextView::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // A size change can arrive before OnCreate has made both children.
  if (list_ == nullptr || bar_ == nullptr) return;
  const int32_t barWidth = bar_->GetWidth();
  list_->SetPosition(5, 5);
  list_->SetSize(width - barWidth - 5, height - 10);
  bar_->SetPosition(width - barWidth - 3, 3);
  bar_->SetSize(barWidth, height - 6);
  ScrollToNewest();
}

// The range is set before the position, because the position is the new end of that range. At the
// end FollowBar computes offset 0, which puts the newest line at the bottom. Both children must
// exist; the callers check this.
void TextView::ScrollToNewest() {
  const int32_t overflow = list_->Overflow();
  bar_->SetRange(overflow, kPage, 1);
  if (overflow >= 1) bar_->SetPos(overflow);
  FollowBar();
}

void TextView::AppendLine(uint32_t colour, const char* text) {
  if (list_ == nullptr) return;
  list_->AddLine(colour, text);
  ScrollToNewest();
}

// The bar counts from the oldest line and Layout from the newest, so the value is turned round:
// position 10 in a range of 30 gives offset 20.
void TextView::FollowBar() { list_->Layout(bar_->range() - bar_->position()); }

void TextView::OnMouseWheel(int32_t, int32_t, int32_t delta) {
  if (bar_ == nullptr || delta == 0) return;
  // A positive delta lowers the position, which raises the offset and brings older lines into
  // view. The list is moved here directly rather than through OnNotify.
  bar_->SetPos(bar_->position() + (delta > 0 ? -kWheelStep : kWheelStep));
  FollowBar();
}

LRESULT TextView::OnNotify(GUI* sender, UINT code, WPARAM, LPARAM) {
  if (sender == bar_ && code == engine::kNotifyScrollVertical) FollowBar();
  return 0;
}

}  // namespace tilematch::client
