/*
 * Lays out an HTML page with litehtml and draws it with GDI, acting as the library's container.
 * Load parses the page, during which the library calls back for fonts, style sheets, elements and
 * media features; Layout sets widths, and Draw paints and answers clip requests through the DC it
 * keeps for that time. Form controls and gradients travel through the library as image addresses
 * of a special form, which the size and background callbacks recognise before they ask
 * PageResources for a picture. Measuring goes through one memory DC that lives as long as the
 * view, so sizes are known without a window. Control sizes, caret positions and drawing share the
 * same margins and line heights and have to change together.
 */
#include "page_view.h"

#include "address.h"
#include "form.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/target.h"
#include "platform/kernel/codepage.h"
#include "platform/com/text.h"

#include <litehtml/el_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace platform::com {

namespace {

// The defaults every page starts from.
const char kMasterCss[] = R"css(
html { display: block; }
head, script, style, title, meta, link, base, noscript, template, area, datalist, noembed, noframes, param, rp {
  display: none; }
[hidden] { display: none; }
body { display: block; margin: 8px; }
div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, form, blockquote, center, pre, address, fieldset,
legend, section, article, header, footer, nav, aside, main, menu, dir, hr, frameset, frame, figure,
figcaption, details, summary, listing, xmp, plaintext { display: block; }
p, blockquote, figure, listing, plaintext, pre, xmp { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
mark { background-color: #ffff00; color: #000000; }
a[href] { color: #0000ff; text-decoration: underline; cursor: pointer; }
dir, dl, menu, ol, ul { margin-top: 1em; margin-bottom: 1em; }
dir dir, dir dl, dir menu, dir ol, dir ul,
dl dir, dl dl, dl menu, dl ol, dl ul,
menu dir, menu dl, menu menu, menu ol, menu ul,
ol dir, ol dl, ol menu, ol ol, ol ul,
ul dir, ul dl, ul menu, ul ol, ul ul { margin-top: 0; margin-bottom: 0; }
dir, menu, ol, ul { padding-left: 40px; }
dir, menu, ul { list-style-type: disc; }
dir dir, dir menu, dir ul, menu dir, menu menu, menu ul, ol dir, ol menu, ol ul, ul dir, ul menu, ul ul { list-style-type: circle; }
dir dir dir, dir dir menu, dir dir ul, dir menu dir, dir menu menu, dir menu ul, dir ol dir, dir ol menu, dir ol ul, dir ul dir, dir ul menu, dir ul ul, menu dir dir, menu dir menu, menu dir ul, menu menu dir, menu menu menu, menu menu ul, menu ol dir, menu ol menu, menu ol ul, menu ul dir, menu ul menu, menu ul ul, ol dir dir, ol dir menu, ol dir ul, ol menu dir, ol menu menu, ol menu ul, ol ol dir, ol ol menu, ol ol ul, ol ul dir, ol ul menu, ol ul ul, ul dir dir, ul dir menu, ul dir ul, ul menu dir, ul menu menu, ul menu ul, ul ol dir, ul ol menu, ul ol ul, ul ul dir, ul ul menu, ul ul ul { list-style-type: square; }
ol { list-style-type: decimal; }
li { display: list-item; }
dd { margin-left: 40px; }
li > :first-child { margin-top: 0; }
li:last-child > :last-child { margin-bottom: 0; }
center { text-align: center; }
pre, tt, code, kbd, samp, listing, xmp, plaintext { font-family: monospace; }
pre, listing, xmp, plaintext { white-space: pre; }
nobr { white-space: nowrap; }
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
thead, tbody, tfoot, tr, td, th { vertical-align: middle; }
fieldset { margin-left: 2px; margin-right: 2px; border: 2px groove #c0c0c0; padding: 0.35em 0.75em 0.625em; }
legend { padding-left: 2px; padding-right: 2px; }
input, select, textarea, button, iframe { display: inline-block; }
input, select, textarea, button { font-size: 13px; font-family: sans-serif; }
input, select, textarea { border: 2px inset #a0a0a0; background-color: #ffffff; padding: 1px; }
input[type="submit"], input[type="reset"], input[type="button"], button {
  border: 2px outset #d0d0d0; background-color: #e0e0e0; padding: 1px 6px; }
input[type="checkbox"], input[type="radio"] { border: none; background-color: transparent; padding: 0;
  margin: 3px 3px 3px 4px; }
input[type="hidden"], option, optgroup { display: none; }
table[border] { border: 1px outset #808080; }
table[border] td, table[border] th { border: 1px inset #808080; }
table[border="0"], table[border="0"] td, table[border="0"] th { border-style: none; }
iframe { width: 300px; height: 150px; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
small { font-size: smaller; }
big { font-size: larger; }
)css";

// COLORREF has no alpha, so a colour's alpha is dropped here; FillBox tests for full transparency
// before it calls this.
COLORREF ColorOf(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// Marks an image address that carries gradient arguments. FilterCss writes it, and load_image,
// get_image_size and draw_background test for it before they resolve an address, since such text
// must not reach ResolveAddress or the picture store.
constexpr char kGradientScheme[] = "gradient:";
// Style sheets a page takes in, and how deep imports may nest.
constexpr size_t kMaxImports = 64;
// Counted by import_css while it walks from the importing sheet up to the page: a sheet eight
// levels below the page is still taken, one at the ninth level comes back empty.
constexpr int kMaxImportDepth = 8;
// Equal to the 13px the master sheet gives to controls. ControlFont, the sizes in ControlSize and
// the line steps in LinesOf's users all derive from it, so a change here moves measuring and
// drawing alike, but not the style sheet.
constexpr int kControlFontSize = 13;
constexpr int kBrokenMark = 16;
constexpr COLORREF kFocus = RGB(0x31, 0x6A, 0xC5);  // focus marks and selected text  // the side of the broken-picture mark
// Added to a select's width by ControlSize and taken off its right end by DrawControl.
constexpr int kArrowWidth = 16;
constexpr int kListRow = 16;

// A saved DC state restored at scope end.
class SavedState {
 public:
  // SaveDC's level is kept rather than "the last one", so the restore also drops states saved
  // later and not yet restored.
  explicit SavedState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedState() { RestoreDC(dc_, saved_); }
  // A copy would restore the same saved level twice, so copying is ruled out; draw_background
  // holds one in an optional to make it conditional.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  gdi::OwnedObject brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush.get());
}

// FrameRect draws a border one pixel wide inside the rectangle, so the frame never grows beyond r.
void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
  gdi::OwnedObject brush(CreateSolidBrush(color));
  FrameRect(dc, &r, brush.get());
}

// A pen or brush made for a scope and selected into a DC for it.
class ScopedTool {
 public:
  // The order of the members matters: selection_ is declared last and so ends first, putting the
  // old object back before object_ is deleted. GDI does not delete a pen or brush that is still
  // selected into a DC.
  ScopedTool(HDC dc, HGDIOBJ made) : object_(made), selection_(dc, object_.get()) {}

 private:
  gdi::OwnedObject object_;
  gdi::ScopedSelect selection_;
};

// LineTo leaves out the end point: a line from x 3 to x 10 colours pixels 3 to 9. Callers pass an
// end one past the last pixel where that matters, as the select's arrow does.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Measures with whatever font is selected in dc, so callers select ControlFont first.
int TextWidthW(HDC dc, const std::u16string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The arguments of linear-gradient(...) on one token: everything outside
// letters, digits and '.', '-' percent-encoded.
std::string EncodeGradient(std::string_view args) {
  // The result must survive as one unquoted token inside url(...). Commas, spaces, parentheses and
  // '#' would end or split it, so "#fff 10%" becomes "%23fff%2010%25". DrawGradient undoes this
  // with PercentDecode.
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = kGradientScheme;
  for (unsigned char c : args) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Top-level comma-separated parts, trimmed.
std::vector<std::string> SplitArguments(std::string_view text) {
  // Commas inside parentheses do not split: "rgba(0,0,0,.5) 10%, red" gives two parts. There is
  // one part more than there are top-level commas, so empty text gives one empty part and the
  // result is never empty.
  std::vector<std::string> out;
  int depth = 0;
  std::string part;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  out.push_back(part);
  for (std::string& p : out) {
    const size_t a = p.find_first_not_of(" \t\r\n");
    // Trimming matters to DrawGradient, which takes the last space of a part as the gap before a
    // position. A part of nothing but blanks becomes empty.
    p = a == std::string::npos ? "" : p.substr(a, p.find_last_not_of(" \t\r\n") - a + 1);
  }
  return out;
}

// A gradient direction in degrees (0 up, clockwise), or false for a colour.
bool ParseDirection(std::string text, bool legacy, double* degrees) {
  // Tries a side name first, then a number with an angle unit. On false the caller keeps its
  // default direction and reads the same argument as the first colour stop, so the output is
  // written only on success.
  text = LowerAscii(text);
  static const std::pair<const char*, double> kSides[] = {
      {"top", 0},           {"right", 90},         {"bottom", 180},     {"left", 270},
      {"top right", 45},    {"right top", 45},     {"bottom right", 135}, {"right bottom", 135},
      {"bottom left", 225}, {"left bottom", 225},  {"top left", 315},    {"left top", 315},
  };
  std::string side = text;
  const bool to = side.rfind("to ", 0) == 0;
  if (to) side = side.substr(3);
  for (const auto& [name, angle] : kSides) {
    // Plain "top" counts only in the prefixed syntax; the standard one needs "to top". Without
    // this test a bare side name in a standard gradient would pass for a direction.
    if (side == name && (to || legacy)) {
      // The prefixed forms name the side the gradient starts from.
      *degrees = to ? angle : std::fmod(angle + 180, 360);
      return true;
    }
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // No digits were read, so the argument is a colour such as "red" or "#fff".
  if (end == text.c_str()) return false;
  const std::string unit(end);
  // The unit must be all that follows the number: "0.5turn" gives 180 and "100grad" gives 90,
  // while a number with no unit or an unknown one is not taken as a direction.
  if (unit == "deg") *degrees = value;
  else if (unit == "rad") *degrees = value * 180 / 3.14159265358979;
  else if (unit == "turn") *degrees = value * 360;
  else if (unit == "grad") *degrees = value * 0.9;
  else return false;
  // A prefixed 0deg points right and becomes 90; a prefixed -90deg points down and becomes 180.
  if (legacy) *degrees = 90 - *degrees;  // prefixed angles count from the right, anticlockwise
  return true;
}

// The face of a CSS font list: the first family the drawing layer has, in
// the list's order. Generic families, and a list naming none it has, give
// the page face: proportional Latin letters and the Chinese characters.
const std::string kPageFace = "微软雅黑";  // GBK bytes
constexpr char kLatinFace[] = "Arial";

// Returns a name ready for LOGFONTA's face field, converted from UTF-8 to GBK. A null or empty
// list falls through to the page face. Names are tried from left to right, and a generic family
// ends the search even when more names follow.
std::string FaceOf(const char* list) {
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string family(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Quotes go before trimming, so that blanks inside them are trimmed as well.
    family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
    family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
    const size_t a = family.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) continue;
    family = family.substr(a, family.find_last_not_of(" \t\r\n") - a + 1);
    const std::string lower = LowerAscii(family);
    if (lower == "monospace") return "Courier New";
    if (lower == "serif" || lower == "sans-serif" || lower == "cursive" || lower == "fantasy" ||
        lower == "system-ui")
      return kPageFace;
    std::string face = Utf8ToGbk(family);
    // LF_FACESIZE includes the closing zero, so a name has to be shorter than it; a longer one
    // would be cut by the callers' snprintf and name another face.
    if (face.size() < LF_FACESIZE && gdi::HasFace(face)) return face;
  }
  return kPageFace;
}

}  // namespace

// Rewrites each linear-gradient(...) as url(gradient:...), so the layout library carries it as a
// background image and hands it back to draw_background. Text outside the matches is copied
// unchanged. The first parameter is not used.
std::string PageView::FilterCss(void*, std::string_view css) {
  static const std::string_view kFunction = "linear-gradient(";
  std::string out;
  size_t pos = 0;
  while (pos < css.size()) {
    // The search runs on a lowered copy of the rest. Lowering keeps the length, so the offset
    // found there also holds in css.
    const size_t found = LowerAscii(css.substr(pos)).find(kFunction);
    if (found == std::string::npos) break;
    size_t start = pos + found;
    // A vendor prefix belongs to the function; any other word before it
    // (repeating-) makes another function, left alone.
    bool legacy = false;
    size_t name_start = start;
    for (std::string_view prefix : {"-webkit-", "-moz-", "-o-", "-ms-"}) {
      // With "-webkit-linear-gradient(" the name start moves back by eight characters, so the
      // prefix is replaced along with the function and does not stay behind in front of url(.
      if (start >= prefix.size() && LowerAscii(css.substr(start - prefix.size(), prefix.size())) == prefix) {
        name_start = start - prefix.size();
        legacy = true;
      }
    }
    // In "repeating-linear-gradient(" the character before the match is '-', which marks the match
    // as the tail of a longer name.
    const bool word_before = name_start > 0 && (std::isalnum(static_cast<unsigned char>(css[name_start - 1])) ||
                                                 css[name_start - 1] == '-' || css[name_start - 1] == '_');
    size_t end = start + kFunction.size();
    int depth = 1;
    // Nested parentheses such as rgb(...) are counted, so the end is the function's own closing
    // one. Afterwards end is one past it, or at the end of the text with depth still above zero
    // when it never closes.
    while (end < css.size() && depth > 0) {
      if (css[end] == '(') ++depth;
      if (css[end] == ')') --depth;
      ++end;
    }
    out.append(css.substr(pos, name_start - pos));
    if (word_before || depth != 0) {
      // The text goes out as it came. For an unclosed function this is the whole rest of the
      // sheet, and the loop then ends.
      out.append(css.substr(name_start, end - name_start));
    } else {
      std::string args(css.substr(start + kFunction.size(), end - 1 - start - kFunction.size()));
      // The flag travels as a first argument of its own, which DrawGradient takes off again. It
      // decides how ParseDirection reads sides and angles.
      if (legacy) args = "legacy," + args;
      out += "url(" + EncodeGradient(args) + ")";
    }
    pos = end;
  }
  out.append(css.substr(pos));
  return out;
}

PageView::PageView(PageResources& resources) : resources_(resources) {
  // The context with the master sheet and the measuring DC must exist before Load, since parsing
  // already asks for fonts and their metrics.
  context_.load_master_stylesheet(kMasterCss);
  measure_dc_.Reset(CreateCompatibleDC(0));
}

// The document goes first, while the other members still live: as it is destroyed it gives its
// fonts back through delete_font, which uses latin_faces_.
PageView::~PageView() { document_.reset(); }

void PageView::Load(const std::string& html, const std::string& base_url, int width, int height) {
  // The address and the view size are set before parsing, because the library calls back during
  // it: create_element and import_css resolve addresses against base_url_, and media queries read
  // the size from get_media_features. A base element may then change base_url_ through
  // set_base_url.
  base_url_ = base_url;
  view_width_ = width;
  view_height_ = height;
  // The import records belong to one page; left over, they would use up the new page's limit and
  // could look like an import loop.
  imported_.clear();
  document_ = litehtml::document::createFromUTF8(html.c_str(), this, &context_);
}

void PageView::Layout(int width, int height) {
  const bool resized = width != view_width_ || height != view_height_;
  view_width_ = width;
  view_height_ = height;
  if (!document_) return;
  // Media queries depend on the view size, so they are evaluated again before the layout, and only
  // when the size has changed.
  if (resized) document_->media_changed();
  // The library gets a width of at least 1, also for a view that has shrunk to nothing.
  document_->render(std::max(width, 1));
}

int PageView::ContentWidth() const { return document_ ? document_->width() : 0; }

int PageView::ContentHeight() const { return document_ ? document_->height() : 0; }

bool PageView::HidesScrollBars() const {
  if (!document_) return false;
  auto named = [](const litehtml::element::ptr& e, const char* tag) {
    return e && e->get_tagName() && LowerAscii(e->get_tagName()) == tag;
  };
  litehtml::element::ptr html = document_->root();
  // The html element may lie below the document's root, so the search goes down through first
  // children, at most two levels.
  for (int depth = 0; html && !named(html, "html") && depth < 2; ++depth)
    html = html->get_children_count() > 0 ? html->get_child(0) : nullptr;
  if (!named(html, "html")) return false;
  if (html->get_overflow() == litehtml::overflow_hidden) return true;
  for (size_t i = 0; i < html->get_children_count(); ++i) {
    const litehtml::element::ptr body = html->get_child(static_cast<int>(i));
    if (!named(body, "body")) continue;
    const char* scroll = body->get_attr("scroll");
    // The first body found decides: either overflow: hidden in its style or the attribute
    // scroll="no" hides the bars. Without a body the answer is false.
    return body->get_overflow() == litehtml::overflow_hidden || (scroll && LowerAscii(scroll) == "no");
  }
  return false;
}

void PageView::Draw(HDC dc, const RECT& view, int scroll_x, int scroll_y) {
  if (!document_) return;
  // set_clip and del_clip get no DC from the library and use this one. It is cleared at the end,
  // so that calls outside a draw do nothing.
  draw_dc_ = dc;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, view.left, view.top, view.right, view.bottom);
  // litehtml draws page point (px, py) at (x + px, y + py) and tests boxes
  // against the clip where they are drawn, so the clip is the view itself.
  litehtml::position clip(view.left, view.top, view.right - view.left, view.bottom - view.top);
  // With view.left 10 and scroll_x 100 the origin is -90, so page point 150 lands at 60 in the DC.
  document_->draw(static_cast<litehtml::uint_ptr>(dc), view.left - scroll_x, view.top - scroll_y, &clip);
  while (!clips_.empty()) del_clip();
  // Clips left open by the library have been taken off by now, newest first; this restores the
  // state from before the view's own clip.
  RestoreDC(dc, saved);
  draw_dc_ = 0;
}

uint32_t PageView::NodeAt(int x, int y) {
  if (!document_ || !document_->root()) return 0;
  // The hit element is often a piece of text or a box without an id, so the search climbs to the
  // nearest ancestor that has data-nid. 0 means that none was found.
  for (litehtml::element::ptr el = document_->root()->get_element_by_point(x, y, x, y); el; el = el->parent()) {
    if (const char* nid = el->get_attr("data-nid")) return static_cast<uint32_t>(std::strtoul(nid, nullptr, 10));
  }
  return 0;
}

int PageView::TopOf(uint32_t nid) {
  if (!document_ || !document_->root()) return -1;
  litehtml::element::ptr el = document_->root()->select_one("[data-nid=\"" + std::to_string(nid) + "\"]");
  // -1 stands for "no such element"; a caller must test it before it scrolls there.
  return el ? el->get_placement().y : -1;
}

RECT PageView::ContentBoxOf(uint32_t nid) {
  if (!document_ || !document_->root()) return RECT{0, 0, 0, 0};
  // Both lookups go by the data-nid attribute, which ties laid-out elements to nodes of the page.
  // An id that is not laid out gives an empty rectangle here.
  litehtml::element::ptr el = document_->root()->select_one("[data-nid=\"" + std::to_string(nid) + "\"]");
  if (!el) return RECT{0, 0, 0, 0};
  const litehtml::position p = el->get_placement();
  return RECT{p.x, p.y, p.right(), p.bottom()};
}

RECT PageView::SelectListRect(const RECT& below, size_t options) const {
  // The list is laid out in page coordinates, two pixels below the box and two wider on either
  // side. For a box {100, 50, 180, 67} and three options: the width is 84 and the list {98, 69,
  // 182, 119}, which is three rows of 16 and one pixel of frame above and below.
  const int width = std::max<int>(below.right - below.left + 4, 40);
  return RECT{below.left - 2, below.bottom + 2, below.left - 2 + width,
              below.bottom + 2 + static_cast<int>(options) * kListRow + 2};
}

int PageView::SelectListRowAt(const RECT& below, size_t options, int x, int y) const {
  const RECT list = SelectListRect(below, options);
  // The one-pixel frame belongs to no row. With the list top at 69, y 70 to 85 is row 0 and y 86
  // is row 1. The geometry comes from SelectListRect, so a click finds the row that DrawSelectList
  // drew.
  if (x < list.left || x >= list.right || y < list.top + 1 || y >= list.bottom - 1) return -1;
  const int row = (y - list.top - 1) / kListRow;
  return row < static_cast<int>(options) ? row : -1;
}

void PageView::DrawSelectList(HDC dc, const RECT& view, int scroll_x, int scroll_y, const RECT& below,
                              const std::vector<std::string>& options, int highlighted) {
  RECT list = SelectListRect(below, options.size());
  // From page to DC coordinates, by the same shift as in Draw. SelectListRowAt stays in page
  // coordinates, so its callers add the scroll position first.
  const int dx = view.left - scroll_x, dy = view.top - scroll_y;
  list = RECT{list.left + dx, list.top + dy, list.right + dx, list.bottom + dy};
  SavedState state(dc);
  // A list longer than the space below its select is cut at the view's edge.
  IntersectClipRect(dc, view.left, view.top, view.right, view.bottom);
  FillSolid(dc, list, RGB(255, 255, 255));
  FrameSolid(dc, list, RGB(0, 0, 0));
  gdi::ScopedSelect font(dc, ControlFont());
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < options.size(); ++i) {
    RECT row{list.left + 1, list.top + 1 + static_cast<int>(i) * kListRow, list.right - 1,
             list.top + 1 + static_cast<int>(i + 1) * kListRow};
    // A highlighted index of -1 matches no row, so nothing is lit.
    const bool lit = static_cast<int>(i) == highlighted;
    if (lit) FillSolid(dc, row, RGB(0x31, 0x6A, 0xC5));
    SetTextColor(dc, lit ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const std::u16string text = Utf8ToUtf16(options[i]);
    TextOutW(dc, row.left + 2, row.top + (kListRow - kControlFontSize) / 2, text.c_str(), static_cast<int>(text.size()));
  }
}

HFONT PageView::ControlFont() {
  // Made on first use and kept for the view's life. Callers only borrow the handle and must not
  // delete it.
  if (!control_font_) {
    LOGFONTA lf{};
    // A negative height asks for a character height of 13 pixels, not a cell height that would
    // include the leading.
    lf.lfHeight = -kControlFontSize;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", kPageFace.c_str());
    control_font_.Reset(CreateFontIndirectA(&lf));
  }
  return control_font_.get();
}

// Gives the content size without the style sheet's border and padding. The additions mirror
// DrawControl and DrawField, where text starts two pixels inside the box: 4 is that margin on both
// sides.
SIZE PageView::ControlSize(const ControlLook& look) {
  gdi::ScopedSelect font(measure_dc_.get(), ControlFont());
  const int char_width = TextWidthW(measure_dc_.get(), u"0");
  switch (look.kind) {
    case ControlKind::Checkbox:
    case ControlKind::Radio:
      return SIZE{13, 13};
    case ControlKind::Select: {
      int widest = 0;
      // The width follows the widest option, not the chosen one, so the control does not change
      // size when the choice does. It is never less than four digits wide.
      for (const std::string& option : look.options) widest = std::max(widest, TextWidthW(measure_dc_.get(), Utf8ToUtf16(option)));
      return SIZE{std::max(widest, char_width * 4) + 6 + kArrowWidth, kControlFontSize + 4};
    }
    case ControlKind::TextArea: {
      const int columns = look.columns > 0 ? look.columns : 20;
      const int rows = look.rows > 0 ? look.rows : 2;
      // Two rows, the default, take 2 * 15 + 4 = 34 pixels. The row step of font size plus 2 is
      // also used by CaretAt and DrawField.
      return SIZE{columns * char_width + 4, rows * (kControlFontSize + 2) + 4};
    }
    case ControlKind::Submit:
    case ControlKind::Reset:
    case ControlKind::Button:
      return SIZE{TextWidthW(measure_dc_.get(), Utf8ToUtf16(look.text)) + 4, kControlFontSize + 4};
    default: {
      const int columns = look.columns > 0 ? look.columns : 20;
      return SIZE{columns * char_width + 4, kControlFontSize + 4};
    }
  }
}

// The distance from the text's baseline down to the bottom of the control's box, which
// ControlElement gives to the library for alignment. 0 means that there is no such baseline: an
// address that is not a control's, an unknown control, a check mark or a text area.
int PageView::ControlTextDepth(const char* src, int height) {
  const uint32_t nid = ControlOfSource(src ? src : "");
  ControlLook look;
  if (!nid || !resources_.LookOfControl(nid, &look)) return 0;
  if (look.kind == ControlKind::Checkbox || look.kind == ControlKind::Radio || look.kind == ControlKind::TextArea)
    return 0;
  gdi::ScopedSelect font(measure_dc_.get(), ControlFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(measure_dc_.get(), &metrics);
  // The text is drawn centred: its top at (height - font size) / 2.
  const int baseline = (height - kControlFontSize) / 2 + metrics.tmAscent;
  // For height 17 and ascent 12 the text top is (17 - 13) / 2 = 2 and the baseline 14, which
  // leaves a depth of 3. When the text is taller than the box, 0 is returned rather than a
  // negative depth.
  return std::max(0, height - baseline);
}

void PageView::DrawControl(HDC dc, const ControlLook& look, const litehtml::position& box) {
  SavedState state(dc);
  // Everything below relies on this clip: captions and field text are drawn at full length and are
  // cut at the box.
  IntersectClipRect(dc, box.x, box.y, box.right(), box.bottom());
  gdi::ScopedSelect font(dc, ControlFont());
  SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = look.disabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0);
  SetTextColor(dc, ink);
  const RECT r{box.x, box.y, box.right(), box.bottom()};
  const int text_top = box.y + (box.height - kControlFontSize) / 2;
  switch (look.kind) {
    case ControlKind::Checkbox: {
      FillSolid(dc, r, RGB(255, 255, 255));
      FrameSolid(dc, r, look.focused ? kFocus : RGB(0x70, 0x70, 0x70));
      if (look.checked) {
        ScopedTool pen(dc, CreatePen(PS_SOLID, 2, ink));
        // The tick's offsets are fixed and suit the 13 by 13 box from ControlSize.
        Line(dc, box.x + 3, box.y + 6, box.x + 5, box.y + 9);
        Line(dc, box.x + 5, box.y + 9, box.x + 10, box.y + 3);
      }
      return;
    }
    case ControlKind::Radio: {
      ScopedTool pen(dc, CreatePen(PS_SOLID, 1, look.focused ? kFocus : RGB(0x70, 0x70, 0x70)));
      ScopedTool brush(dc, CreateSolidBrush(RGB(255, 255, 255)));
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      if (look.checked) {
        ScopedTool dot(dc, CreateSolidBrush(ink));
        // The dot is filled without an outline; the ring's pen is still selected and would
        // otherwise draw around it.
        gdi::ScopedSelect dot_pen(dc, GetStockObject(NULL_PEN));
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
      }
      return;
    }
    case ControlKind::Select: {
      const std::u16string text = Utf8ToUtf16(look.text);
      TextOutW(dc, box.x + 2, text_top, text.c_str(), static_cast<int>(text.size()));
      RECT arrow{r.right - kArrowWidth, r.top, r.right, r.bottom};
      // Drawn after the text, so the button covers the end of a caption too long for the field.
      FillSolid(dc, arrow, RGB(0xE0, 0xE0, 0xE0));
      FrameSolid(dc, arrow, RGB(0xA0, 0xA0, 0xA0));
      const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2 - 1;
      ScopedTool pen(dc, CreatePen(PS_SOLID, 1, ink));
      // Each row is shorter by one pixel at both ends: with the end point left out, the four lines
      // are 7, 5, 3 and 1 pixels long and form a triangle pointing down.
      for (int i = 0; i < 4; ++i) Line(dc, cx - 3 + i, cy + i, cx + 4 - i, cy + i);
      if (look.focused) FrameSolid(dc, RECT{r.left, r.top, arrow.left, r.bottom}, kFocus);
      return;
    }
    case ControlKind::Submit:
    case ControlKind::Reset:
    case ControlKind::Button: {
      const std::u16string text = Utf8ToUtf16(look.text);
      const int x = box.x + (box.width - TextWidthW(dc, text)) / 2;
      TextOutW(dc, x, text_top, text.c_str(), static_cast<int>(text.size()));
      // The focus mark: a dotted frame inside the face.
      if (look.focused) {
        // Every second pixel along the edges is set, which gives the dots without a pen.
        for (int px = box.x; px < box.right(); px += 2) {
          SetPixel(dc, px, box.y, kFocus);
          SetPixel(dc, px, box.bottom() - 1, kFocus);
        }
        for (int py = box.y; py < box.bottom(); py += 2) {
          SetPixel(dc, box.x, py, kFocus);
          SetPixel(dc, box.right() - 1, py, kFocus);
        }
      }
      return;
    }
    case ControlKind::TextArea:
    default:
      DrawField(dc, look, box);
      return;
  }
}

// Splits a field's text into drawn lines, with each line's offset in the UTF-16 text so that
// carets and selections can be placed. There is always at least one line, which CaretAt needs. The
// font of the field must already be selected in dc, as the shift is measured with it.
PageView::FieldLines PageView::LinesOf(HDC dc, const ControlLook& look, int box_width) {
  FieldLines field;
  std::u16string text = Utf8ToUtf16(look.text);
  // One star for each UTF-16 unit keeps offsets in the drawn text equal to offsets in the real
  // one.
  if (look.kind == ControlKind::Password) text.assign(text.size(), u'*');
  if (look.kind != ControlKind::TextArea) {
    field.lines.push_back(text);
    field.starts.push_back(0);
    // The caret stays in view: the text moves left when it would pass the end.
    if (look.focused) {
      const int caret_x = TextWidthW(dc, text.substr(0, std::min(look.caret, text.size())));
      // For a box 150 wide with the caret at 190, the text moves left by 190 - 146 = 44. The caret
      // offset is limited to the length above, so a caret left over from a longer value does no
      // harm.
      field.shift = std::max(0, caret_x - (box_width - 4));
    }
    return field;
  }
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    std::u16string line = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    // The '\r' is dropped from the line but still counted in the offsets: "ab\r\ncd" gives the
    // lines "ab" and "cd" with starts 0 and 4. Text that ends in a newline gets an empty last
    // line, where the caret can stand.
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    field.lines.push_back(line);
    field.starts.push_back(start);
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return field;
}

size_t PageView::CaretAt(const ControlLook& look, const RECT& box, int x, int y) {
  gdi::ScopedSelect font(measure_dc_.get(), ControlFont());
  // The same line split as in DrawField, so a click falls on the text as drawn, shift included.
  // This holds only if the caller passes the look and box width that were drawn.
  const FieldLines field = LinesOf(measure_dc_.get(), look, box.right - box.left);
  size_t row = 0;
  if (look.kind == ControlKind::TextArea && y > box.top + 2)
    row = std::min(field.lines.size() - 1, static_cast<size_t>((y - box.top - 2) / (kControlFontSize + 2)));
  const std::u16string& line = field.lines[row];
  const int left = box.left + 2 - field.shift;
  // The offset whose caret position is nearest x.
  size_t best = 0;
  // Offset 0 is the starting candidate, so an empty line gives its own start. A click left of the
  // text also ends up there, and one far to the right at the line's end.
  int best_distance = std::abs(x - left);
  for (size_t i = 1; i <= line.size(); ++i) {
    // Whole prefixes are measured, not single characters added up, to match how DrawField places
    // the caret. On a tie the smaller offset stays.
    const int distance = std::abs(x - (left + TextWidthW(measure_dc_.get(), line.substr(0, i))));
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  // From an offset in the line to one in the whole text.
  return field.starts[row] + best;
}

// Relies on DrawControl for the clip, the font and the transparent text background. Each line is
// painted in three layers: selection colour, text, then the selected part again in white; the
// caret and the focus frame come on top.
void PageView::DrawField(HDC dc, const ControlLook& look, const litehtml::position& box) {
  const COLORREF ink = look.disabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0);
  const FieldLines field = LinesOf(dc, look, box.width);
  const bool one_line = look.kind != ControlKind::TextArea;
  const int line_height = kControlFontSize + 2;
  const int first_top = one_line ? box.y + (box.height - kControlFontSize) / 2 : box.y + 2;
  // A selection may be made backwards, so its ends are put in order first.
  const size_t from = std::min(look.selection_start, look.selection_end);
  const size_t to = std::max(look.selection_start, look.selection_end);
  for (size_t row = 0; row < field.lines.size(); ++row) {
    const std::u16string& line = field.lines[row];
    const int x = box.x + 2 - (row == 0 ? field.shift : 0);
    const int top = first_top + static_cast<int>(row) * line_height;
    // The caret and the selection are offsets in the whole text; start and end bring them to this
    // line. A line's end and the next line's start differ by at least the newline, so the caret
    // shows on one line only.
    const size_t start = field.starts[row], end = start + line.size();
    // The selected part of the line, on the selection colour.
    const size_t a = std::clamp(from, start, end) - start, b = std::clamp(to, start, end) - start;
    // Clamping leaves a equal to b on lines the selection does not touch. For a line from 3 to 5
    // and a selection from 1 to 4, a is 0 and b is 1: its first character is lit.
    if (look.focused && b > a) {
      const int left = x + TextWidthW(dc, line.substr(0, a)), right = x + TextWidthW(dc, line.substr(0, b));
      FillSolid(dc, RECT{left, top - 1, right, top + kControlFontSize + 1}, kFocus);
    }
    SetTextColor(dc, ink);
    TextOutW(dc, x, top, line.c_str(), static_cast<int>(line.size()));
    if (look.focused && b > a) {
      const std::u16string selected = line.substr(a, b - a);
      SetTextColor(dc, RGB(255, 255, 255));
      TextOutW(dc, x + TextWidthW(dc, line.substr(0, a)), top, selected.c_str(), static_cast<int>(selected.size()));
    }
    if (look.focused && look.caret >= start && look.caret <= end) {
      const int caret_x = x + TextWidthW(dc, line.substr(0, look.caret - start));
      ScopedTool pen(dc, CreatePen(PS_SOLID, 1, ink));
      Line(dc, caret_x, top - 1, caret_x, top + kControlFontSize + 1);
    }
  }
  // The focus mark: the field's edge in the focus colour.
  if (look.focused) FrameSolid(dc, RECT{box.x, box.y, box.right(), box.bottom()}, kFocus);
}

// Paints the gradient that FilterCss packed into an address. The steps build on each other: split
// the arguments, read direction and stops, turn lengths into fractions, fill in missing positions,
// then compute each visible pixel.
void PageView::DrawGradient(HDC dc, const std::string& spec, const litehtml::position& box) {
  if (box.width <= 0 || box.height <= 0) return;
  std::vector<std::string> args = SplitArguments(PercentDecode(spec));
  bool legacy = false;
  if (!args.empty() && args[0] == "legacy") {
    legacy = true;
    args.erase(args.begin());
  }
  // 180 is downwards, the CSS default. A first argument that ParseDirection does not take stays in
  // the list as a colour.
  double degrees = 180;
  if (!args.empty() && ParseDirection(args[0], legacy, &degrees)) args.erase(args.begin());
  struct Stop {
    litehtml::web_color color;
    // Holds three cases until they are resolved below: 0 or more is a fraction of the gradient
    // line, -1 means no position given, and -2 or less is a length in pixels.
    double at = -1;
  };
  std::vector<Stop> stops;
  for (const std::string& arg : args) {
    // "<colour> [<position>]": the position is the last word when the
    // text after the last ')' or space is a number.
    std::string color = arg, where;
    const size_t space = arg.find_last_of(' ');
    // In "rgba(0, 0, 0, 0.5)" the last space is followed by a ')', so the space lies inside the
    // colour and the whole argument is one.
    if (space != std::string::npos && arg.find(')', space) == std::string::npos &&
        (std::isdigit(static_cast<unsigned char>(arg[space + 1])) || arg[space + 1] == '.' || arg[space + 1] == '-')) {
      color = arg.substr(0, space);
      where = arg.substr(space + 1);
    }
    Stop stop;
    stop.color = litehtml::web_color::from_string(color.c_str(), this);
    if (!where.empty()) {
      const double value = std::strtod(where.c_str(), nullptr);
      stop.at = where.back() == '%' ? value / 100 : value;  // lengths are fixed below
      // "20px" becomes -22. The offset of 2 keeps a length of 0 apart from the -1 for "not given".
      if (where.back() != '%') stop.at = -2 - value;        // remembered as a length
    }
    stops.push_back(stop);
  }
  // A direction alone, as in "to top", leaves no stops and nothing to draw.
  if (stops.empty()) return;
  // The pixel loop works on pairs, so a single colour is doubled.
  if (stops.size() == 1) stops.push_back(stops[0]);
  const double radians = degrees * 3.14159265358979 / 180;
  const double dx = std::sin(radians), dy = -std::cos(radians);
  // The length of the gradient line, so that 0 and 1 fall on the box's corners or edges. For a 200
  // by 100 box it is 200 at 90 degrees and 100 at 180.
  const double length = std::abs(box.width * dx) + std::abs(box.height * dy);
  for (Stop& stop : stops) {
    // Undoes the length coding: -22 on a line of 200 gives (22 - 2) / 200 = 0.1.
    if (stop.at <= -2) stop.at = length > 0 ? (-stop.at - 2) / length : 0;
  }
  if (stops.front().at < 0) stops.front().at = 0;
  if (stops.back().at < 0) stops.back().at = 1;
  for (size_t i = 1; i + 1 < stops.size(); ++i) {
    // Stops without a position are spread evenly between their placed neighbours. With 0, none,
    // none, 1 the first gets 0 + 1 / 3 and the second then 1/3 + (2/3) / 2 = 2/3. The last stop
    // was placed just above, which ends the search for the next one.
    if (stops[i].at >= 0) continue;
    size_t next = i + 1;
    while (stops[next].at < 0) ++next;
    const double from = stops[i - 1].at, to = stops[next].at;
    stops[i].at = from + (to - from) / static_cast<double>(next - i + 1);
  }
  // A stop never lies before its predecessor: 0, 0.6, 0.4 becomes 0, 0.6, 0.6. The search for a
  // pixel's pair needs this order.
  for (size_t i = 1; i < stops.size(); ++i) stops[i].at = std::max(stops[i].at, stops[i - 1].at);

  // Only the part under the DC's clip is computed.
  RECT clip;
  if (GetClipBox(dc, &clip) == NULLREGION) return;
  // The bitmap covers only the visible part, while the colours still count from the whole box
  // through cx and cy, so scrolling does not move the gradient.
  RECT area{std::max<int>(box.x, clip.left), std::max<int>(box.y, clip.top), std::min<int>(box.right(), clip.right),
            std::min<int>(box.bottom(), clip.bottom)};
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  void* bits = nullptr;
  gdi::OwnedObject bitmap(CreateTopDownDib(w, h, &bits));
  if (!bitmap || !bits) return;
  auto* pixels = static_cast<uint32_t*>(bits);
  const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The pixel's centre, relative to the box's centre.
      const double px = area.left + x + 0.5 - cx, py = area.top + y + 0.5 - cy;
      // The position along the gradient line: 0.5 in the box's centre. In a 200 wide box at 90
      // degrees a point 100 to the left gives 0 and one 100 to the right gives 1.
      const double t = length > 0 ? (px * dx + py * dy) / length + 0.5 : 0;
      size_t k = 1;
      while (k + 1 < stops.size() && t > stops[k].at) ++k;
      const Stop& a = stops[k - 1];
      const Stop& b = stops[k];
      // Two stops at one position make a hard edge: the second colour starts exactly there. Pixels
      // before the first stop or after the last take that stop's colour through the clamp below.
      double f = b.at > a.at ? (t - a.at) / (b.at - a.at) : (t >= b.at ? 1 : 0);
      f = std::clamp(f, 0.0, 1.0);
      auto mix = [f](int p, int q) { return static_cast<uint32_t>(std::lround(p + (q - p) * f)); };
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x] =
          0xFF000000u | (mix(a.color.red, b.color.red) << 16) | (mix(a.color.green, b.color.green) << 8) |
          mix(a.color.blue, b.color.blue);
    }
  }
  gdi::OwnedDC source(CreateCompatibleDC(dc));
  // Declared after the bitmap and the DC, so it is undone first, before either of them is freed.
  gdi::ScopedSelect picture(source.get(), bitmap.get());
  BitBlt(dc, area.left, area.top, w, h, source.get(), 0, 0, SRCCOPY);
}

// Stands in for a picture that could not be had. The mark and the text start match get_image_size:
// 2 + 16 + 2 pixels before the text and 20 in height, so an unsized picture's text just fits.
void PageView::DrawAltText(HDC dc, const std::string& alt, const litehtml::position& box) {
  if (box.width <= 0 || box.height <= 0) return;
  SavedState state(dc);
  IntersectClipRect(dc, box.x, box.y, box.right(), box.bottom());
  // The frame is drawn under the clip of the box, like the mark, so a very small box shows just a
  // part of both.
  FrameSolid(dc, RECT{box.x, box.y, box.right(), box.bottom()}, RGB(0xA0, 0xA0, 0xA0));
  // The broken-picture mark: a small framed picture, sky over a hill, torn
  // across.
  const int mx = box.x + 2, my = box.y + 2, m = kBrokenMark;
  FillSolid(dc, RECT{mx, my, mx + m, my + m}, RGB(0xFF, 0xFF, 0xFF));
  FillSolid(dc, RECT{mx + 2, my + 2, mx + m - 2, my + m / 2 + 2}, RGB(0x9C, 0xC8, 0xEE));
  {
    ScopedTool pen(dc, CreatePen(PS_SOLID, 1, RGB(0x4C, 0x9A, 0x3C)));
    ScopedTool brush(dc, CreateSolidBrush(RGB(0x6C, 0xB8, 0x50)));
    const POINT hill[] = {{mx + 2, my + m - 3}, {mx + 6, my + m / 2}, {mx + 10, my + m - 5}, {mx + m - 3, my + m - 3}};
    Polygon(dc, hill, 4);
  }
  FrameSolid(dc, RECT{mx, my, mx + m, my + m}, RGB(0x80, 0x80, 0x80));
  {
    ScopedTool pen(dc, CreatePen(PS_SOLID, 1, RGB(0xC8, 0x30, 0x30)));
    Line(dc, mx + 1, my + m / 2 + 3, mx + m / 2, my + m / 2 - 1);
    Line(dc, mx + m / 2, my + m / 2 - 1, mx + m - 1, my + m / 2 + 4);
  }
  if (alt.empty()) return;
  gdi::ScopedSelect font(dc, ControlFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const std::u16string text = Utf8ToUtf16(alt);
  TextOutW(dc, mx + m + 2, box.y + 2 + (m - kControlFontSize) / 2, text.c_str(), static_cast<int>(text.size()));
}

std::string PageView::Resolve(const char* src, const char* baseurl) const {
  // A style sheet's own address comes first, itself resolved against the page, so a picture named
  // in a sheet counts from that sheet. A null or empty baseurl leaves the page's base.
  const std::string base = baseurl && *baseurl ? ResolveAddress(base_url_, baseurl).url : base_url_;
  return ResolveAddress(base, src ? src : "").url;
}

litehtml::uint_ptr PageView::create_font(const litehtml::tchar_t* face, int size, int weight,
                                         litehtml::font_style italic, unsigned int decoration,
                                         litehtml::font_metrics* fm) {
  LOGFONTA lf{};
  // At least 1, because a height of 0 would make GDI choose a default size.
  lf.lfHeight = -std::max(size, 1);
  lf.lfWeight = weight;
  lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
  lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
  lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::string name = FaceOf(face);
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", name.c_str());
  // The handle is given to the library, which returns it through delete_font. Only the Latin
  // companion below is owned by the view, and it copies every other attribute, underline included.
  HFONT font = CreateFontIndirectA(&lf);
  // The page face is the Chinese one: Latin punctuation (curly quotes,
  // dashes) comes from a Latin face of the same size, as it is not full width.
  if (name == kPageFace) {
    LOGFONTA latin = lf;
    std::snprintf(latin.lfFaceName, sizeof(latin.lfFaceName), "%s", kLatinFace);
    latin_faces_[font].Reset(CreateFontIndirectA(&latin));
  }
  if (fm) {
    TEXTMETRICA tm{};
    gdi::ScopedSelect with_font(measure_dc_.get(), font);
    GetTextMetricsA(measure_dc_.get(), &tm);
    fm->height = tm.tmHeight;
    fm->ascent = tm.tmAscent;
    fm->descent = tm.tmDescent;
    // An estimate: TEXTMETRIC has no x-height.
    fm->x_height = tm.tmAscent / 2;
    // Spaces have to be drawn when the text is underlined or struck through, or the line would
    // break between words.
    fm->draw_spaces = (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
  }
  return static_cast<litehtml::uint_ptr>(font);
}

void PageView::delete_font(litehtml::uint_ptr font) {
  // The companion goes together with its font. GDI may use a handle value again, and a stale entry
  // would then attach the wrong Latin face to another font.
  latin_faces_.erase(static_cast<HFONT>(font));
  DeleteObject(static_cast<HFONT>(font));
}

namespace {

// Punctuation of Latin text that the Chinese face draws full width.
bool LatinPunctuation(char16_t c) { return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E); }

}  // namespace

// Cuts text into stretches of one face: a quoted word in the page face gives three runs, quote,
// word and quote. A font without a Latin companion yields a single run, and empty text none. The
// runs only view into text, so the string must outlive them.
std::vector<PageView::TextRun> PageView::RunsOf(const std::u16string& text, HFONT font) const {
  std::vector<TextRun> runs;
  auto latin = latin_faces_.find(font);
  for (size_t i = 0; i < text.size();) {
    const bool punctuation = latin != latin_faces_.end() && LatinPunctuation(text[i]);
    size_t end = i + 1;
    while (end < text.size() && (latin != latin_faces_.end() && LatinPunctuation(text[end])) == punctuation) ++end;
    runs.push_back(TextRun{std::u16string_view(text).substr(i, end - i), punctuation ? latin->second.get() : font});
    i = end;
  }
  return runs;
}

// Page text is Unicode: it is measured and drawn as UTF-16, so characters
// that GBK lacks keep their own glyphs.
int PageView::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  const std::u16string wide = Utf8ToUtf16(text ? text : "");
  int width = 0;
  for (const TextRun& run : RunsOf(wide, static_cast<HFONT>(font))) {
    gdi::ScopedSelect with_font(measure_dc_.get(), run.font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(measure_dc_.get(), run.text.data(), static_cast<int>(run.text.size()), &size);
    width += size.cx;
  }
  return width;
}

void PageView::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                         litehtml::web_color color, const litehtml::position& pos) {
  const HDC dc = static_cast<HDC>(hdc);
  const std::u16string wide = Utf8ToUtf16(text ? text : "");
  SetTextColor(dc, ColorOf(color));
  SetBkMode(dc, TRANSPARENT);
  int x = pos.x;
  TEXTMETRICA page_metrics{};
  {
    gdi::ScopedSelect with_font(dc, static_cast<HFONT>(font));
    // The metrics of the requested font set the baseline for all the runs, even if the first run
    // is in the Latin face.
    GetTextMetricsA(dc, &page_metrics);
  }
  for (const TextRun& run : RunsOf(wide, static_cast<HFONT>(font))) {
    gdi::ScopedSelect with_font(dc, run.font);
    // Runs of another face share the page face's baseline.
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // With ascents of 15 for the page face and 13 for the Latin one, the Latin run starts 2 pixels
    // lower and both stand on one baseline.
    const int y = pos.y + page_metrics.tmAscent - metrics.tmAscent;
    TextOutW(dc, x, y, run.text.data(), static_cast<int>(run.text.size()));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, run.text.data(), static_cast<int>(run.text.size()), &size);
    x += size.cx;
  }
}

// Multiplied before it is divided, to keep the precision: 12pt gives 16, and 10pt gives 13 with
// the fraction cut off. The 96 agrees with the resolution in get_media_features.
int PageView::pt_to_px(int pt) const { return pt * 96 / 72; }

int PageView::get_default_font_size() const { return 16; }

const litehtml::tchar_t* PageView::get_default_font_name() const { return reinterpret_cast<const char*>(u8"sans-serif"); }

void PageView::FillBox(HDC dc, int x, int y, int w, int h, const litehtml::web_color& color) {
  // Empty boxes and fully transparent colours draw nothing, so callers can pass unset backgrounds
  // and computed sizes without testing them.
  if (w <= 0 || h <= 0 || color.alpha == 0) return;
  gdi::OwnedObject brush(CreateSolidBrush(ColorOf(color)));
  RECT r{x, y, x + w, y + h};
  FillRect(dc, &r, brush.get());
}

void PageView::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  const HDC dc = static_cast<HDC>(hdc);
  if (!marker.image.empty()) {
    // If the picture is not there, the code falls through to the list's marker type.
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
    case litehtml::list_style_type_disc:
      DrawBullet(dc, p, marker.color, marker.marker_type == litehtml::list_style_type_disc);
      return;
    case litehtml::list_style_type_square:
      FillBox(dc, p.x, p.y, p.width, p.height, marker.color);
      return;
    default: {
      const std::string text = std::to_string(marker.index) + ".";
      if (marker.font) {
        const int w = text_width(text.c_str(), marker.font);
        // Right-aligned, two pixels off the marker box's right edge, so "9." and "10." end in one
        // column.
        litehtml::position at(p.x + p.width - w - 2, p.y - p.height / 2, w, p.height);
        draw_text(hdc, text.c_str(), marker.font, marker.color, at);
      }
      return;
    }
  }
}

void PageView::DrawBullet(HDC dc, const litehtml::position& box, const litehtml::web_color& color, bool filled) {
  // A round mark, its edge blended: the coverage of each pixel by the disc
  // (or the ring of a circle), sampled four by four.
  const int side = std::max(3, std::min(box.width, box.height));
  void* bits = nullptr;
  gdi::OwnedObject bitmap(CreateTopDownDib(side, side, &bits));
  if (!bitmap || !bits) return;
  auto* pixels = static_cast<uint32_t*>(bits);
  // A circle's line is a fifth of the side wide and at least one pixel: 1 for a side of 5, 2 for a
  // side of 10.
  const double radius = side / 2.0, ring = std::max(1.0, side / 5.0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double dx = x + (sx + 0.5) / 4 - radius, dy = y + (sy + 0.5) / 4 - radius;
          const double d = std::sqrt(dx * dx + dy * dy);
          inside += d <= radius && (filled || d >= radius - ring);
        }
      }
      // Of 16 samples, 8 inside give an alpha of 127.
      const uint32_t a = static_cast<uint32_t>(inside * 255 / 16);
      // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by alpha: a red of 200 at
      // alpha 127 is stored as 99.
      pixels[y * side + x] = (a << 24) | ((color.red * a / 255) << 16) | ((color.green * a / 255) << 8) |
                             (color.blue * a / 255);
    }
  }
  gdi::OwnedDC source(CreateCompatibleDC(dc));
  gdi::ScopedSelect with_bitmap(source.get(), bitmap.get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, box.x, box.y, side, side, source.get(), 0, 0, side, side, blend);
}

void PageView::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // Control and gradient addresses name no picture. For the others the result is dropped here; the
  // call only lets the resources know early that the picture is wanted.
  if (ControlOfSource(src ? src : "") || StartsWithNoCase(src ? src : "", kGradientScheme)) return;
  resources_.PictureAt(Resolve(src, baseurl));
}

void PageView::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  // Zero is the answer for everything without a known size, gradients among them.
  // ControlElement::render also relies on the size being written in every case.
  sz.width = sz.height = 0;
  if (const uint32_t nid = ControlOfSource(src ? src : "")) {
    ControlLook look;
    if (resources_.LookOfControl(nid, &look)) {
      const SIZE size = ControlSize(look);
      sz.width = size.cx;
      sz.height = size.cy;
    }
    return;
  }
  if (StartsWithNoCase(src ? src : "", kGradientScheme)) return;
  const std::string url = Resolve(src, baseurl);
  if (auto picture = resources_.PictureAt(url)) {
    sz.width = picture->width();
    sz.height = picture->height();
    return;
  }
  // A picture that cannot be had shows its alternative text in a frame.
  // A picture that cannot be had keeps a box: the broken-picture mark and
  // its alternative text.
  auto alt = alts_.find(url);
  // The key has to be the same resolved address that create_element stored. PictureMissing keeps a
  // picture that has not arrived from being shown as broken.
  if (alt != alts_.end() && resources_.PictureMissing(url)) {
    gdi::ScopedSelect font(measure_dc_.get(), ControlFont());
    // The parts add up to what DrawAltText draws: the mark with 2 pixels on either side, then the
    // text and 2 more. Without alternative text the box is 20 by 20.
    const int text = alt->second.empty() ? 0 : TextWidthW(measure_dc_.get(), Utf8ToUtf16(alt->second)) + 2;
    sz.width = kBrokenMark + 4 + text;
    sz.height = kBrokenMark + 4;
  }
}

// Paints all that the library treats as an image, in this order of tests: a control, then the
// background colour, then a gradient, then a picture or its alternative text.
void PageView::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  const HDC dc = static_cast<HDC>(hdc);
  const litehtml::position& clip = bg.clip_box;
  if (const uint32_t nid = ControlOfSource(bg.image)) {
    ControlLook look;
    if (resources_.LookOfControl(nid, &look)) DrawControl(dc, look, clip);
    return;
  }
  const litehtml::border_radiuses& radius = bg.border_radius;
  // The largest of the corner radii serves all four corners, as GDI's rounded shapes take a single
  // one.
  const int round = std::max({radius.top_left_x, radius.top_right_x, radius.bottom_left_x, radius.bottom_right_x});
  // Lives until the function returns, so the rounded clip also holds for the gradient or picture
  // drawn over the colour.
  std::optional<SavedState> rounded;
  if (round > 0 && !bg.is_root) {
    // Rounded corners clip the background to the border box's shape.
    rounded.emplace(dc);
    const litehtml::position& b = bg.border_box;
    // The region leaves out its right and bottom edges, hence the + 1, and takes the full width
    // and height of the corner ellipse, hence twice the radius.
    gdi::OwnedObject shape(CreateRoundRectRgn(b.x, b.y, b.right() + 1, b.bottom() + 1, round * 2, round * 2));
    ExtSelectClipRgn(dc, shape.get(), RGN_AND);
  }
  FillBox(dc, clip.x, clip.y, clip.width, clip.height, bg.color);
  if (bg.image.empty()) return;
  if (StartsWithNoCase(bg.image, kGradientScheme)) {
    // sizeof counts the closing zero, so one less is the length of the scheme.
    DrawGradient(dc, bg.image.substr(sizeof kGradientScheme - 1), clip);
    return;
  }
  const std::string url = Resolve(bg.image.c_str(), bg.baseurl.c_str());
  auto picture = resources_.PictureAt(url);
  if (!picture) {
    auto alt = alts_.find(url);
    // Only addresses of img elements are in alts_, so a missing background picture named by
    // nothing but a style sheet leaves just the colour.
    if (alt != alts_.end() && resources_.PictureMissing(url)) DrawAltText(dc, alt->second, clip);
    return;
  }
  const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->width();
  const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->height();
  // The tile loops below step by w and h and would not end with a step of 0.
  if (w <= 0 || h <= 0) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
  // One tile unless the background repeats. In a repeating direction the start moves back to or
  // before the clip's edge: position 50, width 30 and clip 10 go 50, 20, -10. The end becomes the
  // clip's far edge, and the clip rectangle cuts the outer tiles.
  int x0 = bg.position_x, y0 = bg.position_y;
  int x1 = x0 + w, y1 = y0 + h;
  const bool repeat_x =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeat_y =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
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

namespace {

bool Visible(const litehtml::border& side) {
  return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
}

// Inset and outset sides are shaded: the darker colour on the top and left
// of an inset border, on the bottom and right of an outset one.
litehtml::web_color Shaded(const litehtml::border& side, bool top_or_left) {
  litehtml::web_color c = side.color;
  // Both sides of the comparison decide it: an inset top and an outset bottom are dark, an outset
  // top and an inset bottom are light.
  const bool dark = (side.style == litehtml::border_style_inset) == top_or_left;
  if (side.style != litehtml::border_style_inset && side.style != litehtml::border_style_outset) return c;
  auto scale = [dark](unsigned char v) {
    // Dark is two thirds of the value, light is half way to 255: 150 becomes 100 or 202.
    return static_cast<unsigned char>(dark ? v * 2 / 3 : std::min(255, v + (255 - v) / 2));
  };
  c.red = scale(c.red);
  c.green = scale(c.green);
  c.blue = scale(c.blue);
  return c;
}

}  // namespace

// Fills one side as a strip. For dashed and dotted styles the strip must have a thickness above 0,
// because the step derives from it and the loop would not advance; draw_borders makes sure of that
// with Visible. Every other style is filled in one piece.
void PageView::DrawSide(HDC dc, const litehtml::border& side, int x, int y, int w, int h, bool horizontal) {
  if (side.style != litehtml::border_style_dashed && side.style != litehtml::border_style_dotted) {
    FillBox(dc, x, y, w, h, side.color);
    return;
  }
  // Dashes three widths long with equal gaps; dots a width square.
  const int thickness = horizontal ? h : w;
  const int dash = side.style == litehtml::border_style_dotted ? thickness : thickness * 3;
  const int length = horizontal ? w : h;
  // A dashed side 2 wide and 20 long is drawn from 0 to 6 and from 12 to 18; the last dash is cut
  // at the side's end.
  for (int at = 0; at < length; at += dash * 2) {
    const int run = std::min(dash, length - at);
    if (horizontal) {
      FillBox(dc, x + at, y, run, h, side.color);
    } else {
      FillBox(dc, x, y + at, w, run, side.color);
    }
  }
}

void PageView::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& pos, bool) {
  const HDC dc = static_cast<HDC>(hdc);
  const litehtml::border_radiuses& r = b.radius;
  const int round = std::max({r.top_left_x, r.top_right_x, r.bottom_left_x, r.bottom_right_x});
  auto alike = [&](const litehtml::border& side) {
    // Each side is compared with the top one, so three matches mean that all four are alike.
    // Colours are compared without alpha.
    return side.width == b.top.width && side.style == b.top.style && ColorOf(side.color) == ColorOf(b.top.color);
  };
  const bool same = alike(b.left) && alike(b.right) && alike(b.bottom);
  if (round > 0 && same && Visible(b.top)) {
    // A rounded border of one width and colour: the shape's outline.
    ScopedTool pen(dc, CreatePen(PS_INSIDEFRAME, b.top.width, ColorOf(b.top.color)));
    // The empty brush keeps RoundRect from painting over the background. The inside-frame pen
    // keeps a thick line within the border box.
    gdi::ScopedSelect brush(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, pos.x, pos.y, pos.right(), pos.bottom(), round * 2, round * 2);
    return;
  }
  auto shaded = [](const litehtml::border& side, bool top_or_left) {
    litehtml::border out = side;
    out.color = Shaded(side, top_or_left);
    return out;
  };
  // Without a rounded shape the sides are four plain strips. Left and right run the full height
  // and are drawn last, so they own the corners.
  if (Visible(b.top)) DrawSide(dc, shaded(b.top, true), pos.x, pos.y, pos.width, b.top.width, true);
  if (Visible(b.bottom))
    DrawSide(dc, shaded(b.bottom, false), pos.x, pos.bottom() - b.bottom.width, pos.width, b.bottom.width, true);
  if (Visible(b.left)) DrawSide(dc, shaded(b.left, true), pos.x, pos.y, b.left.width, pos.height, false);
  if (Visible(b.right))
    DrawSide(dc, shaded(b.right, false), pos.right() - b.right.width, pos.y, b.right.width, pos.height, false);
}

void PageView::set_caption(const litehtml::tchar_t*) {}

void PageView::set_base_url(const litehtml::tchar_t* base_url) {
  // Resolved against the address so far, so a relative base works. It changes how later addresses
  // resolve, not those already stored.
  if (base_url && *base_url) base_url_ = ResolveAddress(base_url_, base_url).url;
}

void PageView::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void PageView::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}

void PageView::set_cursor(const litehtml::tchar_t*) {}

void PageView::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  switch (tt) {
    case litehtml::text_transform_uppercase:
      // Works on single bytes of UTF-8. The cast is needed because toupper is undefined for
      // negative values, which the bytes of Chinese characters would be where char is signed.
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      break;
    case litehtml::text_transform_lowercase:
      text = LowerAscii(text);
      break;
    case litehtml::text_transform_capitalize:
      if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      break;
    default:
      break;
  }
}

// Fetches one sheet for the library. On success text holds the filtered sheet and baseurl its
// address, so that nested imports and pictures resolve from there; a refused import leaves the
// text empty and baseurl as it was.
void PageView::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  // In the same resolved form as the keys of imported_, which the walk below depends on. With no
  // baseurl the importer is the page itself.
  const std::string importer = baseurl.empty() ? base_url_ : Resolve(baseurl.c_str(), nullptr);
  // The layout library hands an import's quoted address with its quotes.
  std::string address = url;
  if (address.size() >= 2 && (address.front() == '"' || address.front() == '\'') && address.back() == address.front())
    address = address.substr(1, address.size() - 2);
  const std::string resolved = Resolve(address.c_str(), baseurl.c_str());
  text.clear();
  // A loop (a sheet importing itself through others) is cut, and so is a
  // chain deeper than a page has any use for.
  int depth = 0;
  // Walks from the importer up to the page, which has no entry and so ends the walk. If A imports
  // B and B imports A, the walk for the second A goes from B to A and stops there.
  for (std::string at = importer; !at.empty(); ++depth) {
    if (at == resolved || depth >= kMaxImportDepth) return;
    auto up = imported_.find(at);
    at = up == imported_.end() ? std::string() : up->second;
  }
  if (imported_.size() >= kMaxImports) return;
  // Recorded before the sheet is returned, because the library parses its text next and calls back
  // for the imports inside it.
  imported_.emplace(resolved, importer);
  text = FilterCss(nullptr, resources_.StyleSheetAt(resolved));
  baseurl = resolved;
}

void PageView::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y) {
  if (!draw_dc_) return;
  // The saved level goes on a stack, so nested clips come off in reverse order through del_clip,
  // and Draw can clear what is left.
  clips_.push_back(SaveDC(draw_dc_));
  // An axis that is not to be clipped gets bounds far beyond a page's drawing area; the
  // intersection then changes nothing along it.
  const int left = valid_x ? pos.x : -100000, right = valid_x ? pos.right() : 100000;
  const int top = valid_y ? pos.y : -100000, bottom = valid_y ? pos.bottom() : 100000;
  IntersectClipRect(draw_dc_, left, top, right, bottom);
}

void PageView::del_clip() {
  // Tolerates a call without a matching set_clip, and one outside Draw.
  if (!draw_dc_ || clips_.empty()) return;
  RestoreDC(draw_dc_, clips_.back());
  clips_.pop_back();
}

void PageView::get_client_rect(litehtml::position& client) const {
  // The view's size, not the content's; Load and Layout keep it current.
  client = litehtml::position(0, 0, view_width_, view_height_);
}

namespace {

// A form control: a replaced element like a picture, but without the
// picture's aspect ratio, so a set width keeps the control's own height.
class ControlElement : public litehtml::el_image {
 public:
  using el_image::el_image;
  // A field's, a select's or a button's text sits on the line's baseline,
  // as its neighbours' text does.
  int get_base_line() override {
    // The text depth is measured in the content box, so the bottom padding and border are added to
    // count from the outer edge. 0 is passed on unchanged, for controls without a text baseline.
    auto* view = dynamic_cast<PageView*>(get_document()->container());
    const int inner = view ? view->ControlTextDepth(get_attr("src", ""), m_pos.height) : 0;
    return inner ? inner + m_padding.bottom + m_borders.bottom : 0;
  }
  // Lets the base class lay the control out as a picture, then corrects the sides left automatic.
  // A field of 150 by 17 with its width set to 300 would be scaled to a height of 34; it goes back
  // to 17.
  int render(int x, int y, int max_width, bool second_pass) override {
    int width = el_image::render(x, y, max_width, second_pass);
    litehtml::size own;
    get_document()->container()->get_image_size(get_attr("src", ""), "", own);
    const bool auto_width = get_css_width().is_predefined(), auto_height = get_css_height().is_predefined();
    if (auto_height) m_pos.height = own.height;
    if (auto_width && !auto_height) {
      // The returned width includes margins and borders, so it is moved by the difference rather
      // than replaced, and before m_pos.width takes its new value.
      width += own.width - m_pos.width;
      m_pos.width = own.width;
    }
    return width;
  }
};

}  // namespace

// A null result tells the library to build its own element for the tag. Only controls get a class
// of their own; img elements just pass through to have their alternative text noted.
std::shared_ptr<litehtml::element> PageView::create_element(const litehtml::tchar_t* tag,
                                                            const litehtml::string_map& attributes,
                                                            const std::shared_ptr<litehtml::document>& doc) {
  const std::string name = LowerAscii(tag ? tag : "");
  auto attribute = [&](const char* key) -> const std::string* {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
  };
  if (name == "img") {
    const std::string* src = attribute("src");
    const std::string* alt = attribute("alt");
    // Stored under the resolved address, as get_image_size and draw_background look it up. A
    // missing alt is stored as empty text, so the broken-picture mark still appears for it.
    if (src) alts_[Resolve(src->c_str(), nullptr)] = alt ? *alt : std::string();
    return nullptr;
  }
  // Form controls are replaced elements: laid out at the size their look
  // asks for and drawn by the view.
  if (name == "input" || name == "select" || name == "textarea") {
    const std::string* src = attribute("src");
    // An input without a control address, such as a hidden one, is left to the library.
    if (src && ControlOfSource(*src)) return std::make_shared<ControlElement>(doc);
  }
  return nullptr;
}

void PageView::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // These follow the view, which is why Layout calls media_changed after a change of size; the
  // device size is that of the whole screen.
  media.width = view_width_;
  media.height = view_height_;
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
