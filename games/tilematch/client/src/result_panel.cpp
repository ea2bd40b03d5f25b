// The end-of-game panel.
#include "tilematch/client/result_panel.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "tilematch/client/outline_label.h"
#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

constexpr uint32_t kLeftLine = 36;   // single line, vertically centred, left
constexpr uint32_t kRightLine = 38;  // the same, right aligned
constexpr int kTitleWidth = 133;

// A hidden picture made by `create` (taking the element, true on success).
template <class Create>
GUI* AddLook(GUI* parent, Create create) {
  // A failed creation comes back as null, which the callers store as it is; ShowResults tests
  // these pointers before using them.
  GUI* look = engine::AdoptChild(parent, std::make_unique<GUI>(), [&](GUI& e) { return create(e) != FALSE; });
  if (look != nullptr) look->Show(FALSE);
  return look;
}

OutlineLabel* AddLabel(GUI* parent, const char* name, int width) {
  OutlineLabel* label = engine::AdoptChild(parent, std::make_unique<OutlineLabel>(), [&](OutlineLabel& l) {
    return l.Create(name, width, 20, nullptr, 0) != FALSE;
  });
  if (label == nullptr) return nullptr;
  label->SetColors(0xFFFFFF80, 0xFF100000);
  label->Show(FALSE);
  return label;
}

}  // namespace

const TypeInfo ResultPanel::kTypeInfo = {"ResultPanel", sizeof(ResultPanel), &GUI::kTypeInfo};
const TypeInfo* ResultPanel::GetTypeInfo() { return &kTypeInfo; }

BOOL ResultPanel::OnCreate(int32_t, int32_t) {
  // Titles, animations and place icons may be missing without failing the panel. The score panel
  // and the row labels are required, because ShowResults uses them without a null test.
  winTitle_ = AddLook(this, [](GUI& e) {
    return e.CreateWithTexture("win", "Default.ResultScore", 2, 221, 133, 46, nullptr, 0);
  });
  loseTitle_ = AddLook(this, [](GUI& e) {
    return e.CreateWithTexture("win", "Default.ResultScore", 136, 221, 133, 46, nullptr, 0);
  });
  winAnimation_ =
      AddLook(this, [](GUI& e) { return e.CreateWithAnimation("win", "Default.ResultWinAni", 0, 0, nullptr, 0); });
  loseAnimation_ =
      AddLook(this, [](GUI& e) { return e.CreateWithAnimation("lose", "Default.ResultLoseAni", 0, 0, nullptr, 0); });
  GUI* panel = engine::AdoptChild(this, std::make_unique<GUI>(), [this](GUI& e) {
    return e.CreateWithAnimation("积分面板", "Default.ResultScore", 0, 0, this, 0) != FALSE;
  });
  if (panel == nullptr) return FALSE;
  scorePanel_ = panel;
  for (int i = 0; i < kRows; ++i) {
    // Icon i shows place i + 1 and is cut from the texture at 250 + 21 * i, so the icon for third
    // place starts at 292.
    placeIcons_[i] = AddLook(panel, [&](GUI& e) {
      return e.CreateWithTexture("rand", "Default.ResultScore", 250 + 21 * i, 200, 20, 20, this, 0);
    });
    Row& row = rows_[i];
    row.placing = AddLabel(panel, "排名", 50);
    row.name = AddLabel(panel, "昵称", 140);
    row.combo = AddLabel(panel, "连击数", 50);
    row.score = AddLabel(panel, "积分", 50);
    row.level = AddLabel(panel, "等级", 50);
    if (row.placing == nullptr || row.name == nullptr || row.combo == nullptr || row.score == nullptr ||
        row.level == nullptr) {
      return FALSE;
    }
  }
  // OnSize skips the centring while scorePanel_ is null, so it is run here once the panel exists.
  OnSize(GetWidth(), GetHeight());
  return TRUE;
}

void ResultPanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (scorePanel_ != nullptr) {
    scorePanel_->SetPosition((width - scorePanel_->GetWidth()) / 2, (height - scorePanel_->GetHeight()) / 2);
  }
}

// The arrays hold one entry per player and need kRows entries each. Nothing is sorted: row i keeps
// player i's values and is moved to the height that player's placing asks for, so two equal
// placings would land on the same line. OnCreate must have succeeded and won_ must be set before
// the call.
void ResultPanel::ShowResults(const char (*names)[kNameBytes], const int32_t* scores, const uint32_t* combos,
                              const int32_t* placings, const OutlineLabel* const* levelLabels) {
  scorePanel_->Show(TRUE);
  GUI* shownTitle = won_ != 0 ? winTitle_ : loseTitle_;
  GUI* shownAnimation = won_ != 0 ? winAnimation_ : loseAnimation_;
  // The panel can be shown again with the other outcome, so the looks of the opposite result are
  // hidden first.
  for (GUI* hidden : {won_ != 0 ? loseTitle_ : winTitle_, won_ != 0 ? loseAnimation_ : winAnimation_}) {
    if (hidden != nullptr) hidden->Show(FALSE);
  }
  if (shownTitle != nullptr) {
    // Title and score panel are both children of this element and share its coordinates. The title
    // sticks out 20 pixels above the panel and overlaps it, hence the move to the front.
    shownTitle->SetPosition(scorePanel_->GetX() + 20, scorePanel_->GetY() - 20);
    shownTitle->Show(TRUE);
    shownTitle->BringToFront();
  }
  if (shownAnimation != nullptr) {
    // Without a title the animation falls back to the x the title would have had, so its place
    // stays the same.
    const int titleX = shownTitle != nullptr ? shownTitle->GetX() : scorePanel_->GetX() + 20;
    shownAnimation->SetPosition(titleX + kTitleWidth, scorePanel_->GetY() - 50);
    shownAnimation->Show(TRUE);
    shownAnimation->BringToFront();
    shownAnimation->PlayAnimation(100000, 1, FALSE);
  }
  // Icons and labels are hidden before any row is filled, so a skipped player leaves nothing
  // behind from an earlier result.
  for (GUI* icon : placeIcons_) {
    if (icon != nullptr) icon->Show(FALSE);
  }
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows_[i];
    for (OutlineLabel* label : {row.placing, row.name, row.combo, row.score, row.level}) label->Show(FALSE);
    // Placings come from the server: only 1 to 4 pick an icon and a row.
    const int32_t placing = placings[i];
    if (placing < 1 || placing > kRows) continue;
    // First place lies at y = 73 and each further place 20 pixels lower, which matches the height
    // of the labels.
    const int y = placing * 20 + 53;
    if (GUI* icon = placeIcons_[placing - 1]) {
      icon->SetPosition(30, y);
      icon->Show(TRUE);
    }
    // A name may fill all kNameBytes without a terminator; the extra zero byte ends it for
    // SetText.
    char name[kNameBytes + 1] = {};
    std::memcpy(name, names[i], kNameBytes);
    char text[64];
    row.name->SetText(name, kLeftLine, 2, 0);
    row.name->SetPosition(80, y);
    std::snprintf(text, sizeof text, "%d 次", static_cast<int>(combos[i]));
    row.combo->SetText(text, kRightLine, -2, 0);
    row.combo->SetPosition(155, y);
    // A gain gets an explicit plus: 5 prints as "+5", 0 stays "0" and -5 brings its own minus
    // sign.
    std::snprintf(text, sizeof text, "%s%d 分", scores[i] >= 1 ? "+" : "", scores[i]);
    row.score->SetText(text, kRightLine, 0, 0);
    row.score->SetPosition(240, y);
    // SetText copies the characters, so the level label is needed just during this call; a null
    // entry gives an empty level.
    row.level->SetText(levelLabels[i] != nullptr ? levelLabels[i]->text() : "", kLeftLine, 0, 0);
    row.level->SetPosition(300, y);
    // The placing label stays hidden, since the icon already shows the place.
    for (OutlineLabel* label : {row.name, row.combo, row.score, row.level}) label->Show(TRUE);
  }
}

}  // namespace tilematch::client
