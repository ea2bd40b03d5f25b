// Page content is outside input: decoding, the document tree, fragments
// put into it, addresses it names, layout with litehtml, and the page's
// pictures. An input is a page, then optionally a NUL and the bytes every
// picture of the page decodes from. One view serves every input (a page
// per input, as a control loads one after another); the fragments go into a
// tree of their own, laid out only for a small page, so the page laid out
// stays near the input's size.
#include "address.h"
#include "dom.h"
#include "page_view.h"
#include "picture.h"
#include "platform/fuzz/draw_target.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"
#include "platform/gdi/wingdi.h"

namespace {

class InputResources final : public platform::com::PageResources {
 public:
  std::string picture;  // the input's picture bytes
  std::shared_ptr<platform::com::Picture> PictureAt(const std::string& url) override {
    platform::com::NormalizeAddress(url);
    return picture.empty() ? nullptr : platform::com::Picture::Decode(picture, 256 * 256, 1 << 20);
  }
  bool PictureMissing(const std::string&) override { return picture.empty(); }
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
  static InputResources resources;
  static PageView view(resources);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\0');
  const std::string bytes = input.substr(0, end);
  resources.picture = end == std::string::npos ? std::string() : input.substr(end + 1);
  const char* types[] = {"", "text/html; charset=gbk", "text/html; charset=utf-8", "text/html; charset=latin1",
                         "text/html; charset=gb18030"};
  const std::string text = DecodeDocument(bytes, types[size % 5]);
  Dom dom;
  dom.Load(text);
  dom.Title();
  // The same text as fragments at every place of a few elements.
  Dom fragments;
  fragments.Load(text);
  int budget = 8;
  for (Node* node : fragments.Elements()) {
    if (budget-- <= 0) break;
    for (InsertWhere where : {InsertWhere::BeforeBegin, InsertWhere::AfterBegin, InsertWhere::BeforeEnd,
                              InsertWhere::AfterEnd})
      fragments.InsertHtml(node, where, text.substr(0, 512));
    if (const std::string* href = node->Attribute("href")) ResolveAddress("http://host.example/a/b.html", *href);
    if (const std::string* src = node->Attribute("src")) ResolveAddress("file:///srv/pages/index.html", *src);
  }
  const std::string changed = fragments.SerializeForLayout(&PageView::FilterCss, nullptr);
  // A small page is also laid out with its fragments in (a large one would
  // be laid out some thirty times over).
  if (text.size() <= 128) {
    view.Load(changed, "http://host.example/a/b.html", 300, 200);
    view.Layout(300, 200);
  }
  view.Load(dom.SerializeForLayout(&PageView::FilterCss, nullptr), "http://host.example/a/b.html", 300, 200);
  view.Layout(300, 200);
  view.NodeAt(10, 10);
  view.NodeAt(view.ContentWidth() / 2, view.ContentHeight() / 2);
  // Drawing into a small picture: controls, gradients, borders.
  fuzz_draw::Picture picture(96, 64);
  view.Draw(picture.dc(), RECT{0, 0, 96, 64}, 0, 0);
  // Nothing of the input outlives it: an input that leaves blocks behind is
  // run again under the leak check, which scans the whole heap.
  view.Load(std::string(), "http://host.example/a/b.html", 300, 200);
  std::string().swap(resources.picture);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  const std::string pictures = "<body><img src=a.png width=3 height=5><p style=\"background:url(b.png)\">b</p>"
                               "<ul style=\"list-style-image:url(c.png)\"><li>i</li></ul></body>";
  return {
      pictures + '\0' + fuzz_seed::Png(),
      pictures + '\0' + fuzz_seed::Jpeg(),
      pictures + '\0' + fuzz_seed::Gif(),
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
