// Pages written for a desktop browser: a fixture page with an outside style
// sheet, tables, pictures, text of several scripts, a form and scripts,
// drawn from a file and from a loopback server and compared with a
// reference picture; a form filled by input and submitted.
#include "browser_support.h"
#include "peers/http_responder.h"

#include "platform/gdi/pixels.h"
#include "platform/kernel/codepage.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <gif_lib.h>

#include <fstream>
#include <sstream>

namespace com_test {
namespace {

// Reads raw bytes, with no line-end conversion, so pictures survive. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A GIF of two colours: the left half `left`, the right half transparent.
std::string TwoColourGif(int w, int h, GifColorType left) {
  std::string out;
  int error = 0;
  // The callback captures nothing, as giflib takes a plain function pointer; the output string
  // travels as UserData instead. Returning n tells the library that every byte was written.
  GifFileType* gif = EGifOpen(&out, [](GifFileType* file, const GifByteType* data, int n) {
    static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
    return n;
  }, &error);
  GifColorType colours[2] = {left, {255, 255, 255}};
  // giflib makes colour maps only in sizes that are powers of two. Index 0 is the left colour,
  // index 1 the one marked transparent below.
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, w, h, 1, 0, map);
  GraphicsControlBlock control{};
  control.TransparentColor = 1;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  // The graphics control block applies to the image that follows, so it has to be written before
  // the image descriptor.
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
  EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
  std::vector<GifPixelType> row(static_cast<size_t>(w));
  // At width 40, pixels 0 to 19 get index 0 and 20 to 39 index 1. An odd width gives the extra
  // column to the transparent side.
  for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = x < w / 2 ? 0 : 1;
  for (int y = 0; y < h; ++y) EGifPutLine(gif, row.data(), w);
  // Closing writes the GIF trailer, so out is complete only after this call.
  EGifCloseFile(gif, &error);
  // The encoder keeps its own copy of the map, so this one is still ours to free.
  GifFreeMapObject(map);
  return out;
}

// The reference pictures live beside the tests; COM_TEST_WRITE_REFERENCE=1
// writes them anew (then look at them before committing).
std::string ReferencePath(const std::string& name) { return std::string(COM_TEST_SOURCE_DIR) + "/fixtures/" + name; }

// Share of pixels that differ from the reference by more than the
// anti-aliasing tolerance in any channel; 1 when the sizes differ.
double DifferingShare(const platform::gdi::PixelBuffer& a, const platform::gdi::PixelBuffer& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      // Covers the three low bytes; the top byte of the pixel is not compared.
      for (int shift : {0, 8, 16}) {
        // A channel of 200 against 160 is still equal enough; against 159 the pixel counts as
        // different.
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 40) {
          ++differing;
          // One bad channel is enough, and leaving the loop keeps a pixel from being counted up to
          // three times.
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

// char8_t fixes the bytes as UTF-8 whatever the compiler's character set; the users of these
// constants cast them to char.
const char8_t kStyleSheet[] = u8R"css(
h1 { font-size: 20px; margin: 0 0 4px 0; color: #003366; }
.grad { height: 18px; margin: 4px 0; background: linear-gradient(to right, #ff0000, #0000ff); }
.vgrad { height: 18px; width: 120px; background-image: -webkit-linear-gradient(top, #ffffff, #00a000); }
.dash { border: 2px dashed #008000; padding: 2px; margin: 4px 0; }
.dots { border: 2px dotted #c06000; padding: 2px; margin: 4px 0; }
.round { border: 3px solid #800080; border-radius: 8px; padding: 3px; background: #ffe0ff; }
td.pic { background: url(tile.png); width: 60px; }
)css";

// Its links are relative, so the same text works from the folder and from the server root. The
// script replaces the title, which the test then expects, and missing.png is neither written nor
// served, so the picture with alt text has nothing to load.
const char8_t kFixturePage[] = u8R"html(<html><head><meta charset="utf-8"><title>原题</title>
<link rel="stylesheet" href="page.css">
<script>document.title = "改后的标题";</script>
</head><body style="margin: 6px">
<h1>Heading 标题</h1>
<p style="margin: 2px 0"><b>Bold 粗体</b> normal 正常 한국어 ✓ 😀 [&#x10FFFD;]</p>
<p style="margin: 2px 0"><i>Italic 斜体</i> <b><i>both 两者</i></b>
<span style="font-family: 'No Such Face', 'Courier New', serif">listed mono</span>
<span style="font-family: 'No Such Face'">page face</span></p>
<table border="1"><tr><td>a1</td><td>b1</td><td class="pic" rowspan="2">&nbsp;</td></tr>
<tr><td colspan="2">wide cell</td></tr></table>
<table border="0"><tr><td>no border</td></tr></table>
<div class="dash">dashed</div><div class="dots">dotted</div>
<div class="round">rounded</div>
<div class="grad"></div><div class="vgrad"></div>
<img src="half.gif" width="40" height="20"> <img src="missing.png" alt="no picture">
<form action="/submit" method="post">
<input type="text" name="who" value="abc"> <input type="password" name="pw" value="xy">
<input type="checkbox" name="c1" checked> <input type="radio" name="r" value="1" checked><input type="radio" name="r" value="2">
<select name="s"><option value="a">Alpha</option><option value="b" selected>Beta</option></select>
<textarea name="t" rows="2" cols="12">line one
two</textarea>
<input type="submit" value="Send"> <button type="button">Btn</button>
</form>
</body></html>)html";

// Gives the control a fixed size, so that pictures can be compared and clicks aimed by page
// coordinates. The helpers turn those coordinates into injected input and pump messages
// afterwards, since the input takes effect only when the messages are handled.
class OrdinaryPages : public BrowserTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the host window and the control that are resized here.
    BrowserTest::SetUp();
    SetWindowPos(host_, 0, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE);
    IOleInPlaceObject* inplace = nullptr;
    browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
    RECT r{0, 0, kWidth, kHeight};
    inplace->SetObjectRects(&r, &r);
    // Kept for OnScreen, which needs the control's own window and not the host's.
    inplace->GetWindow(&view_);
    inplace->Release();
  }

  // The fixture's files: in the work tree and on the server.
  void ServeFixture(peers::HttpResponder& server) {
    auto tile = platform::gdi::PixelBuffer::Create(8, 8, 32, true);
    for (int y = 0; y < 8; ++y) {
      // Gives diagonal stripes: in row 0 pixels 0 to 3 are coloured and 4 to 7 clear, and each row
      // shifts by one. The pattern repeats every 8 pixels, so neighbouring tiles join without a
      // seam.
      for (int x = 0; x < 8; ++x) tile->SetPixel(x, y, (x + y) % 8 < 4 ? 0xFFFFC000 : 0x00000000);
    }
    // A failed assertion here leaves only this function; the calling test goes on.
    ASSERT_TRUE(platform::gdi::SavePng(*tile, folder_ + "/tile.png", false));
    const std::string gif = TwoColourGif(40, 20, GifColorType{0, 160, 0});
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the page is loaded.
    std::ofstream(folder_ + "/half.gif", std::ios::binary) << gif;
    std::ofstream(folder_ + "/page.css", std::ios::binary) << reinterpret_cast<const char*>(kStyleSheet);
    server.Answer("/page.html", {200, "text/html", reinterpret_cast<const char*>(kFixturePage), {}});
    server.Answer("/page.css", {200, "text/css", reinterpret_cast<const char*>(kStyleSheet), {}});
    // Sends the bytes of the file just saved, so this must come after SavePng, and both sources
    // show the same tile.
    server.Answer("/tile.png", {200, "image/png", ReadFile(folder_ + "/tile.png"), {}});
    server.Answer("/half.gif", {200, "image/gif", gif, {}});
  }

  std::string Shot(const std::string& name) {
    // Lets pending layout and painting finish before the window is captured.
    PumpFor(40);
    const std::string path = folder_ + "/" + name;
    // An expectation, not an assertion, as the function must still return a path.
    EXPECT_TRUE(platform::display::SaveWindowPng(host_, path));
    return path;
  }

  // Injected input is placed in screen coordinates, while tests think in those of the page.
  POINT OnScreen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(view_, &p);
    return p;
  }

  void Click(int x, int y) {
    const POINT p = OnScreen(x, y);
    platform::user::InjectClick(p.x, p.y);
    PumpFor(20);
  }

  // Sends press and release as a pair, so no key stays down for the next step.
  void Key(UINT vk) {
    platform::user::InjectKey(vk, true);
    platform::user::InjectKey(vk, false);
    PumpFor(20);
  }

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 420;
  HWND view_ = 0;
};

TEST_F(OrdinaryPages, TheFixtureDrawsAsItsReferenceFromAFileAndFromTheServer) {
  peers::HttpResponder server;
  ServeFixture(server);
  std::ofstream(folder_ + "/page.html", std::ios::binary) << reinterpret_cast<const char*>(kFixturePage);
  const std::string reference = ReferencePath("ordinary_page.png");
  const struct {
    const char* name;
    std::string url;
  } sources[] = {{"file", "file://" + folder_ + "/page.html"}, {"server", server.Url("/page.html")}};
  // Both sources are held against one reference picture, so loading from a file and from the
  // server must also draw alike.
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    ASSERT_EQ(Navigate(source.url), S_OK);
    ASSERT_TRUE(WaitComplete());
    PumpFor(100);  // pictures that arrive after the page
    EXPECT_EQ(engine_->Title(), reinterpret_cast<const char*>(u8"改后的标题"));
    const std::string shot = Shot(std::string("fixture_") + source.name + ".png");
    // In this mode nothing is compared. Both passes write the same file, so the picture from the
    // server is the one that remains.
    if (getenv("COM_TEST_WRITE_REFERENCE")) {
      std::ofstream(reference, std::ios::binary) << ReadFile(shot);
      continue;
    }
    auto actual = platform::gdi::LoadPng(shot);
    auto expected = platform::gdi::LoadPng(reference);
    ASSERT_TRUE(actual && expected) << reference;
    // For a picture of 640 by 420, or 268800 pixels, 0.003 allows 806 differing ones. A wrong size
    // gives a share of 1 and fails.
    EXPECT_LT(DifferingShare(*actual, *expected), 0.003) << "compare " << shot << " with " << reference;
  }
  // The script's title reached the host as a title event.
  bool titled = false;
  // The events were not cleared between the two loads, so one matching title event from either is
  // enough.
  for (const EventRecord& e : site_->events) titled |= e.name == "TitleChange" && e.text == reinterpret_cast<const char*>(u8"改后的标题");
  EXPECT_TRUE(titled);
}

// A GBK page whose form is filled by mouse and keyboard and posted.
const char8_t kFormPage[] = u8R"html(<html><head><meta charset="gbk"></head><body style="margin: 0">
<form action="/post" method="post">
<input type="hidden" name="h" value="keep">
<input type="text" name="who" value="x" style="position: absolute; left: 10px; top: 10px; width: 150px">
<input type="checkbox" name="agree" value="yes" style="position: absolute; left: 10px; top: 40px">
<input type="radio" name="r" value="1" checked style="position: absolute; left: 40px; top: 40px">
<input type="radio" name="r" value="2" style="position: absolute; left: 70px; top: 40px">
<select name="s" style="position: absolute; left: 10px; top: 70px; width: 100px">
<option value="a">Alpha</option><option value="b">Beta</option><option>三</option></select>
<textarea name="t" style="position: absolute; left: 10px; top: 200px; width: 150px; height: 40px"></textarea>
<input type="text" name="off" value="no" disabled style="position: absolute; left: 200px; top: 10px">
<input type="submit" name="go" value="Send" style="position: absolute; left: 10px; top: 260px; width: 60px">
<input type="submit" name="other" value="Other" style="position: absolute; left: 100px; top: 260px">
</form></body></html>)html";

TEST_F(OrdinaryPages, AFormFilledByInputIsPostedWithItsFields) {
  peers::HttpResponder server;
  // The page declares GBK, so its UTF-8 source is converted to match; sent as it is, the option's
  // text would be misread.
  server.Answer("/form.html", {200, "text/html", platform::Utf8ToGbk(reinterpret_cast<const char*>(kFormPage)), {}});
  server.Answer("/post", {200, "text/html", "<html><body>thanks</body></html>", {}});
  ASSERT_EQ(Navigate(server.Url("/form.html")), S_OK);
  ASSERT_TRUE(WaitComplete());
  PumpFor(30);

  // The steps depend on their order, since typed text goes wherever the last click left the focus.
  Click(100, 20);  // the text field takes the focus and the keys
  Key(VK_BACK);
  platform::user::InjectText(u8"游戏 ab");
  PumpFor(20);
  // Takes away the b, leaving the two characters, a space and a. The earlier Backspace removed the
  // x from the markup.
  Key(VK_BACK);
  Click(200, 20);  // a disabled field takes nothing
  // If the text went anywhere, zz would turn up in the posted body.
  platform::user::InjectText(u8"zz");
  PumpFor(20);
  Click(16, 46);   // the check box
  Click(76, 46);   // the second radio button unchecks the first
  Click(50, 80);   // the select opens its list ...
  Shot("form_list_open.png");
  // Comes to y = 134: 16 * 2 passes the first two rows and 8 reaches the middle of the third. A
  // change in the list's row height moves this target.
  Click(50, 80 + 12 + 2 + 16 * 2 + 8);  // ... and the third row is chosen
  Click(50, 220);  // the text area: two lines
  platform::user::InjectText(u8"第一");
  // The line break typed here is sent as %0D%0A, between the GBK bytes of the first line and 2nd.
  Key(VK_RETURN);
  platform::user::InjectText(u8"2nd");
  PumpFor(20);
  Shot("form_filled.png");
  Click(30, 270);  // Send
  ASSERT_TRUE(WaitComplete());

  const std::vector<peers::HttpRequest> requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  const peers::HttpRequest& post = requests.back();
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/post");
  EXPECT_EQ(post.headers.at("content-type"), "application/x-www-form-urlencoded");
  // GBK page: its characters are sent as GBK bytes.
  EXPECT_EQ(post.body,
            "h=keep&who=%D3%CE%CF%B7+a&agree=yes&r=2&s=%C8%FD&t=%B5%DA%D2%BB%0D%0A2nd&go=Send");
  bool posted_event = false;
  // The host must see the very bytes the server got, in the event that comes before the load.
  for (const EventRecord& e : site_->events) posted_event |= e.name == "BeforeNavigate2" && e.post == post.body;
  EXPECT_TRUE(posted_event);
}

TEST_F(OrdinaryPages, EnterInAFieldSubmitsByGetAndTabMovesTheFocus) {
  peers::HttpResponder server;
  server.Answer("/get.html", {200, "text/html",
                              "<html><body style=\"margin: 0\"><form action=\"/find?old=1#top\">"
                              "<input name=\"q\" style=\"position: absolute; left: 10px; top: 10px\">"
                              "<input name=\"n\" style=\"position: absolute; left: 10px; top: 40px\">"
                              "<input type=\"submit\" value=\"Go\" style=\"position: absolute; left: 10px; top: 70px\">"
                              "</form></body></html>",
                              {}});
  server.Answer("/find", {200, "text/html", "<html><body>found</body></html>", {}});
  ASSERT_EQ(Navigate(server.Url("/get.html")), S_OK);
  ASSERT_TRUE(WaitComplete());
  Click(30, 20);
  platform::user::InjectText(u8"a b&c");
  // Tab is the only thing that moves the focus to the second field; if it did not, the 7 would be
  // added to q.
  Key(VK_TAB);
  platform::user::InjectText(u8"7");
  // Enter submits without a click on the button. That button has no name, so it adds no field to
  // the query.
  Key(VK_RETURN);
  ASSERT_TRUE(WaitComplete());
  const std::vector<peers::HttpRequest> requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().method, "GET");
  // A page without a declared charset is UTF-8; the action's query is replaced.
  EXPECT_EQ(requests.back().target, "/find?q=a+b%26c&n=7");
}

TEST_F(OrdinaryPages, ScriptsReadAndWriteControlStateAndSubmit) {
  peers::HttpResponder server;
  // The script first logs the state given by the markup, then changes all three controls and logs
  // two of them again. The title carries the log out to the test.
  server.Answer("/s.html", {200, "text/html",
                            "<html><body><form id=\"f\" action=\"/done\" method=\"post\">"
                            "<input id=\"t\" name=\"t\" value=\"one\"><input id=\"c\" type=\"checkbox\" name=\"c\">"
                            "<select id=\"s\" name=\"s\"><option>x</option><option>y</option></select>"
                            "</form><script>"
                            "var log = [document.getElementById('t').value, document.getElementById('c').checked,"
                            " document.getElementById('s').selectedIndex];"
                            "document.getElementById('t').value = 'two';"
                            "document.getElementById('c').checked = true;"
                            "document.getElementById('s').selectedIndex = 1;"
                            "log.push(document.getElementById('t').value, document.getElementById('s').selectedIndex);"
                            "document.title = log.join(',');"
                            "</script></body></html>",
                            {}});
  server.Answer("/done", {200, "text/html", "<html><body>done</body></html>", {}});
  ASSERT_EQ(Navigate(server.Url("/s.html")), S_OK);
  ASSERT_TRUE(WaitComplete());
  // The first three values are the markup's: one, unchecked, first option. The last two are read
  // back after the writes.
  EXPECT_EQ(engine_->Title(), "one,false,0,two,1");
  // Submitting from script uses no button, so only the three controls are sent.
  ASSERT_TRUE(engine_->RunScript("document.getElementById('f').submit();"));
  ASSERT_TRUE(WaitComplete());
  const std::vector<peers::HttpRequest> requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, "/done");
  // Shows that the script's changes are what is submitted: c has no value attribute and is sent as
  // on, and the second option is sent by its text.
  EXPECT_EQ(requests.back().body, "t=two&c=on&s=y");
}

}  // namespace
}  // namespace com_test
