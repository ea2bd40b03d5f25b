/*
 * Loads a page of everyday HTML into a browser window and saves a picture of it. The window is
 * sized first, then the test navigates, waits for completion and pumps messages for a while before
 * the picture is taken. The picture is not compared with anything; the test checks only that each
 * of these steps succeeds.
 */
#include "browser_support.h"
#include "loopback_server.h"

#include "platform/gdi/pixels.h"
#include "platform/user/input.h"

namespace com_test {
namespace {

class OrdinaryPages : public BrowserTest {
 protected:
  // Sizes the host window and then tells the in-place object its new rectangle. Position and clip
  // are the same rectangle, so nothing is cut off.
  void Resize(int w, int h) {
    SetWindowPos(host_, 0, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE);
    IOleInPlaceObject* inplace = nullptr;
    browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
    RECT r{0, 0, w, h};
    inplace->SetObjectRects(&r, &r);
    inplace->Release();
  }
};

// The u8 prefix fixes the bytes as UTF-8, matching the page's meta charset; its char8_t type is
// why the test casts it.
const char8_t kFixture[] = u8R"html(<html><head><meta charset="utf-8"><title>fixture</title>
<style>
.grad { height: 20px; background: linear-gradient(to right, #ff0000, #0000ff); }
.dash { border: 2px dashed #008000; padding: 4px; margin: 4px 0; }
.round { border: 3px solid #800080; border-radius: 8px; padding: 4px; background: #ffe0ff; }
</style></head><body>
<p><b>Bold text 粗体</b> normal 正常 한국어 ✓ 😀</p>
<table border="1"><tr><td>a1</td><td>b1</td></tr><tr><td colspan="2">wide</td></tr></table>
<div class="dash">dashed</div>
<div class="round">rounded</div>
<div class="grad"></div>
<img src="missing.png" alt="no picture">
<form action="/submit" method="post">
<input type="text" name="who" value="abc"> <input type="password" name="pw" value="xy">
<input type="checkbox" name="c1" checked> <input type="radio" name="r" value="1" checked><input type="radio" name="r" value="2">
<select name="s"><option value="a">Alpha</option><option value="b" selected>Beta</option></select>
<textarea name="t" rows="2" cols="12">line</textarea>
<input type="submit" value="Send"> <button type="button">Btn</button>
</form>
</body></html>)html";

TEST_F(OrdinaryPages, Scratch) {
  Resize(640, 480);
  const std::string url = Page("fixture.html", reinterpret_cast<const char*>(kFixture));
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  PumpFor(30);
  EXPECT_TRUE(platform::display::SaveWindowPng(host_, "/tmp/pg/scratch.png"));
}

}  // namespace
}  // namespace com_test
