// The skinned combo boxes of the login dialog in a headless window: an
// account box (kind 2, delete buttons) and a server box (kind 3), driven by
// injected mouse and keys, with fixture skin images of distinct colours.
#include "skin_support.h"

#include "QrLib/Painter/SkinImage.h"
#include "platform/kernel/env.h"
#include "signin/SkinComboBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace signin {
namespace {

using platform::user::InjectKey;

struct Note {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// The dialog stand-in: records commands and 0x13A0, reflects the owner-draw
// messages to its combos as a window-library window does.
class Host : public CWnd {
 public:
  // Notes are taken before the base class handles the message, so they stand in order of arrival
  // even when handling one message sends another.
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message == WM_COMMAND || message == kComboNotifyMessage) notes.push_back({message, wparam, lparam});
    return CWnd::OnWndMsg(message, wparam, lparam, result);
  }
  // WM_COMMAND carries the control id in the low word of wparam and the notification code in the
  // high word. The codes of one control come back in arrival order, which the delete button test
  // needs to check which came first.
  std::vector<WORD> Codes(UINT id) const {
    std::vector<WORD> out;
    for (const Note& n : notes)
      if (n.message == WM_COMMAND && LOWORD(n.wparam) == id) out.push_back(HIWORD(n.wparam));
    return out;
  }
  std::vector<std::pair<WPARAM, LPARAM>> Combo() const {
    std::vector<std::pair<WPARAM, LPARAM>> out;
    for (const Note& n : notes)
      if (n.message == kComboNotifyMessage) out.push_back({n.wparam, n.lparam});
    return out;
  }
  std::vector<Note> notes;
};

// Colours of the fixture images, one per image and set.
struct Look {
  const char* name;
  int width, height;
  uint32_t normal, alternate;  // 0xRRGGBB of "dt" and of "dt_1"
};
const Look kLooks[] = {
    {"BGLeft", 4, 24, 0x102030, 0x112131},   {"BGMiddle", 4, 24, 0x204060, 0x214161},
    {"BGRight", 4, 24, 0x306090, 0x316191},  {"BGDrop1", 20, 20, 0x400000, 0x410000},
    {"BGDrop2", 20, 20, 0x500000, 0x510000}, {"BGDrop4", 20, 20, 0x600000, 0x610000},
    {"BGFrame", 8, 8, 0x00A000, 0x00A100},   {"BGHead1", 24, 24, 0x0000B0, 0x0000B1},
    {"BGClose1", 16, 16, 0xC00000, 0xC10000}, {"BGClose3", 16, 16, 0xD00000, 0xD10000},
};

// A COLORREF holds red in its lowest byte, while surface pixels are 0xRRGGBB, so the channels are
// swapped before comparing: 0x302010 becomes 0x102030.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Blending stores premultiplied pixels, so a colour may come back one off.
MATCHER_P(NearColour, expected, "") {
  // The channels are compared one by one with a tolerance of 2, so 0x10 matches 0x12 but not 0x13.
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((arg >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (a - b > 2 || b - a > 2) return false;
  }
  return true;
}

// Each test gets a fresh popup host with both combos as children, already filled. Tests drive them
// with injected input and then look at the host's notes, the combo's state or the pixels of the
// window surface.
class SkinCombo : public ::testing::Test {
 protected:
  static constexpr UINT kAccountId = 101, kServerId = 102;

  void SetUp() override {
    skin_test::StartDesktop();
    LoadLists();
    ASSERT_TRUE(host_.CreateEx(0, "AfxWnd", "登录", WS_POPUP | WS_VISIBLE, 50, 40, 400, 300, 0, 0));
    SetForegroundWindow(host_.m_hWnd);
    // With CBS_HASSTRINGS an owner-drawn combo still stores its item texts, so searching by text
    // and reading the window text work in the tests.
    const DWORD owner_draw = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
    const ComboPlacement account_place{10, 10, 220, 200};
    ASSERT_TRUE(account_.Create(CBS_DROPDOWN | owner_draw, 200, host_.m_hWnd, &account_place, kAccountId));
    account_.SetKind(kComboDropDown);
    account_.SetDeleteButtons(TRUE);
    // The order counts. Both "abcdef" and "abx" begin with "ab" and completion is expected to give
    // the first, while "xyz" has to be item 1 for the click and delete tests.
    for (const char* text : {"abcdef", "xyz", "abx"}) account_.AddString(text);
    const ComboPlacement server_place{10, 120, 220, 200};
    ASSERT_TRUE(server_.Create(CBS_DROPDOWNLIST | owner_draw, 200, host_.m_hWnd, &server_place, kServerId));
    server_.SetKind(kComboDropList);
    for (const char* text : {"电信一区", "网通一区"}) server_.AddString(text);
    skin_test::Pump();
    // Creating and filling the combos may already have sent messages. They are dropped here, after
    // the pump, so a test sees only what follows.
    host_.notes.clear();
  }
  void TearDown() override {
    // The variable and the image manager belong to the process, not to the fixture, so both are
    // reset here or they would reach the next test. The combos are destroyed before the host that
    // is their parent.
    platform::env::Set("SKIN_INDEX", std::nullopt);
    account_.DestroyWindow();
    server_.DestroyWindow();
    host_.DestroyWindow();
    skin_test::Pump();
    QrLib::SkinImageManager::Instance().Clear();
  }

  // Makes two image lists, "dt" and "dt_1", each from one PNG strip and an XML file that cuts it
  // up. Every image gets a cell 24 pixels wide, so ten images make a strip of 240 by 24, and
  // BGDrop1, at index 3, starts at x 72. Cell pixels outside an image stay transparent.
  void LoadLists() {
    for (int set = 0; set < 2; ++set) {
      const std::string name = set == 0 ? "dt" : "dt_1";
      const int width = 24 * static_cast<int>(std::size(kLooks)), height = 24;
      std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
      std::string items;
      for (size_t i = 0; i < std::size(kLooks); ++i) {
        const Look& l = kLooks[i];
        const uint32_t c = set == 0 ? l.normal : l.alternate;
        for (int y = 0; y < l.height; ++y)
          for (int x = 0; x < l.width; ++x) {
            // Four bytes per pixel, row by row: image 3 at x 2, y 1 is pixel 240 + 72 + 2 = 314,
            // byte 1256.
            uint8_t* p = &px[(static_cast<size_t>(y) * width + 24 * i + x) * 4];
            p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c);
            p[3] = 255;
          }
        items += "<Image Name=\"" + std::string(l.name) + "\" XPos=\"" + std::to_string(24 * i) +
                 "\" YPos=\"0\" Width=\"" + std::to_string(l.width) + "\" Height=\"" + std::to_string(l.height) +
                 "\"/>";
      }
      // The image is written before the list that names it, so both files exist when LoadXml runs.
      dir_.Write(name + ".png", skin_test::MakePng(width, height, 8, 6, px));
      dir_.Write(name + ".xml", "<?xml version=\"1.0\"?>\n<ImageList Name=\"" + name + "\" Imagefile=\"" +
                                    dir_.System(name + ".png") + "\">" + items + "</ImageList>\n");
      QrLib::SkinImageManager::Instance().LoadXml(dir_.System(name + ".xml"));
    }
    ASSERT_NE(QrLib::SkinImageManager::Instance().GetImage("dt_1.BGFrame"), nullptr);
  }

  POINT ScreenOf(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
  }
  void MouseAt(HWND window, int x, int y) {
    const POINT p = ScreenOf(window, x, y);
    // Injected mouse positions are screen coordinates, hence the conversion. Pumping here delivers
    // the move before a button event follows.
    platform::user::InjectMouseMove(p.x, p.y);
    skin_test::Pump();
  }
  // Press and release are pumped apart, so whatever the press triggers, such as opening the list,
  // is finished before the release arrives.
  void ClickIn(HWND window, int x, int y) {
    MouseAt(window, x, y);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    skin_test::Pump();
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    skin_test::Pump();
  }
  // The surface belongs to the top-level window, so the client point goes through screen
  // coordinates to an offset from that window's corner. Alpha is masked off. Without a surface the
  // result is 0xDEAD, which is none of the fixture colours.
  uint32_t PixelOf(HWND window, int x, int y) {
    const POINT p = ScreenOf(window, x, y);
    RECT top;
    HWND root = GetAncestor(window, GA_ROOT);
    GetWindowRect(root, &top);
    auto surface = platform::display::WindowSurface(root);
    return surface ? surface->GetPixel(p.x - top.left, p.y - top.top) & 0xFFFFFF : 0xDEADu;
  }
  void Repaint(HWND window) {
    RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    skin_test::Pump();
  }
  // Opens the account list by a click on the body.
  HWND OpenAccountList() {
    // x 200 lies to the right of the edit field, which ends at 189, so the click goes to the
    // combo's own body.
    ClickIn(account_.m_hWnd, 200, 8);
    EXPECT_TRUE(account_.GetDroppedState());
    HWND list = account_.GetListWindow();
    EXPECT_NE(list, 0u) << "learnt from its first colour request";
    Repaint(list);
    return list;
  }

  skin_test::TempFolder dir_{"signin-combo"};
  Host host_;
  SkinComboBox account_;
  SkinComboBox server_;
};

TEST_F(SkinCombo, ABodyClickOpensTheListAndAnItemClickSelectsIt) {
  HWND list = OpenAccountList();
  // Items are 32 pixels high, so y 48 is the middle of the second one, which spans 32 to 64.
  ClickIn(list, 60, 32 + 16);  // the second item, away from the delete button
  EXPECT_FALSE(account_.GetDroppedState());
  EXPECT_EQ(account_.GetSelectedIndex(), 1);
  EXPECT_EQ(account_.GetCurSel(), 1);
  char text[64] = {};
  GetWindowTextA(account_.m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "xyz");
  const std::vector<WORD> codes = host_.Codes(kAccountId);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kComboDeleteEntry), 0);
}

// Clicks on both sides of each edge of the delete square. The square is 16 wide and begins 18
// pixels before the right edge, and its border does not count: x hits from offset + 1 to offset +
// 15, y from 9 to 23.
TEST_F(SkinCombo, TheDeleteButtonCountsOnlyInsideItsSquare) {
  HWND list = OpenAccountList();
  const int offset = account_.GetDeleteOffset();
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(offset, client.right - 18);
  account_.SelectIndex(0);
  // Item 0 spans y 0..32; the square lies strictly inside (offset, 8) to
  // (offset + 16, 24).
  const struct {
    int x, y;
    bool hit;
  } points[] = {
      {offset, 16, false},      {offset + 1, 16, true},  {offset + 15, 16, true}, {offset + 16, 16, false},
      {offset + 8, 8, false},   {offset + 8, 9, true},   {offset + 8, 23, true},  {offset + 8, 24, false},
  };
  for (const auto& p : points) {
    host_.notes.clear();
    // A click can close the list, so it is opened again when needed. The notes were cleared before
    // that, so codes from opening may come first, which is why only the last two are compared
    // below.
    if (!account_.GetDroppedState()) OpenAccountList();
    ClickIn(list, p.x, p.y);
    const std::vector<WORD> codes = host_.Codes(kAccountId);
    const bool deleted = std::find(codes.begin(), codes.end(), kComboDeleteEntry) != codes.end();
    EXPECT_EQ(deleted, p.hit) << p.x - offset << "," << p.y;
    if (p.hit) {
      ASSERT_GE(codes.size(), 2u);
      EXPECT_EQ(codes[codes.size() - 2], CBN_SELCHANGE) << "CBN_SELCHANGE first, then 1024";
      EXPECT_EQ(codes.back(), kComboDeleteEntry);
      EXPECT_EQ(account_.GetSelectedIndex(), 0) << "the item stays selected";
      EXPECT_EQ(account_.GetCurSel(), 0);
    }
  }
}

TEST_F(SkinCombo, KeysOfTheEditReachTheOwner) {
  ClickIn(account_.m_hWnd, 30, 8);
  // The click may also have dropped the list, so it is closed before the edit gets the focus and
  // the keys.
  account_.ShowDropDown(FALSE);
  HWND edit = account_.GetEditWindow();
  ASSERT_NE(edit, 0u);
  SetFocus(edit);
  skin_test::Pump();
  host_.notes.clear();
  InjectKey('A', true);
  skin_test::Pump();
  auto notes = host_.Combo();
  ASSERT_FALSE(notes.empty());
  // The key press itself is reported first, with 0. The report with 1, checked below, stands for
  // the changed text.
  EXPECT_EQ(notes.front(), (std::pair<WPARAM, LPARAM>{kComboKey, 0}));
  InjectKey('A', false);
  InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  InjectKey(VK_TAB, true);
  InjectKey(VK_TAB, false);
  skin_test::Pump();
  notes = host_.Combo();
  // Looks for a note anywhere in the sequence, since the order of these reports is not part of the
  // test.
  const auto has = [&](WPARAM w, LPARAM l) {
    return std::find(notes.begin(), notes.end(), std::pair<WPARAM, LPARAM>{w, l}) != notes.end();
  };
  EXPECT_TRUE(has(kComboKey, 1)) << "the text changed";
  EXPECT_TRUE(has(kComboEnter, static_cast<LPARAM>(edit)));
  EXPECT_TRUE(has(kComboTab, static_cast<LPARAM>(edit)));
}

TEST_F(SkinCombo, AutoCompleteFillsTheTailUntilBackspaceOrDelete) {
  ClickIn(account_.m_hWnd, 30, 8);
  account_.ShowDropDown(FALSE);
  HWND edit = account_.GetEditWindow();
  ASSERT_NE(edit, 0u);
  SetFocus(edit);
  // Sends the messages straight to the edit, so they are handled before the call returns and no
  // pump is needed. A character of 0 sends the key press alone.
  auto type = [&](WPARAM key, char character) {
    SendMessageA(edit, WM_KEYDOWN, key, 0);
    if (character != 0) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 0);
  };
  auto text = [&] {
    char t[64] = {};
    GetWindowTextA(account_.m_hWnd, t, sizeof t);
    return std::string(t);
  };
  SetWindowTextA(account_.m_hWnd, "");
  type('A', 'a');
  type('B', 'b');
  ASSERT_EQ(text(), "ab");
  SendMessageA(edit, EM_SETSEL, 2, 2);
  account_.AutoComplete();
  EXPECT_EQ(text(), "abcdef");
  // The low word is the start of the selection and the high word its end. From 2 to 6 the added
  // "cdef" is selected, so the next typed character would replace it.
  const DWORD selection = account_.GetEditSel();
  EXPECT_EQ(LOWORD(selection), 2);
  EXPECT_EQ(HIWORD(selection), 6);

  for (WPARAM key : {static_cast<WPARAM>(VK_BACK), static_cast<WPARAM>(VK_DELETE)}) {
    SetWindowTextA(account_.m_hWnd, "ab");
    // With the caret behind the last character Delete has nothing to remove, and Backspace comes
    // without its character message, so the text is still "ab" and only the remembered key can
    // stop the completion.
    SendMessageA(edit, EM_SETSEL, 2, 2);
    type(key, 0);
    account_.AutoComplete();
    EXPECT_EQ(text(), "ab") << "nothing completed after " << key;
    type('X', 'x');
    // The typed x changed the text, so "ab" is put back before completing again.
    SetWindowTextA(account_.m_hWnd, "ab");
    SendMessageA(edit, EM_SETSEL, 2, 2);
    account_.AutoComplete();
    EXPECT_EQ(text(), "abcdef") << "another key completes again";
  }
}

TEST_F(SkinCombo, LimitsAndDeletingWithoutASelection) {
  // Negative limits and those above 256 become 256, while 0 is kept as 0.
  const struct {
    int given, kept;
  } limits[] = {{300, 256}, {-5, 256}, {0, 0}, {256, 256}, {40, 40}};
  for (const auto& l : limits) {
    account_.SetTextLimit(l.given);
    EXPECT_EQ(account_.GetTextLimit(), l.kept) << l.given;
  }
  account_.SelectIndex(-1);
  EXPECT_EQ(account_.GetSelectedIndex(), -1);
  // An index of -1 means the selected entry. With no selection nothing goes; with entry 1
  // selected, the same call below removes "xyz".
  account_.DeleteEntry(-1);
  EXPECT_EQ(account_.GetCount(), 3) << "nothing deleted";
  account_.SelectIndex(1);
  account_.DeleteEntry(-1);
  EXPECT_EQ(account_.GetCount(), 2);
  EXPECT_EQ(account_.FindStringExact(-1, "xyz"), CB_ERR);
  account_.DeleteEntry(0);
  EXPECT_EQ(account_.GetCount(), 1);
  account_.SelectIndex(5);
  EXPECT_EQ(account_.GetSelectedIndex(), 1) << "more than the item count: kept as it was";
}

TEST_F(SkinCombo, TheImageSetFollowsSkinIndexAndDisabledBodiesAreFilled) {
  const struct {
    const char* index;
    bool alternate;
  } sets[] = {{nullptr, false}, {"0", false}, {"1", true}, {"11", false}};
  for (const auto& s : sets) {
    platform::env::Set("SKIN_INDEX", s.index ? std::optional<std::string>(s.index) : std::nullopt);
    Repaint(account_.m_hWnd);
    RECT client;
    GetClientRect(account_.m_hWnd, &client);
    const Look& left = kLooks[0];
    const Look& middle = kLooks[1];
    const Look& drop = kLooks[3];
    const char* label = s.index ? s.index : "unset";
    // The edit field covers (4, 5) to (189, 22).
    EXPECT_THAT(PixelOf(account_.m_hWnd, 1, 20), NearColour(s.alternate ? left.alternate : left.normal)) << label;
    // The sample points avoid the edit field: x 1 is left of it, y 23 is below it, and the last
    // point lies in the drop button near the right edge.
    EXPECT_THAT(PixelOf(account_.m_hWnd, 10, 23), NearColour(s.alternate ? middle.alternate : middle.normal)) << label;
    EXPECT_THAT(PixelOf(account_.m_hWnd, client.right - 24 + 2, 3), NearColour(s.alternate ? drop.alternate : drop.normal))
        << label;
  }
  platform::env::Set("SKIN_INDEX", std::nullopt);

  // The list: the head icon and, on the selected item, the frame.
  account_.SelectIndex(0);
  HWND list = OpenAccountList();
  EXPECT_THAT(PixelOf(list, 2, 2), NearColour(kLooks[7].normal)) << "the head icon";
  EXPECT_THAT(PixelOf(list, 30, 1), NearColour(kLooks[6].normal)) << "the frame of the selected item";
  // y 33 is the second row of item 1, just below the selected item that ends at 32.
  EXPECT_EQ(PixelOf(list, 30, 33), 0xFFFFFFu) << "an unselected item is white";
  account_.ShowDropDown(FALSE);

  // Disabled: the body is filled with the disabled colour where no image
  // lies, and the server box draws its text grey.
  QrLib::SkinImageManager::Instance().Clear();
  server_.SetCurSel(0);
  server_.EnableWindow(FALSE);
  Repaint(server_.m_hWnd);
  EXPECT_EQ(PixelOf(server_.m_hWnd, 100, 20), Rgb(SkinComboBox::kDisabledColour));
  // The exact place of the glyphs is not known, so the text area is scanned for at least one pixel
  // of the exact colour.
  bool grey = false, black = false;
  for (int y = 5; y < 17; ++y)
    for (int x = 4; x < 185; ++x) {
      const uint32_t p = PixelOf(server_.m_hWnd, x, y);
      grey |= p == Rgb(GetSysColor(COLOR_GRAYTEXT));
      black |= p == 0;
    }
  EXPECT_TRUE(grey) << "grey text";
  EXPECT_FALSE(black);
  // The same scan must find black once the box is enabled. This shows that the area does hold
  // text, so the missing black above means something.
  server_.EnableWindow(TRUE);
  Repaint(server_.m_hWnd);
  black = false;
  for (int y = 5; y < 17; ++y)
    for (int x = 4; x < 185; ++x) black |= PixelOf(server_.m_hWnd, x, y) == 0;
  EXPECT_TRUE(black) << "black text when enabled";
}

}  // namespace
}  // namespace signin
