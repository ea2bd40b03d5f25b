/*
 * Lays out and paints an HTML page with litehtml, serving as the container that the library calls
 * back for fonts, text, images, style sheets and clipping. Load parses the page, Layout gives it a
 * width, and Draw paints it at a scroll offset; sizes and positions are meaningful only after
 * Layout. Measuring uses a private memory DC, while painting uses the DC passed to Draw. Addresses
 * go through Resolve before resources_ is asked for anything, so pictures and style sheets share
 * one base address.
 */
#include "page_view.h"

#include "address.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/target.h"
#include "platform/kernel/codepage.h"
#include "text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace platform::com {

namespace {

// The defaults every page starts from.
const char kMasterCss[] = R"css(
html { display: block; }
head, script, style, title, meta, link, base, noscript, template { display: none; }
body { display: block; margin: 8px; }
div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, form, blockquote, center, pre, address, fieldset,
legend, section, article, header, footer, nav, aside, menu, dir, hr, frameset, frame { display: block; }
p, blockquote, ul, ol, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a[href] { color: #0000ff; text-decoration: underline; cursor: pointer; }
ul, ol, menu, dir { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
dd { margin-left: 40px; }
center { text-align: center; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
br { display: block; }
hr { border-top: 1px solid #808080; border-bottom: 1px solid #ffffff; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
col { display: table-column; }
colgroup { display: table-column-group; }
caption { display: table-caption; text-align: center; }
th { text-align: center; }
input, select, textarea, button, iframe { display: inline-block; }
iframe { width: 300px; height: 150px; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
small { font-size: smaller; }
big { font-size: larger; }
)css";

COLORREF ColorOf(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// The first family of a CSS font list, as a face name of the drawing layer.
std::string FaceOf(const char* list) {
  std::string first = list ? list : "";
  const size_t comma = first.find(',');
  if (comma != std::string::npos) first.resize(comma);
  first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
  first.erase(std::remove(first.begin(), first.end(), '\''), first.end());
  const size_t a = first.find_first_not_of(' ');
  // A list that is empty or all spaces has no first character to find, so it becomes an empty name
  // and takes the default face.
  first = a == std::string::npos ? "" : first.substr(a, first.find_last_not_of(' ') - a + 1);
  const std::string lower = LowerAscii(first);
  if (lower == "monospace") return "Courier New";
  if (lower.empty() || lower == "serif" || lower == "sans-serif" || lower == "cursive" || lower == "fantasy")
    return "宋体";  // GBK bytes: the layer's default Chinese face
  return Utf8ToGbk(first);
}

}  // namespace

PageView::PageView(PageResources& resources) : resources_(resources) {
  context_.load_master_stylesheet(kMasterCss);
  // A memory DC lets fonts be measured during parsing and layout, when no paint DC exists.
  measure_dc_.Reset(CreateCompatibleDC(0));
}

// The document hands its fonts back through delete_font as it dies, so it must go while this
// object is still whole.
PageView::~PageView() { document_.reset(); }

void PageView::Load(const std::string& html, const std::string& base_url) {
  // Set before parsing, because createFromUTF8 already calls back into import_css and
  // set_base_url, which both resolve against it.
  base_url_ = base_url;
  document_ = litehtml::document::createFromUTF8(html.c_str(), this, &context_);
}

void PageView::Layout(int width, int height) {
  // Stored before rendering, since get_client_rect and get_media_features answer from these
  // fields.
  view_width_ = width;
  view_height_ = height;
  // A width of zero or less, as from a collapsed window, is laid out as 1 pixel.
  if (document_) document_->render(std::max(width, 1));
}

int PageView::ContentWidth() const { return document_ ? document_->width() : 0; }

int PageView::ContentHeight() const { return document_ ? document_->height() : 0; }

void PageView::Draw(HDC dc, const RECT& view, int scroll_x, int scroll_y) {
  if (!document_) return;
  // set_clip and del_clip receive no DC from litehtml, so they use this one; it is valid only for
  // the duration of Draw.
  draw_dc_ = dc;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, view.left, view.top, view.right, view.bottom);
  litehtml::position clip(scroll_x, scroll_y, view.right - view.left, view.bottom - view.top);
  // litehtml draws page point (px, py) at (x + px, y + py); the clip is in
  // page points.
  document_->draw(static_cast<litehtml::uint_ptr>(dc), view.left - scroll_x, view.top - scroll_y, &clip);
  while (!clips_.empty()) del_clip();
  // Undoes the view clip along with the text colour and background mode that draw_text leaves
  // changed. Clips still open were popped just before, so clips_ starts empty at the next Draw.
  RestoreDC(dc, saved);
  draw_dc_ = 0;
}

// Takes a point in page coordinates. The innermost element there often has no data-nid, so the
// search climbs through its parents until one has it; 0 means none was found.
uint32_t PageView::NodeAt(int x, int y) {
  if (!document_ || !document_->root()) return 0;
  for (litehtml::element::ptr el = document_->root()->get_element_by_point(x, y, x, y); el; el = el->parent()) {
    if (const char* nid = el->get_attr("data-nid")) return static_cast<uint32_t>(std::strtoul(nid, nullptr, 10));
  }
  return 0;
}

// Finds the element by attribute selector, for example [data-nid="17"] for 17, and returns its top
// in page coordinates. A missing page or element gives -1, since 0 is a valid top.
int PageView::TopOf(uint32_t nid) {
  if (!document_ || !document_->root()) return -1;
  litehtml::element::ptr el = document_->root()->select_one("[data-nid=\"" + std::to_string(nid) + "\"]");
  return el ? el->get_placement().y : -1;
}

// A base supplied by the caller may itself be relative, so it is first resolved against the page's
// base and src is then resolved against the result. A null or empty baseurl means the page's own
// base.
std::string PageView::Resolve(const char* src, const char* baseurl) const {
  const std::string base = baseurl && *baseurl ? ResolveAddress(base_url_, baseurl).url : base_url_;
  return ResolveAddress(base, src ? src : "").url;
}

// The returned handle belongs to litehtml, which gives it back through delete_font. Metrics are
// read from the font actually selected, so they stay right when GDI substitutes another face.
litehtml::uint_ptr PageView::create_font(const litehtml::tchar_t* face, int size, int weight,
                                         litehtml::font_style italic, unsigned int decoration,
                                         litehtml::font_metrics* fm) {
  LOGFONTA lf{};
  // A negative height asks GDI for the character height, which is what a CSS font size means; a
  // positive one would include internal leading. The minimum of 1 matters because 0 would select a
  // default size.
  lf.lfHeight = -std::max(size, 1);
  lf.lfWeight = weight;
  lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
  lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
  lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::string name = FaceOf(face);
  // Cuts a long name to fit the fixed field and still ends it with a zero.
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", name.c_str());
  HFONT font = CreateFontIndirectA(&lf);
  if (fm) {
    TEXTMETRICA tm{};
    gdi::ScopedSelect with_font(measure_dc_.get(), font);
    GetTextMetricsA(measure_dc_.get(), &tm);
    fm->height = tm.tmHeight;
    fm->ascent = tm.tmAscent;
    fm->descent = tm.tmDescent;
    // TEXTMETRIC has no x-height, so half the ascent stands in: an ascent of 14 gives 7.
    fm->x_height = tm.tmAscent / 2;
    // Spaces need drawing only when a line runs under or through them; otherwise the decoration
    // would break between words.
    fm->draw_spaces = (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
  }
  return static_cast<litehtml::uint_ptr>(font);
}

void PageView::delete_font(litehtml::uint_ptr font) { DeleteObject(static_cast<HFONT>(font)); }

// Converts to GBK just as draw_text does. The two must stay alike, or the measured width would not
// match the text drawn.
int PageView::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  const std::string gbk = Utf8ToGbk(text ? text : "");
  gdi::ScopedSelect with_font(measure_dc_.get(), static_cast<HFONT>(font));
  SIZE size{0, 0};
  GetTextExtentPoint32A(measure_dc_.get(), gbk.c_str(), static_cast<int>(gbk.size()), &size);
  return size.cx;
}

void PageView::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                         litehtml::web_color color, const litehtml::position& pos) {
  const HDC dc = static_cast<HDC>(hdc);
  const std::string gbk = Utf8ToGbk(text ? text : "");
  // The old font is put back because litehtml may delete this one later, and a font must not be
  // deleted while selected.
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(font));
  SetTextColor(dc, ColorOf(color));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, pos.x, pos.y, gbk.c_str(), static_cast<int>(gbk.size()));
  SelectObject(dc, old);
}

// Assumes 96 pixels per inch, the same as the resolution in get_media_features. 12 pt gives 16
// pixels; 10 pt gives 13, as the division drops the fraction.
int PageView::pt_to_px(int pt) const { return pt * 96 / 72; }

int PageView::get_default_font_size() const { return 16; }

// Given in UTF-8 like the other text litehtml handles; FaceOf converts it to GBK when the font is
// created.
const litehtml::tchar_t* PageView::get_default_font_name() const { return reinterpret_cast<const char*>(u8"宋体"); }

void PageView::FillBox(HDC dc, int x, int y, int w, int h, const litehtml::web_color& color) {
  // Callers pass computed sizes unchecked, so empty or negative boxes and fully transparent
  // colours stop here.
  if (w <= 0 || h <= 0 || color.alpha == 0) return;
  gdi::OwnedObject brush(CreateSolidBrush(ColorOf(color)));
  // FillRect leaves out the right and bottom edges, so x + w and y + h cover exactly w by h
  // pixels.
  RECT r{x, y, x + w, y + h};
  FillRect(dc, &r, brush.get());
}

void PageView::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  const HDC dc = static_cast<HDC>(hdc);
  if (!marker.image.empty()) {
    // A picture that cannot be had is not an error: control falls through to the marker type
    // below.
    if (auto picture = resources_.PictureAt(Resolve(marker.image.c_str(), marker.baseurl))) {
      picture->Draw(dc, marker.pos.x, marker.pos.y, picture->width(), picture->height());
      return;
    }
  }
  const litehtml::position& p = marker.pos;
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_circle:
    case litehtml::list_style_type_disc: {
      gdi::OwnedObject brush(CreateSolidBrush(ColorOf(marker.color)));
      gdi::OwnedObject pen(CreatePen(PS_SOLID, 1, ColorOf(marker.color)));
      // A disc is filled and a circle only outlined. The selections are declared after the brush
      // and pen, so they end before those objects are destroyed.
      gdi::ScopedSelect with_brush(dc, marker.marker_type == litehtml::list_style_type_disc
                                           ? brush.get()
                                           : GetStockObject(NULL_BRUSH));
      gdi::ScopedSelect with_pen(dc, pen.get());
      Ellipse(dc, p.x, p.y, p.x + p.width, p.y + p.height);
      return;
    }
    case litehtml::list_style_type_square:
      FillBox(dc, p.x, p.y, p.width, p.height, marker.color);
      return;
    // Every type without its own case is shown as a decimal number and a full stop, such as "3.".
    default: {
      const std::string text = std::to_string(marker.index) + ".";
      if (marker.font) {
        const int w = text_width(text.c_str(), marker.font);
        // Right-aligns the number with a 2-pixel gap: in a box at x 0 of width 40, text 18 wide
        // starts at 20 and ends at 38.
        litehtml::position at(p.x + p.width - w - 2, p.y - p.height / 2, w, p.height);
        draw_text(hdc, text.c_str(), marker.font, marker.color, at);
      }
      return;
    }
  }
}

// Requests the picture early and drops the result. It resolves the address as get_image_size does,
// so both ask for the same one.
void PageView::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  resources_.PictureAt(Resolve(src, baseurl));
}

void PageView::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  if (auto picture = resources_.PictureAt(Resolve(src, baseurl))) {
    sz.width = picture->width();
    sz.height = picture->height();
  } else {
    // An unavailable picture takes no space of its own in the layout.
    sz.width = sz.height = 0;
  }
}

void PageView::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  const HDC dc = static_cast<HDC>(hdc);
  const litehtml::position& clip = bg.clip_box;
  if (bg.image.empty()) {
    FillBox(dc, clip.x, clip.y, clip.width, clip.height, bg.color);
    return;
  }
  // The colour goes down first, so it shows through transparent parts of the image and around
  // tiles that do not fill the box.
  FillBox(dc, clip.x, clip.y, clip.width, clip.height, bg.color);
  auto picture = resources_.PictureAt(Resolve(bg.image.c_str(), bg.baseurl.c_str()));
  if (!picture) return;
  // A size that is not positive in the paint data means the picture's natural size.
  const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->width();
  const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->height();
  // The tiling loops advance by w and h, so a zero here would keep them from ending.
  if (w <= 0 || h <= 0) return;
  const int saved = SaveDC(dc);
  // Tiles may start before the box or run past it; the clip cuts them at its edges.
  IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
  int x0 = bg.position_x, y0 = bg.position_y;
  // Without repetition the range is exactly one tile, so the loops below draw once.
  int x1 = x0 + w, y1 = y0 + h;
  const bool repeat_x =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeat_y =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
  // Steps back until a tile covers the left edge: with clip.x 5, x0 50 and w 20, x0 goes 30, 10,
  // -10. Tiles then run on to the right edge.
  if (repeat_x) {
    while (x0 > clip.x) x0 -= w;
    x1 = clip.right();
  }
  if (repeat_y) {
    while (y0 > clip.y) y0 -= h;
    y1 = clip.bottom();
  }
  for (int y = y0; y < y1; y += h) {
    for (int x = x0; x < x1; x += w) picture->Draw(dc, x, y, w, h);
  }
  RestoreDC(dc, saved);
}

// Paints each visible side as a solid bar inside pos, whatever its line style, and takes no
// account of rounded corners. Left and right come last at full height, so their colours win at the
// corners.
void PageView::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& pos, bool) {
  const HDC dc = static_cast<HDC>(hdc);
  auto visible = [](const litehtml::border& side) {
    return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
  };
  if (visible(b.top)) FillBox(dc, pos.x, pos.y, pos.width, b.top.width, b.top.color);
  if (visible(b.bottom)) FillBox(dc, pos.x, pos.bottom() - b.bottom.width, pos.width, b.bottom.width, b.bottom.color);
  if (visible(b.left)) FillBox(dc, pos.x, pos.y, b.left.width, pos.height, b.left.color);
  if (visible(b.right)) FillBox(dc, pos.right() - b.right.width, pos.y, b.right.width, pos.height, b.right.color);
}

void PageView::set_caption(const litehtml::tchar_t*) {}

void PageView::set_base_url(const litehtml::tchar_t* base_url) {
  // A base element may hold a relative address, so it is resolved against the current base. An
  // empty one leaves the base as it was.
  if (base_url && *base_url) base_url_ = ResolveAddress(base_url_, base_url).url;
}

void PageView::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void PageView::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}

void PageView::set_cursor(const litehtml::tchar_t*) {}

void PageView::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  switch (tt) {
    case litehtml::text_transform_uppercase:
      // The cast matters: toupper is undefined for negative values, and bytes of UTF-8 Chinese
      // text are negative where char is signed.
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      break;
    case litehtml::text_transform_lowercase:
      text = LowerAscii(text);
      break;
    case litehtml::text_transform_capitalize:
      // Changes the first byte only and leaves the rest of the string as it came.
      if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      break;
    default:
      break;
  }
}

void PageView::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  const std::string resolved = Resolve(url.c_str(), baseurl.c_str());
  text = resources_.StyleSheetAt(resolved);
  // Passed back so that relative addresses inside the imported sheet resolve against the sheet and
  // not the page.
  baseurl = resolved;
}

// Saves the DC state before narrowing the clip, and keeps the level in clips_ for del_clip. An
// axis marked not valid must stay open, so it gets bounds of -100000 to 100000. Corner radii are
// ignored, and outside Draw the call does nothing.
void PageView::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y) {
  if (!draw_dc_) return;
  clips_.push_back(SaveDC(draw_dc_));
  const int left = valid_x ? pos.x : -100000, right = valid_x ? pos.right() : 100000;
  const int top = valid_y ? pos.y : -100000, bottom = valid_y ? pos.bottom() : 100000;
  IntersectClipRect(draw_dc_, left, top, right, bottom);
}

void PageView::del_clip() {
  if (!draw_dc_ || clips_.empty()) return;
  // Levels come off in reverse order, each restore bringing back the clip of the enclosing
  // element.
  RestoreDC(draw_dc_, clips_.back());
  clips_.pop_back();
}

void PageView::get_client_rect(litehtml::position& client) const {
  // The view size from Layout, with its origin at zero and no scroll offset applied.
  client = litehtml::position(0, 0, view_width_, view_height_);
}

std::shared_ptr<litehtml::element> PageView::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                            const std::shared_ptr<litehtml::document>&) {
  // Null tells litehtml to build its own element for the tag.
  return nullptr;
}

void PageView::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = view_width_;
  media.height = view_height_;
  // Width and height above describe the view, while the device sizes describe the whole screen;
  // media queries can test either.
  const SIZE screen = gdi::ScreenSize();
  media.device_width = screen.cx;
  media.device_height = screen.cy;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void PageView::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "zh";
  culture = "CN";
}

}  // namespace platform::com
