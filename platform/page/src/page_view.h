// Layout and drawing of a page with litehtml over the drawing layer.
#pragma once

#include "form.h"
#include "picture.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::com {

// What a form control shows.
struct ControlLook {
  ControlKind kind = ControlKind::None;
  std::string text;                  // the value, a button's caption, a select's chosen option
  std::vector<std::string> options;  // a select's option texts
  int selected = -1;                 // a select's chosen option
  bool checked = false;
  bool focused = false;
  bool disabled = false;
  int columns = 0;  // a text input's size, a text area's cols (0: default)
  int rows = 0;     // a text area's rows (0: default)
  // A focused field's caret and selection, as UTF-16 offsets into `text`.
  size_t caret = 0;
  size_t selection_start = 0;
  size_t selection_end = 0;
};

// Where a view gets the pictures and style sheets a page names, and the
// state of its form controls.
class PageResources {
 public:
  virtual ~PageResources() = default;
  // The decoded picture of an address; null while it loads or when it
  // cannot be had. Asking starts the load.
  virtual std::shared_ptr<Picture> PictureAt(const std::string& url) = 0;
  // True once a picture's load has failed or cannot start.
  virtual bool PictureMissing(const std::string& url) = 0;
  // The text of a style sheet ("" while missing).
  virtual std::string StyleSheetAt(const std::string& url) = 0;
  // The look of the form control with node id `nid`; false for none.
  virtual bool LookOfControl(uint32_t nid, ControlLook* look) = 0;
};

class PageView : public litehtml::document_container {
 public:
  explicit PageView(PageResources& resources);
  ~PageView();
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;

  // A new page (UTF-8, as Dom::SerializeForLayout gives it) for a view of
  // the given size, which its media queries see.
  void Load(const std::string& html, const std::string& base_url, int width, int height);
  // Lays the page out for a view of the given size; a new size evaluates
  // the media queries again.
  void Layout(int width, int height);
  int ContentWidth() const;
  int ContentHeight() const;
  // The page asks for no scroll bars: "overflow: hidden" on its html or
  // body element, or a body with scroll="no".
  bool HidesScrollBars() const;
  // Draws the part of the page under the view at (scroll_x, scroll_y) into
  // `view` of `dc`.
  void Draw(HDC dc, const RECT& view, int scroll_x, int scroll_y);
  // The data-nid of the deepest element at a page point, 0 for none.
  uint32_t NodeAt(int x, int y);
  // The page position of an element's top, -1 when it is not laid out.
  int TopOf(uint32_t nid);
  // The page rectangle of an element's content box; empty when it is not
  // laid out.
  RECT ContentBoxOf(uint32_t nid);
  // The open list of a select under its box `below` (page coordinates):
  // drawn at the view's origin like the page; the row at a page point, -1
  // outside the list.
  RECT SelectListRect(const RECT& below, size_t options) const;
  void DrawSelectList(HDC dc, const RECT& view, int scroll_x, int scroll_y, const RECT& below,
                      const std::vector<std::string>& options, int highlighted);
  int SelectListRowAt(const RECT& below, size_t options, int x, int y) const;

  // The caret offset (UTF-16, into look.text) nearest a page point in a
  // text field or text area laid out in `box` (its content box).
  size_t CaretAt(const ControlLook& look, const RECT& box, int x, int y);

  // How far above the bottom of a control's content box (of `height`) its
  // text's baseline is; 0 for controls without a line of text.
  int ControlTextDepth(const char* src, int height);

  // Rewrites what litehtml cannot draw (linear gradients) into forms the
  // view draws itself; a Dom::CssFilter.
  static std::string FilterCss(void* context, std::string_view css);

  // document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* face, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  std::string Resolve(const char* src, const char* baseurl) const;
  // Text cut where the face changes: Latin punctuation of the Chinese page
  // face comes from its Latin companion.
  struct TextRun {
    std::u16string_view text;
    HFONT font;
  };
  std::vector<TextRun> RunsOf(const std::u16string& text, HFONT font) const;
  void FillBox(HDC dc, int x, int y, int w, int h, const litehtml::web_color& color);
  HFONT ControlFont();
  SIZE ControlSize(const ControlLook& look);
  void DrawControl(HDC dc, const ControlLook& look, const litehtml::position& box);
  // A field's text as drawn: its lines (one for a text input) with the
  // UTF-16 offset each starts at, and the pixels the first is shifted left
  // by to keep the caret in view.
  struct FieldLines {
    std::vector<std::u16string> lines;
    std::vector<size_t> starts;
    int shift = 0;
  };
  FieldLines LinesOf(HDC dc, const ControlLook& look, int box_width);
  void DrawField(HDC dc, const ControlLook& look, const litehtml::position& box);
  void DrawGradient(HDC dc, const std::string& spec, const litehtml::position& box);
  void DrawAltText(HDC dc, const std::string& alt, const litehtml::position& box);
  void DrawBullet(HDC dc, const litehtml::position& box, const litehtml::web_color& color, bool filled);
  void DrawSide(HDC dc, const litehtml::border& side, int x, int y, int w, int h, bool horizontal);

  PageResources& resources_;
  litehtml::context context_;
  std::shared_ptr<litehtml::document> document_;
  std::string base_url_;
  gdi::OwnedDC measure_dc_;
  HDC draw_dc_ = 0;
  gdi::OwnedObject control_font_;
  // The alt text of pictures by resolved address.
  std::map<std::string, std::string> alts_;
  // The style sheets taken in by the page being loaded, each with the
  // address of the sheet or page that imported it; an import of a sheet
  // that is already among its importers is cut.
  std::map<std::string, std::string> imported_;
  // The Latin companion of each font made in the Chinese page face.
  std::map<HFONT, gdi::OwnedObject> latin_faces_;
  std::vector<int> clips_;
  int view_width_ = 0;
  int view_height_ = 0;
};

}  // namespace platform::com
