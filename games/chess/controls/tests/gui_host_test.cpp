// The host of a screen: creation replacing a screen, the key commands as one
// table of records (sizes, keys, classes, counts), the card reads, moves and
// deals between hands with their announcements, and the binder's commands.
#include "app_hooks.h"
#include "cards_fixture.h"
#include "chess/controls/cards_list.h"
#include "chess/controls/gui_ex.h"
#include "chess/controls/gui_host.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::CardsTest;

// A command record written field by field at its offsets.
struct Record {
  // The buffer starts as zeros, so a field that a case leaves unset reads as 0 or as an empty
  // string. The key is copied without a terminator; the zeros behind it end it.
  Record(size_t size, const std::string& key) : bytes(size, 0) { Text(0, key); }
  // Stores the low byte first. The cast to unsigned keeps the shifts well defined for negative
  // values: -1 becomes four bytes of 0xFF.
  Record& I32(size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  // Takes a wide value and keeps its low 16 bits, low byte first: 325 is stored as 0x45, 0x01.
  Record& I16(size_t at, int32_t v) {
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    return *this;
  }
  Record& U8(size_t at, uint8_t v) {
    bytes[at] = v;
    return *this;
  }
  // Clips at the end of the record and not at the end of a field, so a long text can run into the
  // next field. The offset must not exceed the record size, or the unsigned subtraction wraps.
  Record& Text(size_t at, const std::string& text) {
    std::memcpy(bytes.data() + at, text.data(), std::min(text.size(), bytes.size() - at));
    return *this;
  }
  // Copies without clipping, unlike Text: the offset plus the number of codes must stay within the
  // record.
  Record& Cards(size_t at, const std::vector<uint8_t>& codes) {
    std::memcpy(bytes.data() + at, codes.data(), codes.size());
    return *this;
  }
  // The cast to int16_t restores the sign, so the bytes 0xFF 0xFF read as -1 and not as 65535.
  int32_t ReadI16(size_t at) const { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); }
  std::vector<uint8_t> bytes;
};

// Builds a shell with one root element and a host showing the screen "main", then talks to the
// host through raw command records. Replies are read back from the same record, announcements from
// the recording sink.
class Host : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    ListLooks();
    root_ = ::chess::engine::test::NewElement("view", 800, 600, nullptr);
    ASSERT_TRUE(shell()->AddChild(root_, 0, 0));
    // Two top-level screens share one file: "main" holds a control of each kind the commands
    // address, "other" is there to be switched to. Both fades of "fx" are given 4 frames, which is
    // why its hide is not immediate.
    Write("screen.xml",
          R"(<Screens><GUI Key="main" Type="Gui" Caption="main" Size="800,600">)"
          R"(<GUI Key="south" Type="PlayCard" Caption="south" Size="0,0" Offset="100,400" FlyMode="0"/>)"
          R"(<GUI Key="north" Type="PlayCard" Caption="north" Size="0,0" Offset="100,20"/>)"
          R"(<GUI Key="east" Type="PlayCard" Caption="east" Size="0,0" Offset="600,200"/>)"
          R"(<GUI Key="text" Type="TextCtrl" Caption="text" Size="80,16" Text="原文"/>)"
          R"(<GUI Key="btn" Type="Button" Caption="btn" Res="Cards.CardsListBtnClose" Offset="10,10"/>)"
          R"(<GUI Key="fx" Type="GuiEx" Caption="fx" Res="Cards.Panel" Size="40,40" Fade="1" FadeInFrame="4" FadeOutFrame="4"/>)"
          R"(<GUI Key="plain" Type="Gui" Caption="plain" Size="10,10"/>)"
          R"(<GUI Key="rows" Type="CardsList" Caption="rows" Res="Cards.Panel" Size="0,0"/>)"
          R"(</GUI><GUI Key="other" Type="Gui" Caption="other" Size="100,100"/></Screens>)");
    host_ = std::make_unique<GuiHost>();
    ASSERT_TRUE(host_->Create("screen.xml", "main", root_));
    // The sink is attached after creation, so nothing raised while the screen is being built ends
    // up among the recorded events.
    host_->SetSink(&sink_);
  }
  void TearDown() override {
    // The host goes first, while the shell and the sink it points to still exist. Left to the
    // destructors, sink_ would die before host_, since members are destroyed in reverse order of
    // declaration.
    host_.reset();
    CardsTest::TearDown();
  }
  // The cast is unchecked: the key has to name a PlayCard control of the current screen.
  // FindControl gives null for a key it does not know.
  uiPlayCards* Hand(const char* key) { return static_cast<uiPlayCards*>(host_->FindControl(key)); }
  std::vector<uint8_t> CodesOf(const char* key) {
    std::vector<uint8_t> codes;
    Hand(key)->GetCards(&codes);
    return codes;
  }
  // The 2026 announcements that reached the sink, as (key, value).
  std::vector<std::pair<std::string, uint32_t>> Dealt() {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const auto& e : sink_.events) {
      // Other events share the sink, so both the event code and the 76-byte size are checked
      // before the fixed offsets are read.
      if (e.code != kEventChildNotify || e.record.size() != 76) continue;
      uint32_t code = 0, lparam = 0;
      // The notification code lies at 64 and its value at 72, behind the key at 0. They are copied
      // out with memcpy because a byte buffer promises no alignment for a uint32_t.
      std::memcpy(&code, e.record.data() + 64, 4);
      std::memcpy(&lparam, e.record.data() + 72, 4);
      if (code == kNotifyHandDealt) out.emplace_back(reinterpret_cast<const char*>(e.record.data()), lparam);
    }
    return out;
  }
  // Passes the record's own bytes, so a command that answers writes into r and the caller can read
  // the reply there afterwards.
  int Run(uint32_t command, Record& r) { return host_->Execute(command, r.bytes.data(), r.bytes.size()); }

  GUI* root_ = nullptr;
  std::unique_ptr<GuiHost> host_;
  test::RecordingSink sink_;
};

// Sends each record in turn to one host, so the cases build on each other: cards are selected
// before the selection is read, and the row is added before rows are cleared. Reordering them
// changes the results.
TEST_F(Host, TheCommandTable) {
  Hand("south")->SetCards({1, 2, 3, 4, 5}, TRUE);
  auto* button = static_cast<::chess::engine::uiButton*>(host_->FindControl("btn"));
  auto* text = static_cast<::chess::engine::uiTextCtrl*>(host_->FindControl("text"));
  auto* fx = static_cast<GUIEx*>(host_->FindControl("fx"));
  // The record is made by a function so that each case gets fresh bytes. An empty check means that
  // the result code alone is compared.
  struct Case {
    const char* name;
    uint32_t command;
    std::function<Record()> record;
    int result;
    std::function<void(const Record&)> check;
  };
  // Card records are 390 bytes: a 64-byte key, a 16-bit count and 324 one-byte codes. Hence 389 is
  // refused as too short and a count of 325 as too large. The text record is 64 + 1024 + 4 = 1092
  // bytes; the 9 stored right behind the full text would lengthen the string to 1025 if reading
  // ran past the field.
  const Case cases[] = {
      {"a record one byte short", kCmdGetCards, [] { return Record(389, "south"); }, -1, nullptr},
      {"no control of the key", kCmdGetCards, [] { return Record(390, "nobody"); }, -1, nullptr},
      {"the visible cards", kCmdGetCards, [] { return Record(390, "south"); }, 0,
       [](const Record& r) {
         EXPECT_EQ(r.ReadI16(64), 5);
         // Codes follow the count directly, one byte each, so five cards occupy bytes 66 to 70.
         EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 66, r.bytes.begin() + 71),
                   (std::vector<uint8_t>{1, 2, 3, 4, 5}));
       }},
      {"a clock command on a text", kCmdStartClock, [] { return Record(72, "text").I32(68, 30); }, -1, nullptr},
      {"a clock stopped on a hand", kCmdStopClock, [] { return Record(68, "south"); }, -1, nullptr},
      {"a button command on a text", kCmdEnableButton, [] { return Record(68, "text").I32(64, 0); }, -1,
       [&](const Record&) { EXPECT_TRUE(button->IsEnable()); }},
      {"the button disabled", kCmdEnableButton, [] { return Record(68, "btn").I32(64, 0); }, 0,
       [&](const Record&) { EXPECT_FALSE(button->IsEnable()); }},
      {"a text with its field full", kCmdSetText,
       [] { return Record(1092, "text").Text(64, std::string(1024, 'a')).I32(1088, 9); }, 0,
       [&](const Record&) { EXPECT_EQ(std::strlen(text->GetText()), 1024u) << "read within its field"; }},
      {"showing an effect element runs its effect", kCmdShow, [] { return Record(68, "fx").I32(64, 1); }, 0,
       [&](const Record&) { EXPECT_TRUE(fx->IsEffectRunning() && fx->IsEffectShowing()); }},
      {"hiding it runs the hide effect", kCmdShow, [] { return Record(68, "fx").I32(64, 0); }, 0,
       [&](const Record&) {
         // No frames are advanced between the cases, so the effect is still under way here:
         // running, in its hiding direction, with the element still visible.
         EXPECT_TRUE(fx->IsEffectRunning());
         EXPECT_FALSE(fx->IsEffectShowing());
         EXPECT_TRUE(fx->IsVisible()) << "until the effect ends";
       }},
      {"hiding a plain control at once", kCmdShow, [] { return Record(68, "plain").I32(64, 0); }, 0,
       [&](const Record&) { EXPECT_FALSE(host_->FindControl("plain")->IsVisible()); }},
      {"selecting cards", kCmdSelectCards, [] { return Record(390, "south").I16(64, 2).Cards(66, {4, 2}); }, 0, nullptr},
      {"the selected cards", kCmdGetSelected, [] { return Record(390, "south"); }, 0,
       [](const Record& r) {
         EXPECT_EQ(r.ReadI16(64), 2);
         // The cards were selected as 4, 2 but come back as 2, 4, in the order of the hand. The
         // span asked for next counts from the first to the last selected card, 2, 3, 4, and so
         // gives 3 although only two are selected.
         EXPECT_EQ(r.bytes[66], 2);
         EXPECT_EQ(r.bytes[67], 4);
       }},
      {"the selected span", kCmdGetSelectedSpan, [] { return Record(390, "south"); }, 0,
       [](const Record& r) { EXPECT_EQ(r.ReadI16(64), 3); }},
      {"a count above the array", kCmdSetCards, [] { return Record(390, "north").I16(64, 325); }, -1,
       [&](const Record&) { EXPECT_TRUE(CodesOf("north").empty()); }},
      {"a negative count", kCmdSetCards, [] { return Record(390, "north").I16(64, -1); }, -1, nullptr},
      {"cards set", kCmdSetCards, [] { return Record(390, "north").I16(64, 2).Cards(66, {9, 8}); }, 0,
       [&](const Record&) { EXPECT_EQ(CodesOf("north"), (std::vector<uint8_t>{9, 8})); }},
      {"a row added", kCmdAddRow,
       [] { return Record(458, "rows").I16(64, 2).Cards(66, {1, 2}).Text(390, "对子").I32(454, 3); }, 0,
       [&](const Record&) { EXPECT_EQ(static_cast<uiCardsList*>(host_->FindControl("rows"))->rows().size(), 1u); }},
      {"rows on a hand", kCmdClearRows, [] { return Record(64, "south"); }, -1, nullptr},
      {"rows cleared", kCmdClearRows, [] { return Record(64, "rows"); }, 0,
       [&](const Record&) { EXPECT_TRUE(static_cast<uiCardsList*>(host_->FindControl("rows"))->rows().empty()); }},
      {"an animation from its start", kCmdPlayAnimation, [] { return Record(76, "btn").I32(64, 1).I32(68, 1); }, 0,
       [&](const Record&) { EXPECT_EQ(button->GetAnimationState()->current, 0); }},
  };
  for (const Case& c : cases) {
    Record r = c.record();
    EXPECT_EQ(Run(c.command, r), c.result) << c.name;
    // The check gets the same record that was sent, which by now holds whatever the command wrote
    // back.
    if (c.check) c.check(r);
  }
}

TEST_F(Host, MovesAndDealsBetweenHands) {
  Hand("south")->SetCards({1, 2, 3, 4, 5, 6}, TRUE);
  Record move(458, "south");
  // A move record has the source key at 0, the target key at 64, the count at 128, the codes from
  // 130 and the value to announce at 454, which is 130 + 324.
  move.Text(64, "north").I16(128, 2).Cards(130, {2, 5}).I32(454, 21);
  // A move that is accepted answers 1, where the commands of the table answer 0.
  EXPECT_EQ(Run(kCmdMoveCards, move), 1);
  EXPECT_TRUE(Dealt().empty()) << "announced once the cards have landed";
  Frames(30);
  EXPECT_EQ(CodesOf("north"), (std::vector<uint8_t>{2, 5}));
  EXPECT_EQ(Dealt(), (std::vector<std::pair<std::string, uint32_t>>{{"north", 21}}));
  // Clears the first announcement so that the next comparison sees those of the deal alone.
  sink_.events.clear();
  Record deal(3217, "south");
  // The deal record has room for 8 targets: their number at 64, 64-byte keys from 65, 16-bit
  // counts from 577, card arrays of 324 bytes from 593 and 32-bit values from 3185. That adds up
  // to 3185 + 8 * 4 = 3217 bytes. Entry i of each array belongs to the same target.
  deal.U8(64, 2).Text(65, "east").Text(65 + 64, "north").I16(577, 1).I16(579, 2);
  deal.Cards(593, {1}).Cards(593 + 324, {3, 4}).I32(3185, 31).I32(3189, 32);
  EXPECT_EQ(Run(kCmdDealCards, deal), 1);
  Frames(30);
  // South began with 1 to 6, lost 2 and 5 to the move and 1, 3 and 4 to the deal, which leaves 6.
  // North keeps its earlier cards and gets the new ones at the end.
  EXPECT_EQ(CodesOf("south"), (std::vector<uint8_t>{6}));
  EXPECT_EQ(CodesOf("north"), (std::vector<uint8_t>{2, 5, 3, 4}));
  EXPECT_EQ(CodesOf("east"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(Dealt(), (std::vector<std::pair<std::string, uint32_t>>{{"east", 31}, {"north", 32}}));

  sink_.events.clear();
  Record set_north(458, "nobody");
  set_north.Text(64, "north").I16(128, 1).Cards(130, {7}).I32(454, 5);
  EXPECT_EQ(Run(kCmdMoveCards, set_north), 1) << "no source: the target takes the cards at once";
  // Without a source the cards replace the hand instead of joining it: the four cards north held
  // are gone. No frames are run, so the announcement below came from within the command.
  EXPECT_EQ(CodesOf("north"), (std::vector<uint8_t>{7}));
  EXPECT_EQ(Dealt(), (std::vector<std::pair<std::string, uint32_t>>{{"north", 5}}));
}

// Each record breaks one rule of size, count or control type. The hands are compared once at the
// end, so a refusal that had already moved cards would show there.
TEST_F(Host, MoveAndDealRefusals) {
  Hand("south")->SetCards({1, 2, 3}, TRUE);
  struct Case {
    const char* name;
    uint32_t command;
    std::function<Record()> record;
    int result;
  };
  // The limits are tried from just outside: 459 bytes for a record of 458, 325 cards for an array
  // of 324, and 0 and 9 targets where 1 to 8 fit. The remaining cases name keys that are unknown
  // or belong to controls that are not hands.
  const Case cases[] = {
      {"a move a byte long", kCmdMoveCards, [] { return Record(459, "south").Text(64, "north"); }, -1},
      {"a move of 325 cards", kCmdMoveCards, [] { return Record(458, "south").Text(64, "north").I16(128, 325); }, -1},
      {"no hand at all", kCmdMoveCards, [] { return Record(458, "nobody").Text(64, "none"); }, -1},
      {"a text named as both hands", kCmdMoveCards, [] { return Record(458, "text").Text(64, "text").I16(128, 1); }, -1},
      {"a deal of 0 targets", kCmdDealCards, [] { return Record(3217, "south").U8(64, 0); }, -1},
      {"a deal of 9 targets", kCmdDealCards, [] { return Record(3217, "south").U8(64, 9); }, -1},
      {"a deal count above the array", kCmdDealCards,
       [] { return Record(3217, "south").U8(64, 1).Text(65, "north").I16(577, 400); }, -1},
      {"a deal that finds no hand", kCmdDealCards,
       [] { return Record(3217, "plain").U8(64, 1).Text(65, "btn").I16(577, 1); }, -1},
  };
  for (const Case& c : cases) {
    Record r = c.record();
    EXPECT_EQ(Run(c.command, r), c.result) << c.name;
  }
  EXPECT_EQ(CodesOf("south"), (std::vector<uint8_t>{1, 2, 3})) << "nothing moved";
  EXPECT_TRUE(CodesOf("north").empty());
}

TEST_F(Host, BinderCommandsAndASecondScreen) {
  // Binder commands take a bare key instead of a record, with its length including the terminating
  // zero: 1 for "", 6 for "south", 7 for "nobody".
  EXPECT_EQ(host_->Execute(kBinderLayout, const_cast<char*>(""), 1), 0) << "the whole screen";
  EXPECT_EQ(host_->Execute(kBinderLayout, const_cast<char*>("nobody"), 7), -1);
  EXPECT_EQ(host_->Execute(kBinderForceLayout, const_cast<char*>("south"), 6), 0);
  EXPECT_EQ(host_->Execute(kBinderEmptyKey, const_cast<char*>(""), 1), 0);
  // An empty string is accepted by this command, but a null pointer of length 0 is refused.
  EXPECT_EQ(host_->Execute(kBinderEmptyKey, nullptr, 0), -1);
  // The key exists, so the -1 belongs to the command itself: through Execute, this one is refused.
  EXPECT_EQ(host_->Execute(kBinderFind, const_cast<char*>("south"), 6), -1);
  EXPECT_EQ(host_->Execute(999, nullptr, 0), -1);
  Hand("south")->SetCards({1, 2}, TRUE);
  GUI* first = host_->root()->GetControl();
  GUI* seen_parent = nullptr;
  ASSERT_TRUE(host_->Create("screen.xml", "other", root_));
  // Reads the old control after the switch, so the control has to outlive its place on the screen.
  // A null parent shows that it no longer hangs under root_.
  seen_parent = first->GetParent();
  EXPECT_EQ(seen_parent, nullptr) << "the first screen is detached";
  EXPECT_EQ(host_->FindControl("south"), nullptr);
  EXPECT_NE(host_->FindControl("other"), nullptr);
  // The hand had two cards when its screen was replaced; building "main" again must not bring them
  // back.
  ASSERT_TRUE(host_->Create("screen.xml", "main", root_));
  EXPECT_TRUE(CodesOf("south").empty()) << "a hand handed out again starts empty";
  // A failed creation does not fall back to the previous screen: the host is left without one, and
  // the layout calls below fail for that reason.
  EXPECT_FALSE(host_->Create("screen.xml", "missing", root_));
  EXPECT_EQ(host_->root(), nullptr);
  EXPECT_EQ(host_->Execute(kBinderLayout, const_cast<char*>(""), 1), -1) << "no screen";
  EXPECT_FALSE(host_->Layout());
}

}  // namespace
}  // namespace chess::controls
