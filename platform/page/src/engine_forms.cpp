// The engine's form controls: focus, clicks, keys and typed text, the open
// list of a select, and submission.
#include "engine.h"

#include "form.h"
#include "platform/kernel/codepage.h"
#include "platform/user/winuser.h"
#include "platform/com/text.h"

#include <algorithm>
#include <cstdlib>

namespace platform::com {

namespace {

int NumberAttribute(const Node& node, std::string_view name) {
  const std::string* value = node.Attribute(name);
  return value ? std::atoi(value->c_str()) : 0;
}

bool IsButtonElement(const Node& node) { return node.IsElement("button"); }

bool Focusable(const Node& node) {
  return (ControlKindOf(node) != ControlKind::None || IsButtonElement(node)) && !IsDisabled(node);
}

bool IsTextField(const Node& node) {
  const ControlKind kind = ControlKindOf(node);
  return kind == ControlKind::Text || kind == ControlKind::Password || kind == ControlKind::TextArea;
}

// Characters (not UTF-16 units) of a text.
size_t CountChars(std::u16string_view text) {
  size_t n = 0;
  for (char16_t c : text) n += (c & 0xFC00) != 0xDC00;
  return n;
}

bool Low(char16_t c) { return (c & 0xFC00) == 0xDC00; }

// One character left or right of an offset, stepping over surrogate pairs.
size_t Previous(const std::u16string& text, size_t at) {
  if (at == 0) return 0;
  --at;
  if (at > 0 && Low(text[at])) --at;
  return at;
}
size_t Next(const std::u16string& text, size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  if (at < text.size() && Low(text[at])) ++at;
  return at;
}

}  // namespace

Node* Engine::FocusedNode() {
  if (!document_ || !focus_) return nullptr;
  Node* node = document_->dom.ByNodeId(focus_);
  if (!node) focus_ = 0;
  return node;
}

bool Engine::LookOfControl(uint32_t nid, ControlLook* look) {
  if (!document_) return false;
  Node* node = document_->dom.ByNodeId(nid);
  if (!node) return false;
  const ControlKind kind = ControlKindOf(*node);
  if (kind == ControlKind::None) return false;
  const Dom& dom = document_->dom;
  look->kind = kind;
  look->focused = nid == focus_;
  look->disabled = IsDisabled(*node);
  look->checked = IsChecked(*node);
  switch (kind) {
    case ControlKind::Submit:
    case ControlKind::Reset:
    case ControlKind::Button:
      look->text = ButtonCaption(*node);
      break;
    case ControlKind::Select: {
      for (const Node* option : OptionsOf(*node)) look->options.push_back(OptionText(dom, *option));
      look->selected = SelectedIndex(*node);
      if (look->selected >= 0) look->text = look->options[static_cast<size_t>(look->selected)];
      break;
    }
    case ControlKind::TextArea:
      look->text = ControlValue(dom, *node);
      look->columns = NumberAttribute(*node, "cols");
      look->rows = NumberAttribute(*node, "rows");
      break;
    default:
      look->text = ControlValue(dom, *node);
      look->columns = NumberAttribute(*node, "size");
      break;
  }
  if (look->focused && IsTextField(*node)) {
    const size_t size = Utf8ToUtf16(look->text).size();
    look->caret = std::min(caret_, size);
    look->selection_start = std::min(anchor_, size);
    look->selection_end = look->caret;
  }
  return true;
}

void Engine::Focus(uint32_t nid) {
  if (open_list_ && open_list_ != nid) open_list_ = 0;
  if (nid == focus_) return;
  // A field left with another value than it had fires "change".
  if (Node* old = FocusedNode(); old && IsTextField(*old) && ControlValue(document_->dom, *old) != focus_value_) {
    const uint32_t left = old->id;
    focus_ = 0;
    if (!FireFormEvent(left, "change")) return;
  }
  focus_ = nid;
  pending_lead_ = -1;
  selecting_ = false;
  Node* node = FocusedNode();
  if (node && IsTextField(*node)) {
    focus_value_ = ControlValue(document_->dom, *node);
    caret_ = anchor_ = Utf8ToUtf16(focus_value_).size();
  }
  if (nid) events_.TakeFocus();
  events_.Invalidate();
}

bool Engine::FireFormEvent(uint32_t node, const char* type) {
  if (!document_ || !document_->script) return document_ != nullptr;
  const uint64_t serial = document_serial_;
  Script* script = document_->script.get();
  InScript([&] { return script->DispatchEvent(node, type, true); });
  return document_ && serial == document_serial_;
}

void Engine::RequestSubmit(Node* form, const Node* submitter) {
  if (!document_ || !form) return;
  const uint32_t form_id = form->id, submitter_id = submitter ? submitter->id : 0;
  if (document_->script) {
    const uint64_t serial = document_serial_;
    Script* script = document_->script.get();
    const bool kept = InScript([&] { return script->DispatchEvent(form_id, "submit", true); });
    if (!document_ || serial != document_serial_) return;
    if (kept) {
      events_.Invalidate();
      return;
    }
  }
  Node* still = document_->dom.ByNodeId(form_id);
  if (still) Submit(still, submitter_id ? document_->dom.ByNodeId(submitter_id) : nullptr);
}

Node* Engine::LabelledControl(Node* node) {
  for (Node* n = node; n; n = n->parent) {
    if (!n->IsElement("label")) continue;
    if (const std::string* target = n->Attribute("for")) {
      Node* control = document_->dom.ById(*target);
      return control && ControlKindOf(*control) != ControlKind::None ? control : nullptr;
    }
    // A label around its control.
    std::vector<Node*> inside{n};
    for (size_t i = 0; i < inside.size(); ++i) {
      if (inside[i] != n && ControlKindOf(*inside[i]) != ControlKind::None) return inside[i];
      for (auto& child : inside[i]->children) inside.push_back(child.get());
    }
    return nullptr;
  }
  return nullptr;
}

std::u16string Engine::FieldText(const Node& node) { return Utf8ToUtf16(ControlValue(document_->dom, node)); }

void Engine::ReplaceSelection(Node& node, std::u16string text) {
  if (node.Attribute("readonly")) return;
  std::u16string value = FieldText(node);
  const size_t from = std::min({anchor_, caret_, value.size()});
  const size_t to = std::min(std::max(anchor_, caret_), value.size());
  if (node.Attribute("maxlength")) {
    const size_t limit = static_cast<size_t>(std::max(0, NumberAttribute(node, "maxlength")));
    const size_t kept = CountChars(value) - CountChars(std::u16string_view(value).substr(from, to - from));
    size_t room = limit > kept ? limit - kept : 0, cut = 0;
    while (cut < text.size() && room > 0) {
      cut = Next(text, cut);
      --room;
    }
    text.resize(cut);
  }
  if (from == to && text.empty()) return;
  value.replace(from, to - from, text);
  caret_ = anchor_ = from + text.size();
  SetControlValue(document_->dom, node, Utf16ToUtf8(value));
  events_.Invalidate();
  FireFormEvent(node.id, "input");
}

bool Engine::EditKey(Node& node, UINT vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  const std::u16string text = FieldText(node);
  caret_ = std::min(caret_, text.size());
  anchor_ = std::min(anchor_, text.size());
  const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  const bool area = ControlKindOf(node) == ControlKind::TextArea;
  auto move = [&](size_t to_offset) {
    caret_ = to_offset;
    if (!shift) anchor_ = caret_;
  };
  switch (vk) {
    case VK_LEFT:
      move(!shift && from != to ? from : Previous(text, caret_));
      break;
    case VK_RIGHT:
      move(!shift && from != to ? to : Next(text, caret_));
      break;
    case VK_HOME: {
      const size_t line = area ? text.rfind(u'\n', caret_ == 0 ? 0 : caret_ - 1) : std::u16string::npos;
      move(line == std::u16string::npos || (caret_ == 0) ? 0 : line + 1);
      break;
    }
    case VK_END: {
      const size_t line = area ? text.find(u'\n', caret_) : std::u16string::npos;
      move(line == std::u16string::npos ? text.size() : line);
      break;
    }
    case VK_DELETE:
      if (from == to) caret_ = Next(text, caret_);
      ReplaceSelection(node, u"");
      return true;
    default: {
      if (!control) return false;
      const bool password = ControlKindOf(node) == ControlKind::Password;
      if (vk == 'A') {
        anchor_ = 0;
        caret_ = text.size();
      } else if ((vk == 'C' || vk == 'X') && !password) {
        if (from != to) events_.CopyText(Utf16ToUtf8(text.substr(from, to - from)));
        if (vk == 'X') ReplaceSelection(node, u"");
      } else if (vk == 'V') {
        std::u16string pasted = Utf8ToUtf16(events_.PastedText());
        pasted.erase(std::remove(pasted.begin(), pasted.end(), u'\n'), pasted.end());
        if (!area) std::replace(pasted.begin(), pasted.end(), u'\n', u' ');
        ReplaceSelection(node, pasted);
      } else {
        return false;
      }
    }
  }
  events_.Invalidate();
  return true;
}

bool Engine::PressInField(int page_x, int page_y) {
  selecting_ = selection_dragged_ = false;
  if (!document_) return false;
  const uint32_t nid = view_.NodeAt(page_x, page_y);
  Node* node = nid ? document_->dom.ByNodeId(nid) : nullptr;
  if (!node || !IsTextField(*node) || IsDisabled(*node)) return false;
  const bool extend = node->id == focus_ && GetKeyState(VK_SHIFT) < 0;
  const uint64_t serial = document_serial_;
  Focus(node->id);
  if (!document_ || serial != document_serial_ || focus_ != nid) return false;
  ControlLook look;
  LookOfControl(nid, &look);
  caret_ = view_.CaretAt(look, view_.ContentBoxOf(nid), page_x, page_y);
  if (!extend) anchor_ = caret_;
  selecting_ = true;
  events_.Invalidate();
  return true;
}

void Engine::FocusNext(bool backwards) {
  if (!document_) return;
  std::vector<Node*> order;
  for (Node* n : document_->dom.Elements()) {
    if (Focusable(*n)) order.push_back(n);
  }
  if (order.empty()) return;
  size_t at = order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->id == focus_) at = i;
  }
  size_t next;
  if (at == order.size()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  Focus(order[next]->id);
}

bool Engine::ClickControl(Node* node) {
  if (!document_) return false;
  const uint64_t serial = document_serial_;
  // Taking the focus may fire the last field's change, whose handler may
  // replace the document: the control is found again afterwards.
  auto focus = [&](uint32_t id) -> Node* {
    Focus(id);
    return document_ && serial == document_serial_ ? document_->dom.ByNodeId(id) : nullptr;
  };
  // A button element is found from anything inside it.
  for (Node* n = node; n; n = n->parent) {
    if (!IsButtonElement(*n)) continue;
    if (IsDisabled(*n)) {
      Focus(0);
      return true;
    }
    n = focus(n->id);
    if (!n) return true;
    Dom& dom = document_->dom;
    const std::string* type = n->Attribute("type");
    const std::string kind = type ? LowerAscii(*type) : "submit";
    Node* form = FormOf(n);
    if (form && kind == "submit") {
      RequestSubmit(form, n);
      return true;
    }
    if (form && kind == "reset") ResetForm(dom, *form);
    events_.Invalidate();
    return true;
  }
  const ControlKind kind = ControlKindOf(*node);
  if (kind == ControlKind::None) return false;
  if (IsDisabled(*node)) {
    Focus(0);  // a disabled control takes nothing, and the focus leaves the last one
    return true;
  }
  const uint32_t id = node->id;
  node = focus(id);
  if (!node) return true;
  Dom& dom = document_->dom;
  switch (kind) {
    case ControlKind::Checkbox:
    case ControlKind::Radio: {
      const bool was = IsChecked(*node);
      SetChecked(dom, *node, kind == ControlKind::Checkbox ? !was : true);
      events_.Invalidate();
      if (was != IsChecked(*node) && FireFormEvent(id, "input")) FireFormEvent(id, "change");
      return true;
    }
    case ControlKind::Select:
      open_list_ = open_list_ == node->id ? 0 : node->id;
      break;
    case ControlKind::Submit:
      if (Node* form = FormOf(node)) RequestSubmit(form, node);
      return true;
    case ControlKind::Reset:
      if (Node* form = FormOf(node)) ResetForm(dom, *form);
      break;
    default:
      break;
  }
  events_.Invalidate();
  return true;
}

bool Engine::ClickOpenList(int page_x, int page_y) {
  if (!open_list_ || !document_) return false;
  const uint32_t list = open_list_;
  open_list_ = 0;
  events_.Invalidate();
  Node* select = document_->dom.ByNodeId(list);
  if (!select) return false;
  const RECT box = view_.ContentBoxOf(list);
  const std::vector<Node*> options = OptionsOf(*select);
  const int row = view_.SelectListRowAt(box, options.size(), page_x, page_y);
  if (row >= 0) {
    const bool changed = SelectedIndex(*select) != row;
    SetSelectedIndex(*select, row);
    if (changed && FireFormEvent(list, "input")) FireFormEvent(list, "change");
    return true;
  }
  // A click on the select itself only closes its list.
  return view_.NodeAt(page_x, page_y) == list;
}

void Engine::PaintOpenList(HDC dc, const RECT& page_rect) {
  if (!open_list_ || !document_) return;
  Node* select = document_->dom.ByNodeId(open_list_);
  if (!select) return;
  std::vector<std::string> texts;
  for (const Node* option : OptionsOf(*select)) texts.push_back(OptionText(document_->dom, *option));
  view_.DrawSelectList(dc, page_rect, scroll_x_, scroll_y_, view_.ContentBoxOf(open_list_), texts,
                       SelectedIndex(*select));
}

void Engine::Submit(Node* form, const Node* submitter) {
  if (!document_ || !form) return;
  const FormSubmission submission =
      BuildSubmission(document_->dom, *form, submitter, document_->url, document_->charset);
  NavigationRequest request;
  request.url = submission.url;
  request.target_frame = submission.target;
  request.origin = NavigationRequest::Origin::Link;
  if (submission.post) {
    request.has_post = true;
    request.post_data = submission.body;
    request.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
  }
  Navigate(request);
}

void Engine::SubmitForm(uint32_t form) {
  if (!document_) return;
  Node* node = document_->dom.ByNodeId(form);
  if (node && node->IsElement("form")) Submit(node, nullptr);
}

bool Engine::KeyDown(UINT vk) {
  Node* node = FocusedNode();
  if (!node) return ScrollKey(vk);
  if (IsTextField(*node)) return EditKey(*node, vk);
  if (ControlKindOf(*node) != ControlKind::Select) return false;
  const int count = static_cast<int>(OptionsOf(*node).size());
  const int at = SelectedIndex(*node);
  const uint32_t id = node->id;
  switch (vk) {
    case VK_UP:
    case VK_DOWN: {
      const int to = vk == VK_UP ? at - 1 : at + 1;
      if (to < 0 || to >= count) break;
      SetSelectedIndex(*node, to);
      events_.Invalidate();
      if (FireFormEvent(id, "input")) FireFormEvent(id, "change");
      return true;
    }
    case VK_RETURN:
    case VK_ESCAPE:
      open_list_ = 0;
      break;
    default:
      return false;
  }
  events_.Invalidate();
  return true;
}

bool Engine::TypeByte(unsigned char byte) {
  if (!FocusedNode()) return false;
  if (pending_lead_ >= 0) {
    const unsigned code = (static_cast<unsigned>(pending_lead_) << 8) | byte;
    pending_lead_ = -1;
    return TypeGbk(code);
  }
  if (byte >= 0x81 && byte <= 0xFE) {
    pending_lead_ = byte;
    return true;
  }
  return TypeGbk(byte);
}

bool Engine::TypeGbk(unsigned code) {
  if (code < 0x80) return TypeChar(static_cast<char32_t>(code));
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::string utf8 = GbkToUtf8(std::string_view(bytes, code > 0xFF ? 2 : 1));
  // The one character's code point.
  const std::u16string wide = Utf8ToUtf16(utf8);
  if (wide.empty()) return false;
  char32_t cp = wide[0];
  if (wide.size() > 1 && cp >= 0xD800 && cp <= 0xDBFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[1] - 0xDC00);
  return cp == 0xFFFD ? false : TypeChar(cp);
}

bool Engine::TypeChar(char32_t cp) {
  Node* node = FocusedNode();
  if (!node) return false;
  if (cp == '\t') {
    FocusNext(GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  const ControlKind kind = ControlKindOf(*node);
  switch (kind) {
    case ControlKind::Text:
    case ControlKind::Password:
    case ControlKind::TextArea: {
      if (node->Attribute("readonly")) return true;
      if (cp == '\b') {
        // Backspace erases the selection, else the character before the caret.
        if (caret_ == anchor_) caret_ = Previous(FieldText(*node), std::min(caret_, FieldText(*node).size()));
        ReplaceSelection(*node, u"");
        return true;
      } else if (cp == '\r' && kind != ControlKind::TextArea) {
        // Enter in a field submits its form, as its first submit button would.
        Node* form = FormOf(node);
        if (!form) return true;
        const Node* submitter = nullptr;
        for (Node* control : ControlsOf(*form)) {
          if (ControlKindOf(*control) == ControlKind::Submit && !IsDisabled(*control)) {
            submitter = control;
            break;
          }
        }
        RequestSubmit(form, submitter);
        return true;
      } else if (cp == '\r' || cp == '\n') {
        ReplaceSelection(*node, u"\n");
      } else if (cp >= 0x20 && cp != 0x7F) {
        std::string one;
        AppendUtf8(one, cp);
        ReplaceSelection(*node, Utf8ToUtf16(one));
      }
      return true;
    }
    case ControlKind::Checkbox:
    case ControlKind::Radio:
    case ControlKind::Submit:
    case ControlKind::Reset:
    case ControlKind::Button:
      if (cp == ' ' || (cp == '\r' && kind != ControlKind::Checkbox && kind != ControlKind::Radio)) ClickControl(node);
      return true;
    default:
      if (IsButtonElement(*node) && (cp == ' ' || cp == '\r')) ClickControl(node);
      return true;
  }
  events_.Invalidate();
  return true;
}

}  // namespace platform::com
