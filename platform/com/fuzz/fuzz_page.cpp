// Page content is outside input: decoding, the document tree, fragments
// put into it, addresses it names, and layout with litehtml.
#include "address.h"
#include "dom.h"
#include "common/fuzz.h"
#include "page_view.h"

namespace {

// Feeds arbitrary bytes through the whole page path: decoding, loading into a Dom, inserting
// fragments, resolving addresses, then layout and hit tests in a PageView. The view is loaded from
// the tree as it stands after the insertions. NoResources answers the view's requests without any
// file or network, giving no picture and one fixed style sheet.
class NoResources final : public platform::com::PageResources {
 public:
  std::shared_ptr<platform::com::Picture> PictureAt(const std::string& url) override {
    platform::com::NormalizeAddress(url);
    return nullptr;
  }
  std::string StyleSheetAt(const std::string&) override { return "p { margin: 3px } b { display: block }"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::com;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char* types[] = {"", "text/html; charset=gbk", "text/html; charset=utf-8", "text/html; charset=latin1"};
  // The input's length picks the declared character set, so the same bytes always take the same
  // path: 5 bytes give 5 % 4 = 1, the gbk entry.
  const std::string text = DecodeDocument(bytes, types[size % 4]);
  Dom dom;
  dom.Load(text);
  // The same text as fragments at every place of a few elements.
  int budget = 8;
  for (Node* node : dom.Elements()) {
    // Caps the work at 8 elements with 4 insertions each, 32 fragments of at most 512 bytes.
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
  view.Load(dom.SerializeForLayout(), "http://host.example/a/b.html");
  view.Layout(300, 200);
  view.NodeAt(10, 10);
  // The middle of the laid-out content, which moves with the input, unlike the fixed point above.
  view.NodeAt(view.ContentWidth() / 2, view.ContentHeight() / 2);
  return 0;
}

// Starting inputs that parse as pages: common markup, a declared character set with non-ASCII
// bytes, a frameset, and unclosed tags.
std::vector<std::string> FuzzSeeds() {
  return {
      "<html><head><title>T</title><style>p{color:red}</style></head><body><h1>H</h1><p id=a>x</p>"
      "<a href=\"../c.html#f\">l</a><img src=\"p.png\" width=4 height=4><table><tr><td>1</td></tr></table>"
      "<ul><li>i</li></ul><ol><li>j</li></ol></body></html>",
      "<meta charset=gb2312><body>\xD6\xD0\xCE\xC4<div style=\"display:none;position:absolute\">z</div></body>",
      "<frameset><frame name=f src=x.html></frameset>",
      "<p><b><i>unclosed<table><td>cell",
  };
}
