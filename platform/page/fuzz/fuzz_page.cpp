// Page content is outside input: decoding, the document tree, fragments
// put into it, addresses it names, and layout with litehtml.
#include "address.h"
#include "dom.h"
#include "platform/fuzz/fuzz.h"
#include "page_view.h"
#include "platform/gdi/wingdi.h"

namespace {

class NoResources final : public platform::com::PageResources {
 public:
  std::shared_ptr<platform::com::Picture> PictureAt(const std::string& url) override {
    platform::com::NormalizeAddress(url);
    return nullptr;
  }
  bool PictureMissing(const std::string&) override { return true; }
  std::string StyleSheetAt(const std::string&) override {
    return "p { margin: 3px; background: linear-gradient(45deg, red 10%, rgba(0,0,255,0.5), #0f0 30px) } "
           "b { display: block; border: 1px dashed red; border-radius: 4px }";
  }
  bool LookOfControl(uint32_t nid, platform::com::ControlLook* look) override {
    look->kind = static_cast<platform::com::ControlKind>(1 + nid % 9);
    look->text = std::string(1, 'x');  // not from a literal: g++ 12 warns falsely there
    look->options = {"a", "bb"};
    look->columns = static_cast<int>(nid % 5) - 1;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::com;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char* types[] = {"", "text/html; charset=gbk", "text/html; charset=utf-8", "text/html; charset=latin1",
                         "text/html; charset=gb18030"};
  const std::string text = DecodeDocument(bytes, types[size % 5]);
  Dom dom;
  dom.Load(text);
  // The same text as fragments at every place of a few elements.
  int budget = 8;
  for (Node* node : dom.Elements()) {
    if (budget-- <= 0) break;
    for (InsertWhere where : {InsertWhere::BeforeBegin, InsertWhere::AfterBegin, InsertWhere::BeforeEnd,
                              InsertWhere::AfterEnd})
      dom.InsertHtml(node, where, text.substr(0, 512));
    if (const std::string* href = node->Attribute("href")) ResolveAddress("http://host.example/a/b.html", *href);
    if (const std::string* src = node->Attribute("src")) ResolveAddress("file:///srv/pages/index.html", *src);
  }
  dom.Title();
  NoResources resources;
  PageView view(resources);
  view.Load(dom.SerializeForLayout(&PageView::FilterCss, nullptr), "http://host.example/a/b.html");
  view.Layout(300, 200);
  view.NodeAt(10, 10);
  view.NodeAt(view.ContentWidth() / 2, view.ContentHeight() / 2);
  // Drawing into a small picture: controls, gradients, borders.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 96;
  info.bmiHeader.biHeight = -64;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  view.Draw(dc, RECT{0, 0, 96, 64}, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<html><head><title>T</title><style>p{color:red}</style></head><body><h1>H</h1><p id=a>x</p>"
      "<a href=\"../c.html#f\">l</a><img src=\"p.png\" width=4 height=4><table><tr><td>1</td></tr></table>"
      "<ul><li>i</li></ul><ol><li>j</li></ol></body></html>",
      "<meta charset=gb2312><body>\xD6\xD0\xCE\xC4<div style=\"display:none;position:absolute\">z</div></body>",
      "<frameset><frame name=f src=x.html></frameset>",
      "<p><b><i>unclosed<table><td>cell",
      "<form action=x method=post><input name=a value=1 style=\"width:40px\"><input type=checkbox checked>"
      "<select><option>o<optgroup><option selected>p</select><textarea rows=2>t\nu</textarea>"
      "<input type=submit><button>b</button></form>",
      "<div style=\"height:20px;background:-webkit-linear-gradient(top,#fff,rgb(0,1,2) 40%)\"></div>"
      "<table border=1><tr><td style=\"border:2px dotted blue;border-radius:3px\">c</td></tr></table>"
      "<img src=none.gif alt=\"\xE6\x97\xA0\">",
  };
}
