/*
 * Exercises form handling on a parsed page with no window or server: how a form's fields become an
 * address and a body, how control state lives apart from the markup, and what the layout text
 * keeps of controls. The submission cases are rows of a table, each loaded into its own Dom and
 * handed to BuildSubmission. The state test instead runs one Dom through a chain of setters, so
 * its later checks rest on the steps before them.
 */
#include "dom.h"
#include "form.h"

#include <gtest/gtest.h>

namespace platform::com {
namespace {

// Matches the name exactly and takes the first hit in Elements() order. A misspelt name gives
// nullptr, which BuildSubmission would receive just as it does for a row without a submitter.
Node* ByName(Dom& dom, const std::string& name) {
  for (Node* n : dom.Elements()) {
    const std::string* v = n->Attribute("name");
    if (v && *v == name) return n;
  }
  return nullptr;
}

struct SubmissionCase {
  const char* what;
  const char* form;  // the body of a page holding one form
  const char* submitter;  // name of the submitting button, or ""
  const char* charset;
  // The complete address expected, so for GET it holds the encoded fields and body stays empty;
  // for POST the fields are in body.
  const char* url;
  bool post;
  const char* body;
};

TEST(FormSubmission, FieldsByKindMethodAndCharset) {
  // In the first row the action /s?x=1#f loses both ?x=1 and #f, then the fields follow in
  // document order. The value "a b&c=d" becomes a+b%26c%3Dd, so its own & and = cannot be read as
  // separators.
  const SubmissionCase cases[] = {
      {"GET replaces the action's query and drops its fragment",
       "<form action=\"/s?x=1#f\"><input name=q value=\"a b&c=d\"><input type=hidden name=h value=1></form>", "",
       "utf-8", "http://h.example/s?q=a+b%26c%3Dd&h=1", false, ""},
      {"an empty action submits to the page itself",
       "<form><input name=q value=1></form>", "", "utf-8", "http://h.example/dir/page.html?q=1", false, ""},
      {"checked boxes only, 'on' without a value; one radio of a group",
       "<form method=POST action=p><input type=checkbox name=a checked><input type=checkbox name=b value=v>"
       "<input type=checkbox name=c value=w checked><input type=radio name=r value=1 checked>"
       "<input type=radio name=r value=2></form>",
       "", "utf-8", "http://h.example/dir/p", true, "a=on&c=w&r=1"},
      {"selects give the chosen option's value, else its text; text areas CR LF",
       "<form method=post><select name=s><option value=x>X</option><option selected>  Two  words </option></select>"
       "<select name=e></select><textarea name=t>\nl1\nl2</textarea></form>",
       "", "utf-8", "http://h.example/dir/page.html", true, "s=Two+words&t=l1%0D%0Al2"},
      {"disabled and nameless controls stay out; only the submitter of the buttons",
       "<form method=post><input name=d value=1 disabled><input value=nameless><input type=submit name=go value=Go>"
       "<input type=submit name=other value=Other><button name=b value=bv>B</button><input type=reset name=rs></form>",
       "other", "utf-8", "http://h.example/dir/page.html", true, "other=Other"},
      {"a button element submits its own value",
       "<form method=post><input type=submit name=go value=Go><button name=b value=bv>B</button></form>", "b",
       "utf-8", "http://h.example/dir/page.html", true, "b=bv"},
      {"a GBK page sends GBK bytes", reinterpret_cast<const char*>(u8"<form method=post><input name=n value=\"游戏\"></form>"), "", "gbk",
       "http://h.example/dir/page.html", true, "n=%D3%CE%CF%B7"},
      {"a UTF-8 page sends UTF-8 bytes", reinterpret_cast<const char*>(u8"<form method=post><input name=n value=\"游\"></form>"), "", "utf-8",
       "http://h.example/dir/page.html", true, "n=%E6%B8%B8"},
      {"a GB18030 page sends its four-byte sequences", reinterpret_cast<const char*>(u8"<form method=post><input name=n value=\"한\"></form>"), "",
       "gb18030", "http://h.example/dir/page.html", true, "n=%836%843"},
  };
  for (const SubmissionCase& c : cases) {
    Dom dom;
    dom.Load(std::string("<html><body>") + c.form + "</body></html>");
    Node* form = dom.Elements("form").at(0);
    const Node* submitter = *c.submitter ? ByName(dom, c.submitter) : nullptr;
    // The page address is the base for relative actions: p becomes /dir/p, while a form without an
    // action goes to /dir/page.html.
    const FormSubmission s = BuildSubmission(dom, *form, submitter, "http://h.example/dir/page.html", c.charset);
    EXPECT_EQ(s.url, c.url) << c.what;
    EXPECT_EQ(s.post, c.post) << c.what;
    EXPECT_EQ(s.body, c.body) << c.what;
  }
}

// SetChecked, SetSelectedIndex and SetControlValue change state kept beside the attributes, which
// is why ResetForm can return to the markup.
TEST(FormControls, StateFollowsTheUserOverTheMarkup) {
  Dom dom;
  dom.Load("<body><form><input type=radio name=r id=a checked><input type=radio name=r id=b></form>"
           "<form><input type=radio name=r id=c checked></form>"
           "<select id=s><option>x<optgroup><option selected>y<option>z</optgroup></select>"
           "<input id=t value=orig maxlength=3></body>");
  Node* a = dom.ById("a");
  Node* b = dom.ById("b");
  Node* c = dom.ById("c");
  SetChecked(dom, *b, true);
  EXPECT_FALSE(IsChecked(*a));  // the group is the form's
  EXPECT_TRUE(IsChecked(*b));
  EXPECT_TRUE(IsChecked(*c));   // another form's radio of the same name
  Node* s = dom.ById("s");
  EXPECT_EQ(OptionsOf(*s).size(), 3u);  // options inside groups count
  EXPECT_EQ(SelectedIndex(*s), 1);
  // Indexes count from 0 through the groups in document order: x is 0, y is 1, z is 2. The option
  // has no value attribute, so the control's value is its text.
  SetSelectedIndex(*s, 2);
  EXPECT_EQ(ControlValue(dom, *s), "z");
  // An index past the last option clears the selection instead of being clamped to 2.
  SetSelectedIndex(*s, 9);
  EXPECT_EQ(SelectedIndex(*s), -1);
  // Setting a value picks the option that has it, here by its text, and works from the state with
  // nothing selected.
  SetControlValue(dom, *s, "x");
  EXPECT_EQ(SelectedIndex(*s), 0);
  Node* t = dom.ById("t");
  SetControlValue(dom, *t, "new");
  EXPECT_EQ(ControlValue(dom, *t), "new");
  EXPECT_EQ(*t->Attribute("value"), "orig");  // the markup keeps its value
  ResetForm(dom, *dom.Elements("form").at(0));
  EXPECT_TRUE(IsChecked(*a));
  EXPECT_FALSE(IsChecked(*b));
}

TEST(FormControls, LayoutNamesControlsAndLeavesOutTheirContent) {
  Dom dom;
  dom.Load("<body><input type=hidden name=h><input name=t src=evil.png><select><option>o</select>"
           "<textarea>text</textarea><button>b</button></body>");
  const std::string layout = dom.SerializeForLayout();
  EXPECT_EQ(layout.find("evil.png"), std::string::npos);  // a control's own src does not load
  EXPECT_EQ(layout.find("<option"), std::string::npos);
  EXPECT_EQ(layout.find(">text<"), std::string::npos);
  EXPECT_NE(layout.find(">b</button>"), std::string::npos);
  size_t controls = 0;
  // Restarting at at + 1 steps past the match just counted, otherwise the loop would find it
  // forever.
  for (size_t at = layout.find("src=\"control:"); at != std::string::npos; at = layout.find("src=\"control:", at + 1))
    ++controls;
  EXPECT_EQ(controls, 3u);  // text, select, text area; not the hidden input or the button
  for (Node* n : dom.Elements()) {
    // The made-up source carries the node's id, and reading it back must give the same id.
    if (ControlKindOf(*n) != ControlKind::None) { EXPECT_EQ(ControlOfSource(ControlSource(n->id)), n->id); }
  }
  // 0 means "no control": the control: prefix counts only at the start, so a page's own address
  // cannot pass for control 5.
  EXPECT_EQ(ControlOfSource("http://x/control:5"), 0u);
}

}  // namespace
}  // namespace platform::com
