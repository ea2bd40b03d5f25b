// The bindings of the card, tile, effect, tip, message, player and props
// nodes: what each node hands its control, the seat preset of "PlayerMah",
// the turn clock's markers, the buffer's arranging layouts, the props
// pictures and pages.
#include "app_hooks.h"
#include "cards_fixture.h"
#include "chess/controls/card_tile_bindings.h"
#include "chess/controls/gui_host.h"
#include "screen_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace chess::controls {
namespace {


class Bindings : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SolidLook("Props.Case", 40, 40, 60, 60, 80);
  }
  bool Build(const std::string& nodes) {
    Write("screen.xml", R"(<Screens><GUI Key="main" Type="Gui" Caption="main" Size="800,600">)" + nodes +
                            "</GUI></Screens>");
    TakeLog();
    const bool built = host_->Create("screen.xml", "main", root_);
    for (const std::string& line : TakeLog())
      if (line.find("BINDER_LOG]") != std::string::npos) ADD_FAILURE() << line;
    return built;
  }
  template <typename T>
  T* Control(const char* key) {
    return dynamic_cast<T*>(host_->FindControl(key));
  }
  GuiCfg* Cfg(const char* key) { return host_->root()->FindBinder(key)->GetCfg(); }
};

TEST_F(Bindings, APlayCardHandsItsValuesToTheHand) {
  ASSERT_TRUE(Build(R"(<GUI Key="a" Type="PlayCard" Caption="a" FlyMode="0,3,5" HorAlignType="1" VerAlignType="-1"/>)"
                    R"(<GUI Key="b" Type="PlayCard" Caption="b" FlyMode="" PopupSpacing="7" LineLimit="4" FlyStyle="0" )"
                    R"(CheckRect="F" FlyReal="0" DefGroupID="258" MinFlyRate="2" MaxFlyRate="9" FlyRate="6"/>)"));
  auto* a = Control<BoundPlayCard>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->dealModes(), (std::vector<int32_t>{0, 3, 5}));
  EXPECT_EQ(a->verAlign(), 1) << "from \"HorAlignType\"";
  EXPECT_EQ(a->horAlign(), -1) << "from \"VerAlignType\"";
  EXPECT_EQ(a->raise(), 20);
  EXPECT_EQ(a->animate(), 1);
  EXPECT_EQ(a->rubberBand(), 1);
  EXPECT_EQ(a->revealTaken(), 1);
  EXPECT_EQ(a->minDealSteps(), 5);
  auto* b = Control<BoundPlayCard>("b");
  EXPECT_TRUE(b->dealModes().empty()) << "an empty text gives no modes";
  EXPECT_EQ(b->raise(), 7);
  EXPECT_EQ(b->cardsPerRow(), 4);
  EXPECT_EQ(b->animate(), 0);
  EXPECT_EQ(b->rubberBand(), 0);
  EXPECT_EQ(b->revealTaken(), 0);
  EXPECT_EQ(b->group(), 2) << "a byte";
  EXPECT_EQ(b->minDealSteps(), 2);
  EXPECT_EQ(b->maxDealSteps(), 9);
  EXPECT_EQ(b->GetDealSteps(), 6);
}

TEST_F(Bindings, ThePlayerMahSeatPreset) {
  ASSERT_TRUE(Build(R"(<GUI Key="two" Type="PlayerMah" Caption="p" Local="2" GroupID="1"/>)"
                    R"(<GUI Key="own" Type="PlayerMah" Caption="q" Local="2" SGatherID="7"/>)"
                    R"(<GUI Key="far" Type="PlayerMah" Caption="r" Local="7"/>)"));
  struct Case {
    const char* key;
    MahLayoutWord meld, hand;
  };
  const Case cases[] = {
      {"two", {1, 9, 1, 1}, {1, 8, 1, 1}},
      {"own", {1, 9, 1, 1}, {1, 7, 1, 1}},
      {"far", {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto* seat = Control<BoundPlayerMah>(c.key);
    ASSERT_NE(seat, nullptr) << c.key;
    EXPECT_EQ(seat->meldWord(), c.meld) << c.key;
    EXPECT_EQ(seat->handWord(), c.hand) << c.key;
  }
  EXPECT_EQ(Control<BoundPlayerMah>("far")->position(), 7);
  auto* cfg = static_cast<PlayerMahCfg*>(Cfg("two"));
  cfg->SetExtraAttribute("Local", "0");
  EXPECT_EQ(cfg->handWord().gather, 8) << "setting Local later does not run the preset again";
  cfg->SetExtraAttribute("CGatherID", "3");
  EXPECT_EQ(cfg->meldWord().gather, 3);
}

TEST_F(Bindings, TileNodesArePlacedAtEveryLayoutAndTakeTheirWords) {
  ASSERT_TRUE(Build(R"(<GUI Key="tile" Type="Mah" Caption="m" UnfixPos="1" Offset="30,40" GroupID="2"/>)"
                    R"(<GUI Key="hand" Type="HandMah" Caption="h" Size="0,0" GatherID="5" VerArr="1" BackOrder="T"/>)"
                    R"(<GUI Key="out" Type="OutMah" Caption="o" Local="3"/>)"
                    R"(<GUI Key="wall" Type="WallMah" Caption="w" Local="0" GroupID="2"/>)"
                    R"(<GUI Key="list" Type="CombMahList" Caption="l" Size="0,0"/>)"
                    R"(<GUI Key="meld" Type="CombMah" Caption="c" Size="0,0"/><GUI Key="show" Type="ShowingMah" Caption="s" Size="0,0"/>)"));
  auto* tile = Control<BoundMah>("tile");
  EXPECT_EQ(tile->GetX(), 30);
  EXPECT_EQ(tile->group(), 2);
  EXPECT_EQ(tile->gather(), 1);
  Cfg("tile")->SetOffset(50, 60);
  host_->Layout();
  EXPECT_EQ(tile->GetX(), 50) << "placed although \"UnfixPos\" is set";
  EXPECT_EQ(Control<BoundHandMah>("hand")->word(), (MahLayoutWord{1, 5, 1, 1}));
  EXPECT_EQ(Control<BoundOutMah>("out")->word(), (MahLayoutWord{1, 12, 0, 1}));
  EXPECT_EQ(Control<BoundWallMah>("wall")->word(), (MahLayoutWord{2, 7, 1, 0}));
  EXPECT_EQ(Control<BoundCombMahList>("list")->GetWidth(), 236);
  EXPECT_NE(Control<BoundCombMah>("meld"), nullptr);
  EXPECT_NE(Control<BoundShowingMah>("show"), nullptr);
}

TEST_F(Bindings, TheTurnClocksSeatMarkers) {
  std::string markers;
  for (int i = 0; i < 4; ++i)
    markers += "<GUI Key=\"KW_ASPECT_" + std::to_string(i) + "\" Type=\"Gui\" Caption=\"a\" Size=\"5,5\"/>";
  ASSERT_TRUE(Build(R"(<GUI Key="clock" Type="MahClock" Caption="k" Size="40,40" MaxPlayer="4">)" + markers + "</GUI>"));
  auto* clock = Control<BoundMahClock>("clock");
  ASSERT_NE(clock, nullptr);
  clock->PointToSeat(2);
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(host_->FindControl(("KW_ASPECT_" + std::to_string(i)).c_str())->IsVisible() != 0);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
  clock->SetNumber(47);  // without its digits: nothing happens
  clock->PointToSeat(9);
  EXPECT_TRUE(host_->FindControl("KW_ASPECT_0")->IsVisible()) << "an index past the markers shows them all";
}

TEST_F(Bindings, AnEffectNodeFadesInOverItsFrames) {
  ASSERT_TRUE(Build(R"(<GUI Key="fx" Type="GuiEx" Caption="x" Res="Props.Case" Render="0" Fade="1" FadeInFrame="10" EndPoint="7,8"/>)"));
  auto* fx = Control<BoundGuiEx>("fx");
  ASSERT_TRUE(fx->PlayEffect(TRUE));
  EXPECT_EQ(fx->alphaSteps().size(), 11u) << "ten steps and the last";
  EXPECT_EQ(fx->alphaSteps().front(), 0);
  EXPECT_TRUE(fx->positionSteps().empty()) << "no move";
}

TEST_F(Bindings, TheBufferTipAndMessageBoxFindTheirParts) {
  ASSERT_TRUE(Build(R"(<GUI Key="buf" Type="Buffer" Caption="b" Size="0,0" DisX="4">)"
                    R"(<GUI Key="k1" Type="Gui" Caption="1" Size="10,6" UnfixPos="1"/><GUI Key="k2" Type="Gui" Caption="2" Size="12,6" UnfixPos="1"/></GUI>)"
                    R"(<GUI Key="tip" Type="Tip" Caption="t" Size="60,16" ElapseTime="250">)"
                    R"(<GUI Key="KW_TIP_TEXT" Type="TextCtrl" Caption="tt"/></GUI>)"
                    R"(<GUI Key="box" Type="MessageBox" Caption="mb" Size="100,50" ReverseCenter="1">)"
                    R"(<GUI Key="KW_MESSAGE_BOX_OK" Type="Button" Caption="ok" Res="Cards.CardsListBtnClose"/>)"
                    R"(<GUI Key="KW_MESSAGE_BOX_CLOSE" Type="Button" Caption="x" Res="Cards.CardsListBtnClose"/></GUI>)"));
  host_->Layout();
  EXPECT_EQ(host_->FindControl("k2")->GetX(), 14) << "arranged at the layout";
  EXPECT_EQ(Control<BoundBuffer>("buf")->GetWidth(), 26);
  auto* tip = Control<BoundTip>("tip");
  EXPECT_EQ(tip->GetDelay(), 250u);
  EXPECT_EQ(static_cast<GUI*>(tip->GetTextCtrl()), host_->FindControl("KW_TIP_TEXT"));
  auto* box = Control<BoundMessageBox>("box");
  EXPECT_TRUE(box->reCentre());
  EXPECT_EQ(box->button(0), host_->FindControl("KW_MESSAGE_BOX_OK"));
  EXPECT_EQ(box->button(1), nullptr) << "a missing button stays as it was";
  EXPECT_EQ(box->button(2), host_->FindControl("KW_MESSAGE_BOX_CLOSE"));
}

class Props : public Bindings {
 protected:
  void SetUp() override {
    Bindings::SetUp();
    std::string cases;
    for (int i = 0; i < 4; ++i)
      cases += "<GUI Key=\"KW_PROP_CASE_" + std::to_string(i) + "\" Type=\"PropCase\" Caption=\"c\" Size=\"40,40\" Offset=\"" +
               std::to_string(50 * i) + ",20\"><GUI Key=\"KW_PROP_CASE_IMG\" Type=\"Gui\" Caption=\"i\" Size=\"40,40\"/>"
               "<GUI Key=\"KW_PROP_CASE_COUNT\" Type=\"TextCtrl\" Caption=\"n\" Offset=\"2,26\"/></GUI>";
    ASSERT_TRUE(Build(R"(<GUI Key="view" Type="PropView" Caption="v" Size="240,80" CaseCnt="4">)" + cases +
                      R"(<GUI Key="KW_PROP_VIEW_TEXT" Type="TextCtrl" Caption="t" Offset="0,64"/>)"
                      R"(<GUI Key="KW_PROP_VIEW_BTN_PREV" Type="Button" Caption="p" Res="Cards.CardsListBtnClose" Offset="200,0"/>)"
                      R"(<GUI Key="KW_PROP_VIEW_BTN_NEXT" Type="Button" Caption="n" Res="Cards.CardsListBtnClose" Offset="220,0"/>)"
                      "</GUI>"));
    view_ = Control<BoundPropView>("view");
    ASSERT_NE(view_, nullptr);
    std::filesystem::create_directories(::engine::test::LinuxForm(Path("Res\\Items")));
    for (uint32_t item = 1000; item < 1010; ++item)
      Write("Res\\Items\\" + std::to_string(item) + ".png", ::engine::test::SolidPng(40, 40, 200, static_cast<uint8_t>(item % 256), 60));
  }
  void Info(uint32_t ingots, uint32_t charm, std::vector<uint32_t> items) {
    uint8_t record[kPropInfoBytes] = {};
    auto put = [&](size_t at, uint32_t v) { std::memcpy(record + at, &v, 4); };
    put(4, ingots);
    put(8, charm);
    record[60] = static_cast<uint8_t>(items.size());
    for (size_t i = 0; i < items.size(); ++i) put(64 + 4 * i, items[i]), put(460 + 4 * i, static_cast<uint32_t>(i + 1));
    view_->SetInfo(record);
  }
  std::vector<uint32_t> Shown() {
    std::vector<uint32_t> out;
    for (int s = 0; s < 4; ++s) {
      auto* c = static_cast<BoundPropCase*>(view_->Case(s));
      out.push_back(c->GetControlByKey("KW_PROP_CASE_IMG")->GetLookKind() != 0 ? c->item() : 0);
    }
    return out;
  }
  BoundPropView* view_ = nullptr;
};

TEST_F(Props, ACasesPictureIsReadOnce) {
  auto* c = static_cast<BoundPropCase*>(view_->Case(0));
  ASSERT_EQ(c->SetItem(1005, 3), 1);
  EXPECT_STREQ(static_cast<::chess::engine::uiTextCtrl*>(c->GetControlByKey("KW_PROP_CASE_COUNT"))->GetText(), "3");
  std::filesystem::remove(::engine::test::LinuxForm(Path("Res\\Items\\1005.png")));
  EXPECT_EQ(c->SetItem(1005, 4), 1) << "the loaded texture";
  EXPECT_EQ(c->SetItem(4242, 1), 0) << "no picture: unchanged";
  EXPECT_EQ(c->item(), 1005u);
  c->Clear();
  EXPECT_EQ(c->GetControlByKey("KW_PROP_CASE_IMG")->GetLookKind(), 0);
}

TEST_F(Props, ThePagesOfAView) {
  Info(12, 7, {1000, 1001, 1002, 1003, 1004, 1005});
  EXPECT_STREQ(static_cast<::chess::engine::uiTextCtrl*>(host_->FindControl("KW_PROP_VIEW_TEXT"))->GetText(),
               "元宝：12\n魅力：7  ");
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{1000, 1001, 1002, 1003}));
  auto* prev = static_cast<::chess::engine::uiButton*>(host_->FindControl("KW_PROP_VIEW_BTN_PREV"));
  auto* next = static_cast<::chess::engine::uiButton*>(host_->FindControl("KW_PROP_VIEW_BTN_NEXT"));
  prev->Click();
  EXPECT_EQ(view_->page(), 0) << "never below 0";
  next->Click();
  EXPECT_EQ(view_->page(), 1);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{1004, 1005, 0, 0}));
  next->Click();
  EXPECT_EQ(view_->page(), 1) << "the last page holding items";
  Info(0, 0, {1006, 1007});
  EXPECT_EQ(view_->page(), 0);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{1006, 1007, 0, 0})) << "two filled, two cleared";
  shell()->Render();
  SavePicture("prop_view.png");
}

}  // namespace
}  // namespace chess::controls
