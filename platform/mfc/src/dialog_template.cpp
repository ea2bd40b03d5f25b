#include "dialog_template.h"

#include "platform/kernel/codepage.h"
#include "platform/mfc/afxcmn.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace platform::mfc::detail {
namespace {

#define S(name) {#name, name}
const std::unordered_map<std::string_view, DWORD>& StyleNames() {
  static const std::unordered_map<std::string_view, DWORD> names = {
      S(WS_OVERLAPPED), S(WS_POPUP), S(WS_CHILD), S(WS_MINIMIZE), S(WS_VISIBLE), S(WS_DISABLED),
      S(WS_CLIPSIBLINGS), S(WS_CLIPCHILDREN), S(WS_MAXIMIZE), S(WS_CAPTION), S(WS_BORDER), S(WS_DLGFRAME),
      S(WS_VSCROLL), S(WS_HSCROLL), S(WS_SYSMENU), S(WS_THICKFRAME), S(WS_GROUP), S(WS_TABSTOP),
      S(WS_MINIMIZEBOX), S(WS_MAXIMIZEBOX), S(WS_OVERLAPPEDWINDOW), S(WS_POPUPWINDOW),
      S(WS_EX_DLGMODALFRAME), S(WS_EX_TOPMOST), S(WS_EX_TRANSPARENT), S(WS_EX_TOOLWINDOW), S(WS_EX_WINDOWEDGE),
      S(WS_EX_CLIENTEDGE), S(WS_EX_STATICEDGE), S(WS_EX_APPWINDOW), S(WS_EX_LAYERED), S(WS_EX_NOACTIVATE),
      S(WS_EX_CONTROLPARENT), S(WS_EX_LEFTSCROLLBAR),
      S(DS_ABSALIGN), S(DS_SYSMODAL), S(DS_3DLOOK), S(DS_FIXEDSYS), S(DS_SETFONT), S(DS_MODALFRAME),
      S(DS_NOIDLEMSG), S(DS_SETFOREGROUND), S(DS_CONTROL), S(DS_CENTER), S(DS_CENTERMOUSE),
      S(BS_PUSHBUTTON), S(BS_DEFPUSHBUTTON), S(BS_CHECKBOX), S(BS_AUTOCHECKBOX), S(BS_RADIOBUTTON),
      S(BS_3STATE), S(BS_AUTO3STATE), S(BS_GROUPBOX), S(BS_AUTORADIOBUTTON), S(BS_OWNERDRAW), S(BS_BITMAP),
      S(BS_ICON), S(BS_LEFT), S(BS_RIGHT), S(BS_CENTER), S(BS_PUSHLIKE), S(BS_MULTILINE), S(BS_NOTIFY),
      S(BS_FLAT), S(BS_LEFTTEXT),
      S(ES_LEFT), S(ES_CENTER), S(ES_RIGHT), S(ES_MULTILINE), S(ES_UPPERCASE), S(ES_LOWERCASE),
      S(ES_PASSWORD), S(ES_AUTOVSCROLL), S(ES_AUTOHSCROLL), S(ES_NOHIDESEL), S(ES_READONLY),
      S(ES_WANTRETURN), S(ES_NUMBER),
      S(SS_LEFT), S(SS_CENTER), S(SS_RIGHT), S(SS_ICON), S(SS_BLACKRECT), S(SS_WHITERECT), S(SS_SIMPLE),
      S(SS_LEFTNOWORDWRAP), S(SS_OWNERDRAW), S(SS_BITMAP), S(SS_ETCHEDFRAME), S(SS_NOPREFIX), S(SS_NOTIFY),
      S(SS_CENTERIMAGE), S(SS_SUNKEN),
      S(LBS_NOTIFY), S(LBS_SORT), S(LBS_NOREDRAW), S(LBS_MULTIPLESEL), S(LBS_OWNERDRAWFIXED),
      S(LBS_OWNERDRAWVARIABLE), S(LBS_HASSTRINGS), S(LBS_USETABSTOPS), S(LBS_NOINTEGRALHEIGHT),
      S(LBS_WANTKEYBOARDINPUT), S(LBS_EXTENDEDSEL), S(LBS_NOSEL), S(LBS_STANDARD),
      S(CBS_SIMPLE), S(CBS_DROPDOWN), S(CBS_DROPDOWNLIST), S(CBS_OWNERDRAWFIXED), S(CBS_OWNERDRAWVARIABLE),
      S(CBS_AUTOHSCROLL), S(CBS_SORT), S(CBS_HASSTRINGS), S(CBS_NOINTEGRALHEIGHT), S(CBS_DISABLENOSCROLL),
      S(SBS_HORZ), S(SBS_VERT),
      S(TVS_HASBUTTONS), S(TVS_HASLINES), S(TVS_LINESATROOT), S(TVS_EDITLABELS), S(TVS_DISABLEDRAGDROP),
      S(TVS_SHOWSELALWAYS), S(TVS_NOTOOLTIPS), S(TVS_TRACKSELECT), S(TVS_SINGLEEXPAND), S(TVS_FULLROWSELECT),
      S(TVS_NOSCROLL), S(TVS_NOHSCROLL),
      S(LVS_ICON), S(LVS_REPORT), S(LVS_SMALLICON), S(LVS_LIST), S(LVS_SINGLESEL), S(LVS_SHOWSELALWAYS),
      S(LVS_SORTASCENDING), S(LVS_SORTDESCENDING), S(LVS_SHAREIMAGELISTS), S(LVS_NOLABELWRAP),
      S(LVS_OWNERDRAWFIXED), S(LVS_NOSCROLL), S(LVS_NOCOLUMNHEADER), S(LVS_NOSORTHEADER),
      S(HDS_BUTTONS), S(HDS_HOTTRACK), S(HDS_HIDDEN), S(HDS_FULLDRAG),
      S(PBS_SMOOTH), S(PBS_VERTICAL),
      S(TTS_ALWAYSTIP), S(TTS_NOPREFIX), S(TTS_BALLOON), S(TTS_NOANIMATE), S(TTS_NOFADE),
  };
  return names;
}
#undef S

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits a line into words; "quoted text" is one word (\" and \\ escapes).
bool Tokenize(std::string_view line, std::vector<std::string>* out, std::vector<bool>* quoted, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        *error = "unterminated text";
        return false;
      }
      out->push_back(word);
      quoted->push_back(true);
      continue;
    }
    size_t start = i;
    // A style expression may hold spaces around '|'; the tokenizer keeps
    // words apart and the caller joins the rest of the line.
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    out->emplace_back(line.substr(start, i - start));
    quoted->push_back(false);
  }
  return true;
}

bool ParseInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (*end != '\0') return false;
  *out = static_cast<int>(v);
  return true;
}

std::string ToGbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

}  // namespace

std::optional<DWORD> ParseStyleExpression(std::string_view text, DWORD start, std::string* error) {
  DWORD value = start;
  if (Trim(text).empty()) return value;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t bar = text.find('|', pos);
    std::string_view part = Trim(text.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos));
    pos = bar == std::string_view::npos ? text.size() + 1 : bar + 1;
    if (part.empty()) {
      *error = "empty style";
      return std::nullopt;
    }
    bool remove = part.front() == '~';
    if (remove) part = Trim(part.substr(1));
    DWORD bits;
    if (std::isdigit(static_cast<unsigned char>(part.front()))) {
      char* end = nullptr;
      std::string s(part);
      unsigned long v = std::strtoul(s.c_str(), &end, 0);
      if (*end != '\0') {
        *error = "bad number " + s;
        return std::nullopt;
      }
      bits = static_cast<DWORD>(v);
    } else {
      auto it = StyleNames().find(part);
      if (it == StyleNames().end()) {
        *error = "unknown style " + std::string(part);
        return std::nullopt;
      }
      bits = it->second;
    }
    value = remove ? (value & ~bits) : (value | bits);
  }
  return value;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error) {
  DialogTemplate t;
  bool have_dialog = false;
  int line_no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = Trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++line_no;
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& what) {
      *error = "line " + std::to_string(line_no) + ": " + what;
      return std::nullopt;
    };
    size_t sp = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, sp);
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : Trim(line.substr(sp));
    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string why;
    if (keyword == "style" || keyword == "exstyle") {
      auto v = ParseStyleExpression(rest, 0, &why);
      if (!v) return fail(why);
      (keyword == "style" ? t.style : t.ex_style) = *v;
      continue;
    }
    if (!Tokenize(rest, &words, &quoted, &why)) return fail(why);
    if (keyword == "dialog") {
      if (words.size() != 4 || !ParseInt(words[0], &t.x) || !ParseInt(words[1], &t.y) || !ParseInt(words[2], &t.cx) ||
          !ParseInt(words[3], &t.cy) || t.cx < 0 || t.cy < 0) {
        return fail("dialog needs x y width height");
      }
      have_dialog = true;
    } else if (keyword == "caption") {
      if (words.size() != 1 || !quoted[0]) return fail("caption needs one quoted text");
      t.caption = ToGbk(words[0]);
    } else if (keyword == "font") {
      if (words.size() != 2 || !ParseInt(words[0], &t.font_points) || !quoted[1] || t.font_points <= 0) {
        return fail("font needs points and a quoted face");
      }
      t.font_face = ToGbk(words[1]);
    } else if (keyword == "control") {
      // control <id> <class> "<text>" x y cx cy [style expression] [, exstyle expression]
      ControlTemplate c;
      if (words.size() < 7 || !quoted[2]) return fail("control needs id class \"text\" x y width height [style]");
      if (!ParseInt(words[0], &c.id) || !ParseInt(words[3], &c.x) || !ParseInt(words[4], &c.y) ||
          !ParseInt(words[5], &c.cx) || !ParseInt(words[6], &c.cy) || c.cx < 0 || c.cy < 0) {
        return fail("bad number in control");
      }
      c.class_name = words[1];
      c.text = ToGbk(words[2]);
      std::string tail;
      for (size_t i = 7; i < words.size(); ++i) tail += (i > 7 ? " " : "") + words[i];
      std::string_view style_text = tail, ex_text;
      if (size_t comma = tail.find(','); comma != std::string::npos) {
        style_text = Trim(std::string_view(tail).substr(0, comma));
        ex_text = Trim(std::string_view(tail).substr(comma + 1));
      }
      auto style = ParseStyleExpression(style_text, WS_CHILD | WS_VISIBLE, &why);
      if (!style) return fail(why);
      c.style = *style | WS_CHILD;
      if (!ex_text.empty()) {
        auto ex = ParseStyleExpression(ex_text, 0, &why);
        if (!ex) return fail(why);
        c.ex_style = *ex;
      }
      t.controls.push_back(std::move(c));
    } else {
      return fail("unknown keyword " + std::string(keyword));
    }
  }
  if (!have_dialog) {
    *error = "no dialog line";
    return std::nullopt;
  }
  return t;
}

}  // namespace platform::mfc::detail
