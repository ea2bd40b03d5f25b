/*
 * Loads pages into the browser control and judges them by the pixels of the host window and by the
 * scroll numbers of the body. Each fixture builds on the one before: Drawing saves the window as a
 * picture and counts matching pixels in a box, ScrollBars adds scroll readings and a tall test
 * page, and PageStyles adds resizing and style sheet files. Colour counts are mostly compared with
 * loose bounds, since text edges and fonts vary, while scroll positions are checked exactly. The
 * boxes and click points assume a view 400 wide and 300 high, with bars 16 pixels thick.
 */
#include "browser_support.h"

#include "platform/gdi/pixels.h"
#include "platform/user/input.h"

namespace com_test {
namespace {

// The colour tests take channels from 0 to 255 and leave room for smoothed edges. Gaps between the
// ranges keep one colour from counting as another.
class Drawing : public BrowserTest {
 protected:
  // A solid picture for pages to show.
  void Picture(const std::string& name, int w, int h, uint32_t argb) {
    auto pixels = platform::gdi::PixelBuffer::Create(w, h, 32, true);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels->SetPixel(x, y, argb);
    }
    ASSERT_TRUE(platform::gdi::SavePng(*pixels, folder_ + "/" + name, true));
  }

  // Pixels of the host's saved picture inside a box that match.
  int Count(const RECT& box, const std::function<bool(int r, int g, int b)>& match) {
    // Lets pending messages run first, so that the saved picture shows the latest changes.
    PumpFor(30);
    // Named after the running test, so each count in a test overwrites the picture of the count
    // before it.
    const std::string path = folder_ + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    EXPECT_TRUE(platform::display::SaveWindowPng(host_, path));
    auto picture = platform::gdi::LoadPng(path);
    // The -1 is a count that no box can give, so an unreadable picture also fails the checks that
    // expect 0.
    if (!picture) return -1;
    int n = 0;
    // Right and bottom edges are outside the box, and a box larger than the picture is cut to it.
    for (int y = box.top; y < box.bottom && y < picture->height(); ++y) {
      for (int x = box.left; x < box.right && x < picture->width(); ++x) {
        // The pixel is ARGB: 0xFF00A000 splits into red 0, green 160 and blue 0, which Green
        // accepts.
        const uint32_t p = picture->GetPixel(x, y);
        if (match((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ++n;
      }
    }
    return n;
  }

  static bool Dark(int r, int g, int b) { return r < 90 && g < 90 && b < 90; }
  static bool Blue(int r, int g, int b) { return b > 180 && r < 90 && g < 90; }
  static bool Green(int r, int g, int b) { return g > 140 && r < 40 && b < 40; }

  // Gives the control's own window, not the host's. Mouse positions in the tests are relative to
  // it.
  HWND View() {
    IOleInPlaceObject* inplace = nullptr;
    browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
    HWND view = 0;
    inplace->GetWindow(&view);
    inplace->Release();
    return view;
  }
};

TEST_F(Drawing, HeadingChineseTextLinkAndImageShowInTheWindow) {
  Picture("green.png", 40, 30, 0xFF00A000);
  const std::string url = Page("drawn.html", reinterpret_cast<const char*>(u8R"html(<html><head>
    <meta charset="utf-8"><title>绘图</title></head>
    <body style="margin: 8px">
    <h1 style="margin: 0; height: 40px">Heading</h1>
    <p style="margin: 0; height: 30px">游戏大厅欢迎你</p>
    <div style="height: 30px"><a href="next.html">a link</a></div>
    <img src="green.png" width="40" height="30">
    </body></html>)html"));
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(engine_->Title(), reinterpret_cast<const char*>(u8"绘图"));
  EXPECT_GT(Count(RECT{8, 8, 300, 48}, Dark), 100);    // the heading
  EXPECT_GT(Count(RECT{8, 48, 300, 78}, Dark), 60);    // the Chinese line
  EXPECT_GT(Count(RECT{8, 78, 300, 108}, Blue), 20);   // the link
  // The link's row has no dark pixel, so its text took the link colour and not the body's black.
  EXPECT_EQ(Count(RECT{8, 78, 300, 108}, Dark), 0);
  // Margin and rows put the picture's top at 8 + 40 + 30 + 30 = 108, so the box from 100 to 160
  // holds it with room to spare. Its 40 by 30 pixels make 1200, and the count may fall short by
  // 40, one row's worth.
  const int green = Count(RECT{0, 100, 400, 160}, Green);
  EXPECT_GE(green, 40 * 30 - 40);                      // the picture, whole
  EXPECT_LE(green, 40 * 30);
  EXPECT_EQ(Count(RECT{0, 0, 400, 100}, Green), 0);
}

TEST_F(Drawing, PageFunctionAndLinkClickShowInTheWindowAndTheRecord) {
  site_->external = &external_;
  const std::string url = Page("chat.html", R"html(<body style="margin: 0">
    <div style="height: 30px"><a id="send" href="#" onclick="window.external.Record('clicked'); addLine('sent'); return false;">send</a></div>
    <div id="log" style="color: #000000"></div>
    <script>
      function addLine(text) {
        document.getElementById("log").insertAdjacentHTML("beforeEnd", "<div>" + text + "</div>");
        return "ok";
      }
    </script></body>)html");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // Starts below the 30-pixel row of the link, so the link's own text is never counted as log
  // text.
  const RECT log{0, 30, 400, 300};
  EXPECT_EQ(Count(log, Dark), 0);

  IHTMLDocument2* doc = Document();
  IDispatch* script = nullptr;
  ASSERT_EQ(doc->get_Script(&script), S_OK);
  // LPOLESTR points to writable characters, so the name lives in a string and not in a literal.
  std::u16string name = u"addLine";
  LPOLESTR names[1] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), S_OK);
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = Bstr("Hello from the host");
  // One positional argument and no named ones. The function's return value is not asked for: the
  // result pointer in Invoke is null.
  DISPPARAMS params{&arg, nullptr, 1, 0};
  ASSERT_EQ(script->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_OK);
  VariantClear(&arg);
  script->Release();
  doc->Release();
  // Kept as the base for the click, which has to add dark pixels to those of this line.
  const int one_line = Count(log, Dark);
  EXPECT_GT(one_line, 30);

  // A real click on the link: injected mouse input at its place.
  POINT at{10, 8};
  ClientToScreen(View(), &at);
  platform::user::InjectClick(at.x, at.y);
  PumpFor(30);
  ASSERT_EQ(external_.calls.size(), 1u);
  EXPECT_EQ(external_.calls[0].args, std::vector<std::string>{"s:clicked"});
  // The handler calls the host first and the page's own function second, so this shows that it ran
  // on past the external call.
  EXPECT_NE(engine_->ElementHtml("log").find("sent"), std::string::npos);
  EXPECT_GT(Count(log, Dark), one_line + 10);
}

TEST_F(Drawing, BorderUnlessTheHostTurnsItOff) {
  // An exact match, unlike the colour tests of the fixture: the border is drawn in one flat grey.
  auto grey = [](int r, int g, int b) { return r == 128 && g == 128 && b == 128; };
  // The flags are set before each navigation, so each load is checked under its own. Scroll bars
  // are off in both halves, which leaves the border as the only difference.
  site_->host_flags = DOCHOSTUIFLAG_SCROLL_NO;
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  // The strip is 400 by 2, or 800 pixels, so more than 300 means a line along most of the width.
  EXPECT_GT(Count(RECT{0, 0, 400, 2}, grey), 300);
  site_->host_flags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  EXPECT_EQ(Count(RECT{0, 0, 400, 2}, grey), 0);
}

// The body's scrollLeft, scrollTop, scrollWidth, scrollHeight.
struct ScrollInfo {
  // The -1 values stay in place when there is no document or body to ask, and no expected position
  // or size equals them.
  LONG left = -1, top = -1, width = -1, height = -1;
};

class ScrollBars : public Drawing {
 protected:
  ScrollInfo Scroll() {
    ScrollInfo info;
    IHTMLDocument2* doc = Document();
    IHTMLElement* body = nullptr;
    if (doc && SUCCEEDED(doc->get_body(&body)) && body) {
      IHTMLElement2* body2 = nullptr;
      body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&body2));
      body2->get_scrollLeft(&info.left);
      body2->get_scrollTop(&info.top);
      body2->get_scrollWidth(&info.width);
      body2->get_scrollHeight(&info.height);
      body2->Release();
      body->Release();
    }
    if (doc) doc->Release();
    return info;
  }
  static bool Face(int r, int g, int b) { return r == 212 && g == 208 && b == 200; }
  // A page 1000 pixels high (and as wide when asked), with a link over all
  // of it; `html` and `body` add to those elements' opening tags.
  void TallPage(bool wide, const std::string& html = "", const std::string& body = "") {
    // The link fills the page so that a click which slips through a scroll bar would navigate to
    // elsewhere.html and show in the address.
    const std::string width = wide ? "1000px" : "auto";
    ASSERT_EQ(Navigate(Page(wide ? "wide.html" : "tall.html",
                            "<html" + html + "><body style=\"margin: 0\"" + body +
                                "><a href=\"elsewhere.html\" style=\"display: block; width: " + width +
                                "; height: 1000px\">x</a></body></html>")),
              S_OK);
    ASSERT_TRUE(WaitComplete());
  }
};

// The extra text goes inside the opening tag, before its ">". The fifth case uses this to close
// the html tag itself and slip in a style element: "<html" + "><style>...</style" + ">".
TEST_F(ScrollBars, ShownUnlessTheHostOrThePageTurnsThemOff) {
  struct Case {
    DWORD flags;
    const char* html;
    const char* body;
    bool bars;
  } cases[] = {
      {DOCHOSTUIFLAG_NO3DBORDER, "", "", true},
      {DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO, "", "", false},
      {DOCHOSTUIFLAG_NO3DBORDER, "", " scroll=\"NO\"", false},
      {DOCHOSTUIFLAG_NO3DBORDER, "", " scroll=\"yes\"", true},
      {DOCHOSTUIFLAG_NO3DBORDER, "><style>body { overflow: hidden }</style", "", false},
      {DOCHOSTUIFLAG_NO3DBORDER, " style=\"overflow: hidden\"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + c.html + c.body);
    site_->host_flags = c.flags;
    TallPage(false, c.html, c.body);
    // A bar takes its 16 pixels from the layout, so the body is 384 wide with one and 400 without.
    EXPECT_EQ(Scroll().width, c.bars ? 400 - 16 : 400);
    // The bar's column is 16 by 300. More than two 16 by 16 squares of the face colour counts as a
    // bar, which a few stray pixels cannot reach.
    EXPECT_EQ(Count(RECT{384, 0, 400, 300}, Face) > 16 * 16 * 2, c.bars);
  }
  // A blank page has the bar too, with nothing to scroll.
  site_->host_flags = DOCHOSTUIFLAG_NO3DBORDER;
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  EXPECT_GT(Count(RECT{384, 0, 400, 300}, Face), 16 * 16);
}

TEST_F(ScrollBars, ArrowsTrackAndThumbScrollThePage) {
  TallPage(false);
  const int x = 392;  // the vertical bar
  engine_->ClickAt(x, 300 - 8);  // the down arrow
  EXPECT_EQ(Scroll().top, 16);
  // The thumb is only 80 pixels long and near the top, so 250 is on the track. A page is the
  // view's height: 16 + 300 = 316.
  engine_->ClickAt(x, 250);      // the track below the thumb: a page
  EXPECT_EQ(Scroll().top, 316);
  engine_->ClickAt(x, 8);        // the up arrow
  EXPECT_EQ(Scroll().top, 300);
  PumpFor(20);
  EXPECT_EQ(engine_->Url().find("elsewhere"), std::string::npos);  // no click reached the link

  // Dragging the thumb: 1000 - 300 pixels of page over the thumb's room.
  TallPage(false);
  ASSERT_EQ(Scroll().top, 0);
  const HWND view = View();
  // The track is 300 - 32 = 268 long and the thumb takes 300/1000 of it, 80 in whole pixels, which
  // leaves 188 to move in.
  const int room = 300 - 2 * 16 - 300 * (300 - 2 * 16) / 1000;
  SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
  SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 70));
  // The press at 20 is on the thumb, which starts under the 16-pixel arrow. Moving 50 pixels
  // scrolls 50 * 700 / 188 = 186, rounded down.
  EXPECT_EQ(Scroll().top, 50 * 700 / room);
  // Far below the view: the drag keeps going and stops at the end, 1000 - 300 = 700.
  SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 900));
  EXPECT_EQ(Scroll().top, 700);
  SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));  // over the link: still only the drag's end
  PumpFor(20);
  EXPECT_EQ(engine_->Url().find("elsewhere"), std::string::npos);
}

TEST_F(ScrollBars, AWidePageGetsAHorizontalBar) {
  TallPage(true);
  const ScrollInfo info = Scroll();
  EXPECT_EQ(info.width, 1000);
  // The horizontal bar ends at 384, where the vertical one begins, so the middle of its last
  // button is at 376.
  engine_->ClickAt(384 - 8, 300 - 8);  // the right arrow
  EXPECT_EQ(Scroll().left, 16);
  engine_->ClickAt(392, 300 - 16 - 8);  // the vertical bar's down arrow ends above the horizontal bar
  EXPECT_EQ(Scroll().top, 16);
  // The strip stops at 384 to leave out the corner and the vertical bar, whose face pixels would
  // count too.
  EXPECT_GT(Count(RECT{0, 284, 384, 300}, Face), 16 * 16 * 2);
  engine_->ClickAt(392, 300 - 8);  // the corner does nothing
  EXPECT_EQ(Scroll().left, 16);
  EXPECT_EQ(Scroll().top, 16);
}

}  // namespace
}  // namespace com_test

namespace com_test {
namespace {

class PageStyles : public ScrollBars {
 protected:
  // Passes the same rectangle as position and clip, so the whole new area is visible. The layout
  // has to follow from this call alone, with no new navigation.
  void Resize(int width, int height) {
    IOleInPlaceObject* inplace = nullptr;
    browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
    RECT r{0, 0, width, height};
    inplace->SetObjectRects(&r, &r);
    inplace->Release();
  }
  static bool Red(int r, int g, int b) { return r > 180 && g < 60 && b < 60; }
  // The parent folder is made first because ofstream creates none. The stream is a temporary, so
  // the file is closed and complete when the statement ends.
  void File(const std::string& name, const std::string& text) {
    std::system(("mkdir -p \"$(dirname '" + folder_ + "/" + name + "')\"").c_str());
    std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
  }
};

// Boxes 20 pixels high, one under the other, red unless a rule makes them green.
std::string Boxes(int count) {
  std::string html;
  // The inline style sets nothing but the height. An inline background would beat the sheets under
  // test.
  for (int i = 0; i < count; ++i) html += "<div id=\"b" + std::to_string(i) + "\" style=\"height: 20px\"></div>";
  return html;
}

TEST_F(PageStyles, MediaQueriesSeeTheViewOnTheFirstLoadAndAgainAfterAResize) {
  // The view is 400 wide: the wide rules hold from the start.
  const std::string url = Page("media.html", R"html(<html><head><style>
    div { background: #ff0000; }
    @media (min-width: 350px) { #b0 { background: #00a000; } }
    @media screen and (min-width: 300px) and (max-width: 500px) { #b1 { background: #00a000; } }
    @media (max-width: 349px) { #b2 { background: #00a000; } }
    </style></head><body style="margin: 0">)html" + Boxes(3) + "</body></html>");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // A box shows 300 by 20 = 6000 pixels in this strip, and over 5040 of them must be green, so a
  // partly painted box fails.
  EXPECT_GT(Count(RECT{0, 0, 300, 20}, Green), 280 * 18);
  EXPECT_GT(Count(RECT{0, 20, 300, 40}, Green), 280 * 18);
  EXPECT_EQ(Count(RECT{0, 40, 300, 60}, Green), 0);
  // Narrower than 350: the narrow rule instead of the first.
  Resize(320, 300);
  // At 320 wide the 350 minimum no longer holds, the range from 300 to 500 still does, and the 349
  // maximum now does.
  EXPECT_EQ(Count(RECT{0, 0, 300, 20}, Green), 0);
  EXPECT_GT(Count(RECT{0, 20, 300, 40}, Green), 280 * 18);
  EXPECT_GT(Count(RECT{0, 40, 300, 60}, Green), 280 * 18);
}

// Each box turns green through one sheet, so the row that stays red names the sheet that failed.
// The page's own div rule comes later but loses to the id rules, which are more specific.
TEST_F(PageStyles, ImportedSheetsApplyInOrderNestedWithALoopCutAndWithinTheBudget) {
  File("sheets/a.css", "@import url(\"inner/b.css\");\n#b0 { background: #00a000; }\n");
  // b is overridden by the rule after a's import; it imports c beside itself.
  File("sheets/inner/b.css", "@import 'c.css';\n#b0 { background: #ff0000; } #b1 { background: #00a000; }\n");
  // c imports a again: the loop ends there.
  File("sheets/inner/c.css", "@import \"../a.css\";\n#b2 { background: #00a000; }\n");
  File("sheets/d.css", "#b3 { background: #00a000; }\n");
  // The comment inside pads the sheet to over 4000 bytes, past the 3000 budget used below, while
  // the other sheets together stay well under it.
  File("sheets/large.css", "#b4 { background: #00a000; }\n/*" + std::string(4000, 'x') + "*/\n");
  const std::string url = Page("imports.html", R"html(<html><head>
    <link rel="stylesheet" href="sheets/a.css">
    <style>@import "sheets/d.css"; @import "sheets/large.css"; div { background: #ff0000; }</style>
    </head><body style="margin: 0">)html" + Boxes(5) + "</body></html>");
  // Reads all five boxes into one list, so a failure prints the whole pattern and not just the
  // first wrong box.
  auto green_rows = [&] {
    std::vector<bool> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Count(RECT{0, 20 * i, 300, 20 * i + 20}, Green) > 280 * 18);
    return rows;
  };
  // Every imported sheet came with the page.
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(green_rows(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(engine_->Record().script_errors.empty());

  // Imported sheets count against what a page may download: the large one
  // is past a budget of 3000 bytes.
  platform::com::SetPictureLimits({0, 3000});
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(green_rows(), (std::vector<bool>{true, true, true, true, false}));
  // The limits are set by a free function and not on this page, so they are put back for the tests
  // that follow.
  platform::com::SetPictureLimits({0, 0});
}

TEST_F(PageStyles, LatinPunctuationInTheChineseFaceIsNotFullWidth) {
  auto width_of = [&](const std::string& text) {
    const std::string url = Page("punctuation.html", "<html><head><meta charset=\"utf-8\"></head>"
                                 "<body style=\"margin: 0; font-family: sans-serif\"><span style=\"white-space: nowrap\">" +
                                 text + "</span></body></html>");
    // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only be used where
    // the return type is void.
    EXPECT_EQ(Navigate(url), S_OK);
    EXPECT_TRUE(WaitComplete());
    // With nowrap the text stays on one line, so once it is wider than the view the scroll width
    // measures it.
    return Scroll().width;
  };
  // 200 quotes: full width would be 16 pixels each.
  std::string quotes;
  for (int i = 0; i < 100; ++i) quotes += reinterpret_cast<const char*>(u8"\u2019\u201C");
  // The bound of 2000 lies well above the view's 400 and well below the 3200 of full-width quotes,
  // so the check does not hang on the exact font.
  EXPECT_LT(width_of(quotes), 200 * 10);
}

}  // namespace
}  // namespace com_test
