// The concrete widgets drawn into a host window: bar, picture and label,
// with images from a fixture skin, checked on the window's pixels.
#include "widget_support.h"

#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Widget/Controls/BarWidget.h"
#include "QrLib/Widget/Controls/ButtonWidget.h"
#include "QrLib/Widget/Controls/LabelWidget.h"
#include "QrLib/Widget/Controls/PictureWidget.h"

#include <cstdlib>
#include <cstring>

#include "platform/user/automation.h"

namespace {

using namespace widget_test;
using QrLib::SkinImageManager;

// These are 0xRRGGBB, the order in which PixelAt's results are compared. A GDI COLORREF has red in
// the low byte instead, so it must be converted before it is compared with them.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// Each test starts with the same skin images and an empty host of 240 x 120 whose corner lies at
// 300,300 on the screen. Widget bounds and PixelAt use host coordinates; injected mouse moves need
// the 300 added.
class WidgetDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::StartDesktop();
    // The image manager is one shared instance, so it is emptied before and after each test to
    // keep images from leaking between them.
    SkinImageManager::Instance().Clear();
    // An 8 x 4 sheet: two columns each of red, green, blue and yellow.
    std::vector<uint8_t> pixels;
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int y = 0; y < 4; ++y) {
      // Dividing x by 2 picks the colour, and 255 is the alpha: four bytes a pixel, fully opaque.
      for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {colours[x / 2][0], colours[x / 2][1], colours[x / 2][2], 255});
    }
    dir.Write("Sheet.png", skin_test::MakePng(8, 4, 8, 6, pixels));
    std::string list = "<?xml version=\"1.0\"?>\n<ImageList Name=\"W\" Imagefile=\"" + dir.System("Sheet.png") + "\">";
    struct Item {
      const char* name;
      int x, width;
    };
    // The first four images are two columns wide and of a single colour, so stretching them leaves
    // that colour: L red, M green, R blue, Bar yellow. "Pic" covers the whole sheet.
    for (const Item& item : {Item{"L", 0, 2}, Item{"M", 2, 2}, Item{"R", 4, 2}, Item{"Bar", 6, 2}, Item{"Pic", 0, 8}}) {
      list += "<Image Name=\"" + std::string(item.name) + "\" XPos=\"" + std::to_string(item.x) +
              "\" YPos=\"0\" Width=\"" + std::to_string(item.width) + "\" Height=\"4\"/>";
    }
    dir.Write("W.xml", list + "</ImageList>");
    SkinImageManager::Instance().LoadXml(dir.System("W.xml"));
    // Images are looked up as list name, dot, image name. A skin that failed to load stops the
    // test here and not later as a puzzling colour mismatch.
    ASSERT_NE(SkinImageManager::Instance().GetImage("W.Pic"), nullptr);

    ASSERT_TRUE(host.Create(RECT{300, 300, 300 + 240, 300 + 120}, WS_POPUP | WS_VISIBLE, 0));
    root = host.GetRoot();
    Pump();
  }
  void TearDown() override { SkinImageManager::Instance().Clear(); }

  // Checks every pixel of a widget's area against a colour function of the
  // widget's own coordinates; blends may round a channel by one or two.
  template <class Expected>
  void ExpectArea(const Widget& w, Expected expected) {
    // The callback gets coordinates from the widget's own corner, while the pixel is read in host
    // coordinates. The first mismatch ends this helper, but the test that called it continues.
    const RECT r = w.GetRect();
    for (int y = 0; y < r.bottom - r.top; ++y) {
      for (int x = 0; x < r.right - r.left; ++x) {
        const uint32_t seen = PixelAt(host.m_hWnd, r.left + x, r.top + y), wanted = expected(x, y);
        ASSERT_TRUE(Near(seen, wanted)) << w.GetName() << " " << x << "," << y << ": " << std::hex << seen << " for "
                                        << wanted;
      }
    }
  }
  static bool Near(uint32_t a, uint32_t b) {
    // The channels are compared one at a time and the top byte is ignored. A difference of 2
    // passes and 3 fails, so 0xFE0000 still counts as red.
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
  }

  skin_test::TempFolder dir{"widgets"};
  CountingHost host;
  QrLib::RootWidget* root = nullptr;
};

// Gives caps, middle and fill four different colours, so a pixel tells which part was drawn there.
void SetBarImages(QrLib::BarWidget& bar) {
  bar.AddProperty("LeftImg", "W.L");
  bar.AddProperty("MidImg", "W.M");
  bar.AddProperty("RightImg", "W.R");
  bar.AddProperty("BarImg", "W.Bar");
}

TEST_F(WidgetDrawing, ABarHalfFullDrawsItsFillTwoPixelsInside) {
  QrLib::BarWidget bar;
  bar.SetName("bar");
  SetBarImages(bar);
  bar.SetBounds(10, 10, 200, 20);
  bar.SetRange(0, 100);
  root->AddChild(&bar);
  bar.SetPos(50);
  Pump();
  // The fill ends at 200 * 50 / 100 - 2 = 98 and keeps two pixels clear at the other edges. Around
  // it the background shows: a red cap in columns 0 and 1, a blue one in 198 and 199, green
  // between.
  ExpectArea(bar, [](int x, int y) {
    if (x >= 2 && x < 98 && y >= 2 && y < 18) return kYellow;
    return x < 2 ? kRed : x >= 198 ? kBlue : kGreen;
  });

  // Out of range: nothing changes, nothing is repainted.
  host.flushes = 0;
  bar.SetPos(101);
  bar.SetPos(-1);
  EXPECT_EQ(bar.GetPos(), 50);
  // The dirty area is checked before Pump, which could otherwise paint and clear it; the flush
  // count then confirms that nothing was drawn.
  EXPECT_TRUE(IsRectEmpty(&root->GetDirtyRect()));
  Pump();
  EXPECT_EQ(host.flushes, 0);

  // Equal bounds: no fill at all.
  bar.SetRange(7, 7);
  bar.SetPos(7);
  Pump();
  ExpectArea(bar, [](int x, int) { return x < 2 ? kRed : x >= 198 ? kBlue : kGreen; });
}

TEST_F(WidgetDrawing, BarFillFollowsTheRange) {
  QrLib::BarWidget bar;
  bar.SetBounds(0, 0, 200, 20);
  struct Case {
    int minimum, maximum, position;
    RECT fill;
  };
  // The right edge is the truncated share of the full width, less 2. For 1 of 0..3 that is 66 - 2
  // = 64; for 2 of 0..100 it is 4 - 2 = 2, which meets the left edge, so the rectangle is empty.
  const Case cases[] = {
      {0, 100, 100, {2, 2, 198, 18}}, {0, 100, 0, {0, 0, 0, 0}},   {0, 100, 2, {0, 0, 0, 0}},   // too narrow
      {-50, 50, 0, {2, 2, 98, 18}},   {10, 10, 10, {0, 0, 0, 0}},  {0, 3, 1, {2, 2, 64, 18}},   // truncated 66.6
  };
  for (const Case& c : cases) {
    // The range has to come first, because SetPos ignores a position outside the current one.
    bar.SetRange(c.minimum, c.maximum);
    bar.SetPos(c.position);
    const RECT r = bar.GetFillRect();
    EXPECT_TRUE(EqualRect(&r, &c.fill)) << c.minimum << ".." << c.maximum << " at " << c.position << ": " << r.left
                                        << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(WidgetDrawing, AThreePartPictureKeepsItsSizeAndDrawsCapsAndMiddle) {
  QrLib::PictureWidget strip;
  strip.SetName("strip");
  strip.AddProperty("PictureL", "W.L");
  strip.AddProperty("PictureM", "W.M");
  strip.AddProperty("PictureR", "W.R");
  strip.SetBounds(10, 40, 100, 20);
  root->AddChild(&strip);
  root->Layout();
  Pump();
  EXPECT_EQ(strip.Width(), 100);
  EXPECT_EQ(strip.Height(), 20);
  // No "Picture" was given, so there is no image size for Layout to adopt and the bounds stay 100
  // x 20.
  EXPECT_EQ(strip.GetImageSize().cx, 0);
  ExpectArea(strip, [](int x, int) { return x < 2 ? kRed : x >= 98 ? kBlue : kGreen; });
}

TEST_F(WidgetDrawing, APictureTakesItsImageSizeAtLayoutAndDrawsOnTopOfTheParts) {
  QrLib::PictureWidget picture;
  picture.SetName("picture");
  picture.AddProperty("Picture", "W.Pic");
  // All three parts are blue. If they were drawn over the picture, its red, green and yellow
  // columns would be lost.
  picture.AddProperty("PictureL", "W.R");
  picture.AddProperty("PictureM", "W.R");
  picture.AddProperty("PictureR", "W.R");
  picture.SetBounds(20, 70, 50, 30);
  root->AddChild(&picture);
  root->Layout();
  Pump();
  // Layout replaces the 50 x 30 of SetBounds with the size of the image, 8 x 4, and keeps the
  // position.
  EXPECT_EQ(picture.Width(), 8);
  EXPECT_EQ(picture.Height(), 4);
  const uint32_t columns[4] = {kRed, kGreen, kBlue, kYellow};
  ExpectArea(picture, [&](int x, int) { return columns[x / 2]; });
  // The area it left is white again.
  EXPECT_EQ(PixelAt(host.m_hWnd, 20 + 30, 70 + 20), kWhite);
}

TEST_F(WidgetDrawing, ALabelDrawsOneLineCentredWithAnEllipsisAndNoPrefix) {
  QrLib::LabelWidget label;
  label.SetName("label");
  label.SetBounds(10, 10, 90, 30);
  // The text has an ampersand, double-byte characters and too much length for 90 pixels, so prefix
  // handling, the character set and the ellipsis all affect the result.
  const std::string text = "A&B 你好 a line much longer than the label";
  label.SetText(text);
  label.SetTextColor(RGB(0, 0, 160));
  root->AddChild(&label);
  Pump();

  // The same text drawn straight with GDI, the label's font and the flags.
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap has the label's size, so label coordinates can be used on it directly.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 90, 30);
  ReleaseDC(0, screen);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, 90, 30};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(memory, &all, white);
  DeleteObject(white);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(0, 0, 160));
  HGDIOBJ old_font = SelectObject(memory, label.GetFont());
  DrawTextA(memory, text.data(), static_cast<int>(text.size()), &all,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The font belongs to the label and must not stay selected in this device context.
  SelectObject(memory, old_font);
  int ink = 0;
  ExpectArea(label, [&](int x, int y) {
    const uint32_t c = GetPixel(memory, x, y);
    // Counts the reference pixels that are not white. Without this, two blank areas would match
    // and the test would pass with no text drawn.
    ink += c != RGB(255, 255, 255);
    return Rgb(c);
  });
  EXPECT_GT(ink, 0);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);

  // The font is the label's own: 12 pixels of "宋体", GB2312.
  LOGFONTA font{};
  ASSERT_EQ(GetObjectA(label.GetFont(), sizeof(font), &font), static_cast<int>(sizeof(font)));
  // A positive height asks GDI for the height of the character cell; a negative one would mean the
  // character height without internal leading.
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
  EXPECT_STREQ(font.lfFaceName, "宋体");

  // A new format is only stored.
  label.SetTextFormat(DT_CENTER);
  // No repaint is requested, so a new format shows up only when something else causes the label to
  // be drawn.
  EXPECT_TRUE(IsRectEmpty(&root->GetDirtyRect()));
}

}  // namespace

namespace {

TEST_F(WidgetDrawing, AButtonDrawsTheImageOfItsStateUnderItsText) {
  using platform::user::InjectMouseButton;
  using platform::user::InjectMouseMove;
  // The state depends on where the pointer is, so it is moved away before the button exists;
  // otherwise the first state might be hover.
  InjectMouseMove(2, 2);  // away from the host
  Pump();
  QrLib::ButtonWidget button;
  button.SetName("button");
  button.AddProperty("NormalImg", "W.L");
  button.AddProperty("HoverImg", "W.M");
  button.AddProperty("PressImg", "W.R");
  button.SetBounds(20, 20, 60, 24);
  button.SetText("按钮");
  button.SetTextColor(RGB(255, 255, 255));
  button.SetTextFormat(34853);
  root->AddChild(&button);
  Pump();
  // A corner stays clear of the centred text.
  auto corner = [&] { return PixelAt(host.m_hWnd, 21, 21); };
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kNormal);
  EXPECT_TRUE(Near(corner(), kRed));
  int ink = 0;
  // The normal image is plain red, so any pixel of another colour inside the button comes from the
  // text.
  for (int x = 20; x < 80; ++x)
    for (int y = 20; y < 44; ++y) ink += !Near(PixelAt(host.m_hWnd, x, y), kRed);
  EXPECT_GT(ink, 0) << "the text is drawn over the image";

  // Host point 50,30, which is within the button's 20..80 by 20..44.
  InjectMouseMove(300 + 50, 300 + 30);
  Pump();
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kHover);
  EXPECT_TRUE(Near(corner(), kGreen));
  InjectMouseButton(platform::user::MouseButton::Left, true);
  Pump();
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kPressed);
  EXPECT_TRUE(Near(corner(), kBlue));
  InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();
  // The pointer is still over the button at release, so the state falls back to hover and not to
  // normal.
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kHover);
  InjectMouseMove(2, 2);
  Pump();
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kNormal);

  // Without its own image a state draws the normal one.
  button.SetEnabled(FALSE);
  button.Invalidate();
  Pump();
  EXPECT_EQ(button.GetState(), QrLib::ButtonWidget::kDisabled);
  EXPECT_TRUE(Near(corner(), kRed));
}

}  // namespace
