// The player tips (texts, rates, the mobile line, the face, the wheel) and
// the own player's info page (lines, member button, face).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "engine/image/image_codecs.h"
#include "platform/kernel/shell.h"
#include "commands/room_commands.h"
#include "player_columns.h"
#include "player_info.h"
#include "player_tips.h"
#include "side_fixture.h"
#include "stand_in_catalog.h"

namespace room_test {
namespace {

using TableRoomOne::PlayerRecord;

// The record starts zeroed and strncpy copies at most size - 1 bytes, so even a nickname that is
// too long keeps its terminating zero. Table 0xFFFF and seat 0xFF mean "not seated": the tips
// print "-" for them.
PlayerRecord Record(const char* nickname, uint32_t wins = 0, uint32_t losses = 0, uint32_t draws = 0) {
  PlayerRecord r{};
  std::strncpy(r.info.nickname, nickname, sizeof r.info.nickname - 1);
  r.info.area_id = 3, r.info.number_id = 4321;
  r.info.wins = wins, r.info.losses = losses, r.info.draws = draws;
  r.info.sex = '1';
  r.info.table = 0xFFFF, r.info.seat = 0xFF;
  return r;
}

// The limit n counts bytes, not characters. A text over the limit keeps characters until n - 3
// bytes are reached, and a double-byte character that straddles this point stays whole. With n =
// 10, "abcdef中xyz" keeps 8 bytes, so the result is 11 bytes long, one over the limit. A text of
// three bytes stays whole even for n = 1, as the dots would be no shorter.
TEST(ShortenText, KeepsTenBytesAndCutsOnCharacters) {
  struct Case {
    const char* text;
    size_t n;
    const char* shown;
  } cases[] = {
      {"abcdefghij", 10, "abcdefghij"},          // exactly 10 bytes: whole
      {"abcdefghijk", 10, "abcdefg..."},         // 11: the first 7 and "..."
      {"abcdef中xyz", 10, "abcdef中..."},        // a double-byte character ends at 8
      {"中文中文中文", 10, "中文中文..."},      // 12 bytes of characters
      {"", 10, ""},
      {"abcd", 1, "..."},                        // nothing reaches n - 3 below 1
      {"abc", 1, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(TableRoomOne::ShortenText(c.text, c.n), c.shown) << c.text;
  // Only the first 63 bytes count, cut on a character.
  std::string long_text = std::string(62, 'a') + "中" + "zz";
  // Byte 63 is the first half of the double-byte character, so the whole character is dropped and
  // 62 bytes remain. That is below the limit of 70, so no dots are added.
  EXPECT_EQ(TableRoomOne::ShortenText(long_text.c_str(), 70), std::string(62, 'a'));
  EXPECT_EQ(TableRoomOne::ShortenText(nullptr, 10), "");
}

TEST(PlayerTips, LinesRatesAndTheMobileEdition) {
  // 3 wins, 1 loss and 0 draws make 4 games, hence a win rate of 3 * 100 / 4 = 75%.
  PlayerRecord player = Record("十个字节名", 3, 1, 0);
  player.info.money = 1234567890123LL, player.info.table = 12, player.info.seat = 3, player.info.member_type = 1;
  const std::vector<std::string> info = TableRoomOne::UserInfoLines(&player);
  ASSERT_EQ(info.size(), 9u);
  EXPECT_EQ(info[0], "玩家昵称： 十个字节名");
  EXPECT_EQ(info[1], "数字帐号： 4321");
  EXPECT_EQ(info[2], "性    别： 男");
  EXPECT_EQ(info[3], "财    富： 1234567890123");
  EXPECT_EQ(info[4], "盘    数： 4");
  EXPECT_EQ(info[5], "胜    率： 75%");
  EXPECT_EQ(info[6], "桌    号： 12");
  EXPECT_EQ(info[7], "座 位 号： 3");
  EXPECT_EQ(info[8], "会员状态： 蓝钻");
  const std::vector<std::string> detail = TableRoomOne::UserDetailLines(&player);
  ASSERT_EQ(detail.size(), 9u);
  // The detail lines have no space after the colon, unlike the info lines, so the two sets of
  // texts can't share their labels unchanged.
  EXPECT_EQ(detail[4], "盘    数：4");
  EXPECT_EQ(detail[5], "胜    率：75%");
  EXPECT_EQ(detail[6], "和    率：0%");
  EXPECT_EQ(detail[7], "逃 跑 率：0%");

  // With no games played the rates must come out as 0% and not divide by zero. Member type 7 is no
  // known membership and reads like type 0.
  PlayerRecord idle = Record("idle");
  idle.info.sex = '0', idle.info.member_type = 7;
  const std::vector<std::string> none = TableRoomOne::UserInfoLines(&idle);
  EXPECT_EQ(none[2], "性    别： 女");
  EXPECT_EQ(none[5], "胜    率： 0%");
  EXPECT_EQ(none[6], "桌    号： -");
  EXPECT_EQ(none[7], "座 位 号： -");
  EXPECT_EQ(none[8], "会员状态： 非会员");
  for (const std::string& line : TableRoomOne::UserDetailLines(&idle))
    if (line.find("率") != std::string::npos) { EXPECT_EQ(line.substr(line.size() - 2), "0%") << line; }
  EXPECT_TRUE(TableRoomOne::UserInfoLines(nullptr).empty());
  const std::vector<std::string> ex = TableRoomOne::UserInfoExLines(&player);
  ASSERT_EQ(ex.size(), 6u);
  EXPECT_EQ(ex[5], "会员状态： 蓝钻");

  // word_d picks the line by range: 999 is still below the mobile kinds and gives an empty line,
  // 1000 and 1150 give the two named editions, and 1200 gives the plain mobile text.
  struct Mobile {
    uint32_t kind;
    std::string line;
  } mobiles[] = {{999, ""},
                 {1000, "手机游戏版本：" + TableRoomOne::MobileEditionName(false)},
                 {1150, "手机游戏版本：" + TableRoomOne::MobileEditionName(true)},
                 {1200, "手机游戏版本：普通手机版"}};
  for (const Mobile& m : mobiles) {
    player.info.word_d = m.kind;
    EXPECT_EQ(TableRoomOne::MobileLine(&player), m.line) << m.kind;
  }
  // Without this check an empty edition name would go unnoticed above, because the expected lines
  // are built from the same function.
  EXPECT_FALSE(TableRoomOne::MobileEditionName(true).empty());
  // A null player yields a text here, while UserInfoLines answers null with an empty list.
  EXPECT_EQ(TableRoomOne::MobileLine(nullptr), "未知的客户端类型信息");
}

// Tips in a real room panel (the face folder of the fixture tree).
class TipWindows : public SideTest {
 protected:
  // A failed ASSERT or a skip in the base SetUp leaves only that function, so the state has to be
  // asked for here before the fixture tree is used.
  void SetUp() override {
    SideTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Default faces: male blue, female pink.
    static const bool faces = [this] {
      host_.tree().WritePng("Faces/Tip.png", 8, 4, 0xFF000000);
      std::vector<uint32_t> pixels(8 * 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = x < 4 ? 0xFF2040E0u : 0xFFE040A0u;
      // Opening with "wb" replaces the plain picture written above by one with two halves: columns
      // 0 to 3 blue, columns 4 to 7 pink. The two image entries of the list below cut out exactly
      // these halves.
      FILE* f = std::fopen(host_.tree().Path("Faces/Tip.png").c_str(), "wb");
      engine::WritePngFile(f, pixels.data(), 8, 8, 4, true);
      std::fclose(f);
      // Kept by the process-wide manager (the key is new to it).
      static const std::string list = host_.tree().Path("Faces/TipFaces.xml");
      host_.tree().Write("Faces/TipFaces.xml",
                         "<List Name=\"TipDefaultFace\" Imagefile=\"Tip.png\" RelativePath=\"1\">"
                         "<Image Name=\"MaleFace\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\"/>"
                         "<Image Name=\"FemaleFace\" XPos=\"4\" YPos=\"0\" Width=\"4\" Height=\"4\"/></List>");
      QrLib::SkinImageManager::Instance().LoadXml(list);
      return QrLib::SkinImageManager::Instance().GetImage("TipDefaultFace.MaleFace") != nullptr;
    }();
    // The initializer of the static runs once per process, for the first test of this fixture.
    // Later tests reuse its result, so a failed load fails every one of them here.
    ASSERT_TRUE(faces);
  }
  // The tip's content drawn into a 40 x 40 memory picture, white first.
  std::vector<uint32_t> Draw(TableRoomOne::RoomTip& tip) {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
      // The inner scope ends the SkinDC while the memory DC and its bitmap still exist.
      QrLib::SkinDC skin(dc, FALSE);
      // The shifted origin leaves room at the left and top: content drawn at (-2, -2) lands at (4,
      // 4) of the picture and isn't clipped away.
      SetViewportOrgEx(dc, 6, 6, nullptr);
      tip.DrawContent(&skin);
      // GetPixel takes logical coordinates, so the origin must be back at (0, 0) before the
      // picture is read.
      SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    // Pixels are stored row by row, so (x, y) is found at index y * 40 + x.
    std::vector<uint32_t> out;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) out.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    // A bitmap can't be deleted while it is selected into a DC, hence the old one goes back in
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(0, screen);
    return out;
  }
};

TEST_F(TipWindows, WithoutAFaceFileOnlyTheDefaultFaceIsDrawn) {
  TableRoomOne::QrTipUserInfoEx tip;
  ASSERT_TRUE(tip.Create(CWnd::FromHandle(PanelWindow()), nullptr));
  PlayerRecord female = Record("face");
  female.info.sex = '0';
  tip.ShowAt(POINT{100, 100}, &female, 0);
  // The tip hands back the address it was given, so the record has to stay alive while the tip
  // shows it.
  ASSERT_EQ(tip.Player(), &female);
  tip.RecalcSize();
  EXPECT_EQ(tip.content_width, 280);
  EXPECT_EQ(tip.content_height, 165);
  EXPECT_EQ(tip.Face(), nullptr);
  std::vector<uint32_t> pixels = Draw(tip);
  // The female face (4 x 4) at (-2, -2) of the content, that is (4, 4).
  // Pixels are COLORREFs (red in the low byte).
  auto at = [&](int x, int y) { return pixels[y * 40 + x]; };
  // The pink 0xE040A0 has red 0xE0 and blue 0xA0. In a COLORREF red is the low byte and blue sits
  // in bits 16 to 23.
  EXPECT_GT(at(5, 5) & 0xFF, 0xC0u);  // pink: much red, some blue
  EXPECT_GT(at(5, 5) >> 16 & 0xFF, 0x80u);
  // The default face covers 4 to 7 in both directions, so (9, 9) is outside it, though an own face
  // drawn from (6, 6) would cover it.
  EXPECT_EQ(at(9, 9), 0xFFFFFFu);           // nothing else near it
  EXPECT_EQ(at(15, 20), 0xFFFFFFu);

  // With the player's own face file it is loaded and drawn over at (0, 0).
  const std::string folder = "Face/4321";
  std::vector<uint32_t> green(10 * 10, 0xFF10C020u);
  // The path is built from the player's number: Record sets 4321, which names both the folder and
  // the file.
  host_.tree().Write(folder + "/4321m.jpg", "");
  FILE* f = std::fopen(host_.tree().Path(folder + "/4321m.jpg").c_str(), "wb");
  engine::WriteJpegFile(f, green.data(), 10, 10, 10);
  std::fclose(f);
  // The face file is looked for during RecalcSize: Face() was null after the earlier call and is
  // set after this one.
  tip.RecalcSize();
  ASSERT_NE(tip.Face(), nullptr);
  EXPECT_EQ(tip.Face()->Width(), 10);
  pixels = Draw(tip);
  const uint32_t face = at(10, 10);
  // JPEG is lossy, so the colour 0x10C020 is checked with wide bounds: green 0xC0 above 0x90, red
  // 0x10 and blue 0x20 below 0x60.
  EXPECT_GT(face >> 8 & 0xFF, 0x90u) << std::hex << face;  // green
  EXPECT_LT(face & 0xFF, 0x60u);
  EXPECT_LT(face >> 16 & 0xFF, 0x60u);
  // The record was declared after the tip and is destroyed before it, so the window is closed here
  // while the record still exists.
  tip.DestroyWindow();
}

TEST_F(TipWindows, TheWheelGoesToTheOwner) {
  // A window procedure can't be a lambda with captures, so the messages go to a static list. It is
  // cleared because it outlives a single run of the test.
  static std::vector<std::pair<WPARAM, LPARAM>> wheels;
  wheels.clear();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_MOUSEWHEEL) wheels.emplace_back(w, l);
    return DefWindowProcA(h, m, w, l);
  };
  wc.lpszClassName = "TipWheelOwner";
  RegisterClassExA(&wc);
  HWND owner = CreateWindowExA(0, "TipWheelOwner", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  TableRoomOne::QrTipUserDetail detail;
  ASSERT_TRUE(detail.Create(CWnd::FromHandle(owner), nullptr));
  // The detail tip takes the window passed to Create as its wheel owner, while QrTipUserInfo below
  // forwards nothing until SetWheelOwner is called.
  EXPECT_EQ(detail.WheelOwner(), owner);
  detail.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(5, 6));
  TableRoomOne::QrTipUserInfo info;
  ASSERT_TRUE(info.Create(CWnd::FromHandle(owner), nullptr));
  info.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 1);  // no owner set: the default handling
  info.SetWheelOwner(owner);
  info.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 7);
  // Three wheel messages were sent and two arrived. The one with lParam 1 came before
  // SetWheelOwner and is missing; the one with 7 is the second entry.
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0], (std::pair<WPARAM, LPARAM>{MAKEWPARAM(0, 120), MAKELPARAM(5, 6)}));
  EXPECT_EQ(wheels[1].second, 7);
  detail.DestroyWindow();
  info.DestroyWindow();
  DestroyWindow(owner);
}

class MemberCatalog : public qr_test::StandInCatalog {
 public:
  std::string url;
  // Answers for type 11 only. An empty url returns 0 and leaves the buffer alone. The size is
  // checked before the cast, since a negative one would turn into a huge size_t; snprintf cuts an
  // address that is too long and still ends it with a zero.
  int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) override {
    if (type != 11 || url.empty() || size <= 0) return 0;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", url.c_str());
    return 1;
  }
};

class InfoPanel : public SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    panel_view_ = new TableRoomOne::PlayerInfoPanel;
    ASSERT_TRUE(panel_view_->CreateWithAnimation("玩家信息控件", "RoomRes.OwnerStyle", 260, 244, nullptr, 0));
    ASSERT_TRUE(frame_->AddChild(panel_view_, 10, 10));
    panel_view_->SetSize(261, 244);
  }
  void TearDown() override {
    // The hook installed by a test refers to that test's local variables, so it must not stay
    // installed after the test.
    platform::SetOpenerHook({});
    SideTest::TearDown();
  }
  // Valid for n from 0 to kLines - 1 only, because line() returns null beyond that.
  std::string Line(int n) { return panel_view_->line(n)->GetText(); }
  TableRoomOne::PlayerInfoPanel* panel_view_ = nullptr;
};

TEST_F(InfoPanel, ShowPlayerFillsTheTenLines) {
  PlayerRecord player = Record("玩家甲", 12, 5, 2);
  player.info.number_id = 1001, player.info.state = 2, player.info.info = 88, player.info.money = -7,
  player.info.score = 123456789012LL;
  player.charm = 66;
  panel_view_->ShowPlayer(&player);
  const char* expected[] = {"玩家甲", "1001", "男", "准备", "88", "66", "非会员", "123456789012", "-7", " 12 赢 5 输 2 和"};
  for (int n = 0; n < TableRoomOne::PlayerInfoPanel::kLines; ++n) EXPECT_EQ(Line(n), expected[n]) << n;
  EXPECT_EQ(panel_view_->line(10), nullptr);
  panel_view_->SetLineText(10, "x");  // ignored
  panel_view_->SetLineText(-1, "x");
  // State 9 has no text of its own and falls back to the idle text.
  player.info.state = 9;
  panel_view_->ShowPlayer(&player);
  EXPECT_EQ(Line(3), "空闲");
  // A null player changes nothing: the lines of the last player stay.
  panel_view_->ShowPlayer(nullptr);
  EXPECT_EQ(Line(0), "玩家甲");
  EXPECT_EQ(panel_view_->line(0)->record()->color, 0xFF222222u);
}

TEST_F(InfoPanel, MemberTypesChooseTheTextAndTheButton) {
  PlayerRecord player = Record("m");
  // One panel goes through all the cases in this order. Type 0 comes again after type 1 to prove
  // that a hidden button returns, and type 5 shows the same text as type 2.
  struct Case {
    uint32_t type;
    const char* text;
    bool button;
  } cases[] = {{0, "非会员", true}, {1, "蓝钻", false}, {0, "非会员", true}, {2, "红钻", false}, {5, "红钻", false}};
  for (const Case& c : cases) {
    player.info.member_type = c.type;
    panel_view_->ShowPlayer(&player);
    EXPECT_EQ(Line(6), c.text) << c.type;
    EXPECT_EQ(panel_view_->member_button()->IsVisible() != 0, c.button) << c.type;
  }
}

TEST_F(InfoPanel, AnEmptyFaceFileKeepsTheDefaultFaceOfTheSex) {
  PlayerRecord player = Record("f");
  player.info.number_id = 555;
  // The file exists but holds no picture, so finding it isn't enough to replace the default face.
  host_.tree().Write("Face/555/555m.jpg", "");
  for (uint8_t sex : {uint8_t('0'), uint8_t(0), uint8_t('1'), uint8_t('x')}) {
    player.info.sex = sex;
    panel_view_->ShowPlayer(&player);
    EXPECT_TRUE(panel_view_->default_face()->IsVisible());
    EXPECT_FALSE(panel_view_->face()->IsVisible());
    // Sex '0' and a zero byte select frame 0, the female face; any other value, even 'x', selects
    // frame 1.
    EXPECT_EQ(panel_view_->default_face()->GetFrameIndex(), sex == '0' || sex == 0 ? 0 : 1) << int(sex);
  }
  std::vector<uint32_t> pixels(8 * 8, 0xFF808000u);
  FILE* f = std::fopen(host_.tree().Path("Face/555/555m.jpg").c_str(), "wb");
  engine::WriteJpegFile(f, pixels.data(), 8, 8, 8);
  std::fclose(f);
  // Showing the same record again reads the file anew, so the picture written in the meantime
  // replaces the default face.
  panel_view_->ShowPlayer(&player);
  EXPECT_FALSE(panel_view_->default_face()->IsVisible());
  EXPECT_TRUE(panel_view_->face()->IsVisible());
  EXPECT_NE(panel_view_->face()->pending(), 0u);
}

TEST_F(InfoPanel, TheMemberButtonOpensOneWebAddressWithEncodedValues) {
  std::vector<std::vector<std::string>> opened;
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  MemberCatalog catalog;
  catalog.url = "http://vip.example/pay?u={USERNAME}&a={AREAID}&n={NUMBERID}&g={GAMEID}&r={ROOMID}&u2={USERNAME}";
  TableRoomOne::MemberPageValues values;
  values.area_id = 3, values.number_id = 1001, values.account = "a b&c=中", values.game_id = 7, values.room_id = 5;
  // The values come from a callback that refers to the local variable, so both it and the catalog
  // must live as long as the button may be clicked.
  panel_view_->SetMemberPage(&catalog, [&] { return values; });
  PlayerRecord player = Record("m");
  panel_view_->ShowPlayer(&player);
  panel_view_->member_button()->Click();
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0].size(), 2u);
  // Each occurrence of a placeholder is replaced, including the second {USERNAME}. In "a b&c=中"
  // the space becomes +, & becomes %26, = becomes %3D, and the double-byte character becomes its
  // two bytes %D6%D0, so no value can add a parameter to the address.
  EXPECT_EQ(opened[0][1], "http://vip.example/pay?u=a+b%26c%3D%D6%D0&a=3&n=1001&g=7&r=5&u2=a+b%26c%3D%D6%D0");
  // The catalog is asked again on each click, so a changed url takes effect at once. None of these
  // is a web address, so the opener must not be called and the count stays at 1.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "", "cmd.exe /c calc"}) {
    catalog.url = refused;
    panel_view_->member_button()->Click();
  }
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace room_test
