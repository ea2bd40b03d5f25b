/*
 * Drives the browser control through its COM document interfaces and checks the result through
 * engine_, which gives back element markup, the title and a record of what was written. The
 * helpers wrap one call each: a text write, an open, a reading of the body's scroll height. A
 * document stays open between writes until close, so the order of Write and close in a test
 * decides whether text is appended or starts afresh. WrittenDocument needs no browser and feeds
 * the same kind of writes straight to a Dom.
 */
#include "browser_support.h"

#include "platform/com/text.h"
#include "platform/kernel/codepage.h"
#include "platform/user/automation.h"

namespace com_test {
namespace {

using DocumentWriting = BrowserTest;

// Writes texts the way the system's web shells do: a one-element SAFEARRAY
// of VARIANT holding a BSTR.
HRESULT Write(IHTMLDocument2* doc, const std::string& html) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  VARIANT* item = nullptr;
  // The access call locks the array, so SafeArrayUnaccessData has to come before the destroy,
  // which fails on a locked array.
  SafeArrayAccessData(array, reinterpret_cast<void**>(&item));
  item->vt = VT_BSTR;
  item->bstrVal = Bstr(html);
  SafeArrayUnaccessData(array);
  const HRESULT hr = doc->write(array);
  // Destroying a VT_VARIANT array clears its elements, which frees the BSTR too. A SysFreeString
  // here would free it twice.
  SafeArrayDestroy(array);
  return hr;
}

// Opens the document in its own window ("_self"), leaving the last two arguments as VT_EMPTY. The
// window handed back is a reference of the caller's, so it is released at once.
HRESULT Open(IHTMLDocument2* doc) {
  VARIANT name, empty;
  VariantInit(&name);
  VariantInit(&empty);
  name.vt = VT_BSTR;
  name.bstrVal = Bstr("_self");
  BSTR type = Bstr("text/html");
  IDispatch* window = nullptr;
  const HRESULT hr = doc->open(type, name, empty, empty, &window);
  if (window) window->Release();
  SysFreeString(type);
  VariantClear(&name);
  return hr;
}

// Call this only when the document has a body. A result of -1 means that get_scrollHeight wrote
// nothing.
LONG BodyScrollHeight(IHTMLDocument2* doc) {
  IHTMLElement* body = nullptr;
  doc->get_body(&body);
  IHTMLElement2* body2 = nullptr;
  body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&body2));
  LONG height = -1;
  body2->get_scrollHeight(&height);
  body2->Release();
  body->Release();
  return height;
}

TEST_F(DocumentWriting, WriteReplacesAndAnUnclosedDocumentKeepsAppending) {
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  IHTMLDocument2* doc = Document();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(Write(doc, "<html><head><title>One</title></head><body><p id=a>first</p>"), S_OK);
  ASSERT_EQ(Write(doc, "<p id=b>second</p>"), S_OK);  // still open: appended
  EXPECT_EQ(engine_->ElementHtml("a"), "first");
  EXPECT_EQ(engine_->ElementHtml("b"), "second");
  ASSERT_EQ(doc->close(), S_OK);
  EXPECT_EQ(engine_->Title(), "One");
  // After close, a write starts a new document.
  ASSERT_EQ(Write(doc, "<body><p id=c>third</p></body>"), S_OK);
  doc->close();
  // ElementHtml gives an empty string for an id that is no longer in the document, so this shows
  // that the first document's elements went away.
  EXPECT_EQ(engine_->ElementHtml("a"), "");
  EXPECT_EQ(engine_->ElementHtml("c"), "third");
  // The record holds the new document's text alone; the two writes before the close are not in
  // front of it.
  EXPECT_EQ(engine_->Record().written_html, "<body><p id=c>third</p></body>");
  // open empties it.
  ASSERT_EQ(Open(doc), S_OK);
  doc->close();
  EXPECT_EQ(engine_->ElementHtml("c"), "");
  doc->Release();
}

TEST_F(DocumentWriting, InsertAdjacentHtmlGrowsTheBodyAndItsScrollHeight) {
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  IHTMLDocument2* doc = Document();
  ASSERT_NE(doc, nullptr);
  Write(doc, "<body><div id=log>start</div></body>");
  doc->close();
  // Measured before the insertions and again after them, since the test compares growth and not an
  // exact height, which would depend on the font.
  const LONG before = BodyScrollHeight(doc);
  IHTMLElement* body = nullptr;
  ASSERT_EQ(doc->get_body(&body), S_OK);
  BSTR where = Bstr("beforeEnd");
  for (int i = 0; i < 5; ++i) {
    BSTR line = Bstr("<p>line " + std::to_string(i) + "</p>");
    ASSERT_EQ(body->insertAdjacentHTML(where, line), S_OK);
    SysFreeString(line);
  }
  BSTR bad = Bstr("sideways");
  BSTR html = Bstr("<p>x</p>");
  // An unknown position is refused and must also insert nothing: the markup read back below has no
  // "x" paragraph.
  EXPECT_EQ(body->insertAdjacentHTML(bad, html), E_INVALIDARG);
  SysFreeString(bad);
  SysFreeString(html);
  SysFreeString(where);
  const LONG after = BodyScrollHeight(doc);
  // Five paragraphs of more than 10 pixels each on average: a body of 300 before has to be over
  // 350 after.
  EXPECT_GT(after, before + 5 * 10);
  // The body reads back as its markup: the first block, then the lines.
  BSTR markup = nullptr;
  ASSERT_EQ(body->get_innerHTML(&markup), S_OK);
  // The markup is written out from the tree, not kept as typed: id=log comes back as id="log".
  EXPECT_EQ(platform::com::BstrToUtf8(markup),
            "<div id=\"log\">start</div><p>line 0</p><p>line 1</p><p>line 2</p><p>line 3</p><p>line 4</p>");
  SysFreeString(markup);
  EXPECT_EQ(body->get_innerHTML(nullptr), E_POINTER);
  // The body's text container reads the same size.
  IHTMLTextContainer* container = nullptr;
  ASSERT_EQ(body->QueryInterface(IID_IHTMLTextContainer, reinterpret_cast<void**>(&container)), S_OK);
  LONG container_height = -1;
  EXPECT_EQ(container->get_scrollHeight(&container_height), S_OK);
  EXPECT_EQ(container_height, after);
  container->Release();

  // Scrolling to the end: a scroll top past the end stops at the last view.
  IHTMLElement2* body2 = nullptr;
  body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&body2));
  body2->put_scrollTop(after);
  LONG top = -1;
  body2->get_scrollTop(&top);
  // The view is 300 high, so the last scroll top is the content height less 300. A height of 420
  // would give 120; one of 200 fits the view and gives 0.
  EXPECT_EQ(top, std::max<LONG>(0, after - 300));
  body2->put_scrollTop(-5);
  body2->get_scrollTop(&top);
  EXPECT_EQ(top, 0);
  body2->Release();
  body->Release();

  // A new document leaves the old element objects without a target.
  IHTMLElement* stale = nullptr;
  // Taken before the navigation on purpose: the reference keeps the COM object alive while the
  // element behind it goes.
  doc->get_body(&stale);
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  BSTR again = Bstr("beforeEnd"), more = Bstr("<p>more</p>");
  EXPECT_EQ(stale->insertAdjacentHTML(again, more), E_FAIL);
  BSTR gone = nullptr;
  EXPECT_EQ(stale->get_innerHTML(&gone), E_FAIL);
  // On failure the out pointer stays null, so there is no string to free.
  EXPECT_EQ(gone, nullptr);
  SysFreeString(again);
  SysFreeString(more);
  stale->Release();
  doc->Release();
}

// Desktop automation reads a page's text as a person does: each block of
// text once (the innermost block), in document order, lines appended by
// the host included.
TEST_F(DocumentWriting, DescribeGivesEachBlockOfTextOnceInOrder) {
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  IHTMLDocument2* doc = Document();
  ASSERT_NE(doc, nullptr);
  // Each div tries one rule: plain text, a block whose span and line break collapse to "second
  // line", and a nested block that must count once. The script's source must not be taken for page
  // text.
  Write(doc, "<body><div>first line</div><div><span>second</span>\n  line</div><div><div>inner</div></div>"
             "<script>var hidden = 1;</script></body>");
  doc->close();
  IHTMLElement* body = nullptr;
  ASSERT_EQ(doc->get_body(&body), S_OK);
  BSTR where = Bstr("beforeEnd");
  BSTR line = SysAllocString(u"<div class=\"div_normal\"><font color=red>\u6b22\u8fce\u5149\u4e34 A B</font></div>");
  ASSERT_EQ(body->insertAdjacentHTML(where, line), S_OK);
  SysFreeString(line);
  SysFreeString(where);
  body->Release();
  doc->Release();
  const HWND view = FindWindowExA(host_, 0, "BrowserControlView", nullptr);
  ASSERT_NE(view, 0u);
  std::string json;
  ASSERT_TRUE(platform::user::DescribeWindow(view, &json));
  // Each search starts after the last match, so a text that is present but out of order fails as
  // well.
  size_t at = 0;
  for (const std::string& text : {std::string("first line"), std::string("second line"), std::string("inner"),
                                  platform::GbkToUtf8("欢迎光临 A B")}) {
    const std::string element = R"("visible":true,"enabled":true,"hovered":false,"pressed":false,"text":")" + text + "\"";
    const size_t found = json.find(element, at);
    ASSERT_NE(found, std::string::npos) << text << "\n" << json;
    // Both searches run backwards from the match. They meet at the same place only if the nearest
    // object opening before the text is a TextBlock.
    EXPECT_EQ(json.rfind(R"({"kind":"TextBlock")", found), json.rfind("{\"kind\"", found)) << text;
    at = found + element.size();
  }
  EXPECT_EQ(json.find("inner", json.find("inner") + 1), std::string::npos) << json;  // not again as its outer block
}

TEST_F(DocumentWriting, ElementsByIdAndPositionThroughTheCollection) {
  ASSERT_EQ(Navigate(Page("all.html", "<body><p id=one>1</p><p name=two>2</p><p name=two>3</p></body>")), S_OK);
  ASSERT_TRUE(WaitComplete());
  IHTMLDocument2* doc = Document();
  IHTMLElementCollection* all = nullptr;
  ASSERT_EQ(doc->get_all(&all), S_OK);
  struct Case {
    VARIANT name;
    VARIANT index;
    bool found;
  };
  auto text = [](const char* s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = Bstr(s);
    return v;
  };
  auto number = [](LONG n) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
  };
  VARIANT none;
  VariantInit(&none);
  // An index picks among the elements that share a name, counted from 0: two paragraphs are named
  // "two", so 1 finds the second and 2 finds none. A number in place of the name is a position in
  // the whole collection.
  Case cases[] = {{text("one"), none, true},      {text("two"), number(1), true}, {text("two"), number(2), false},
                  {text("nothing"), none, false}, {number(0), none, true},        {number(999), none, false}};
  for (Case& c : cases) {
    IDispatch* element = nullptr;
    // Finding nothing is still S_OK, with a null element.
    EXPECT_EQ(all->item(c.name, c.index, &element), S_OK);
    EXPECT_EQ(element != nullptr, c.found);
    if (element) {
      IHTMLElement* html = nullptr;
      EXPECT_EQ(element->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&html)), S_OK);
      if (html) html->Release();
      element->Release();
    }
    // Frees the BSTR of the text cases. The index variants hold a number or nothing and need no
    // clearing.
    VariantClear(&c.name);
  }
  all->Release();
  doc->Release();
}

}  // namespace
}  // namespace com_test

namespace com_test {
namespace {

// What a sequence of writes makes of the body: each write after the first
// adds at the deepest element still open.
TEST(WrittenDocument, LaterWritesGoWhereTheWrittenTextLeftOff) {
  // The cases include an end tag that closes the open element, a second p that closes the first, a
  // tag cut in half ("<FO", then "NT color=red>") that waits until it is whole, text after </html>
  // that still joins the body, and a stray </span> that is dropped.
  const struct {
    std::vector<std::string> writes;
    std::string body;
  } cases[] = {
      {{"<body><div id=log>", "<p>a</p>", "b"}, "<div id=\"log\"><p>a</p>b</div>"},
      {{"<body><div id=log></div>", "x"}, "<div id=\"log\"></div>x"},
      {{"<body><p>one<p>two", "!"}, "<p>one</p><p>two!</p>"},
      {{"<body><ul><li>a", "</li><li>b", "</ul>c"}, "<ul><li>a</li><li>b</li></ul>c"},
      {{"<body><b>x", "<FO", "NT color=red>y</FONT>"}, "<b>x<font color=\"red\">y</font></b>"},
      {{"<body>one<br>", "two"}, "one<br>two"},
      {{"<html><body>a</body></html>", "b"}, "ab"},
      {{"<body><div>", "</span>still inside"}, "<div>still inside</div>"},
  };
  for (const auto& c : cases) {
    platform::com::Dom dom;
    for (const std::string& w : c.writes) dom.Write(w);
    EXPECT_EQ(dom.InnerHtml(dom.Body()), c.body) << c.writes.front();
  }
}

// The first write leaves the log div open, so the later writes land inside it, beside what the
// scripts insert there. The counter `lines` gives each inserted element its id, l1 and then l2,
// and also shows how often the function ran.
TEST_F(DocumentWriting, WrittenScriptsRunAsTheirEndTagsAreWrittenAndTheirEffectsStay) {
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  IHTMLDocument2* doc = Document();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(Write(doc, R"html(<html><head><script>
      var lines = 0;
      function line(text) {
        ++lines;
        document.getElementById("log").insertAdjacentHTML("beforeEnd", "<b id=l" + lines + ">" + text + "</b>");
      }
    </script></head><body><div id=log>)html"), S_OK);
  ASSERT_EQ(Write(doc, "<script>line('one')</script>"), S_OK);
  EXPECT_EQ(engine_->ElementHtml("l1"), "one");  // without closing the document
  // A later write keeps what the script made.
  ASSERT_EQ(Write(doc, "<BR><FONT COLOR=\"#ff0000\">red</FONT>"), S_OK);
  EXPECT_EQ(engine_->ElementHtml("l1"), "one");
  // Searched for, not compared whole, because the log holds the inserted and the written elements
  // together.
  EXPECT_NE(engine_->ElementHtml("log").find("<font color=\"#ff0000\">red</font>"), std::string::npos);
  // A script written in two parts runs once it is whole.
  ASSERT_EQ(Write(doc, "<script>line('tw"), S_OK);
  // The script is cut inside its string, at 'tw, so nothing can have run yet.
  EXPECT_EQ(engine_->ElementHtml("l2"), "");
  ASSERT_EQ(Write(doc, "o')</script>"), S_OK);
  EXPECT_EQ(engine_->ElementHtml("l2"), "two");
  // Closing runs no script a second time.
  ASSERT_EQ(doc->close(), S_OK);
  // A repeat of either script would raise the counter to 3 or more, and the throw would make
  // RunScript report failure.
  EXPECT_TRUE(engine_->RunScript("if (lines !== 2) throw 'ran again';"));
  EXPECT_TRUE(engine_->Record().script_errors.empty());
  doc->Release();
}

}  // namespace
}  // namespace com_test
