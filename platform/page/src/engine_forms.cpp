// The engine's form controls: focus, clicks, keys and typed text, the open
// list of a select, and submission.
#include "engine.h"

#include "form.h"
#include "platform/kernel/codepage.h"
#include "platform/user/winuser.h"
#include "platform/com/text.h"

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

// Characters (not bytes) of UTF-8 text.
size_t CountChars(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

void EraseLastChar(std::string& utf8) {
  while (!utf8.empty()) {
    const unsigned char c = static_cast<unsigned char>(utf8.back());
    utf8.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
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
  return true;
}

void Engine::Focus(uint32_t nid) {
  if (open_list_ && open_list_ != nid) open_list_ = 0;
  if (nid == focus_) return;
  focus_ = nid;
  pending_lead_ = -1;
  if (nid) events_.TakeFocus();
  events_.Invalidate();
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
  Dom& dom = document_->dom;
  // A button element is found from anything inside it.
  for (Node* n = node; n; n = n->parent) {
    if (!IsButtonElement(*n)) continue;
    if (IsDisabled(*n)) {
      Focus(0);
      return true;
    }
    Focus(n->id);
    const std::string* type = n->Attribute("type");
    const std::string kind = type ? LowerAscii(*type) : "submit";
    Node* form = FormOf(n);
    if (form && kind == "submit") Submit(form, n);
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
  Focus(node->id);
  switch (kind) {
    case ControlKind::Checkbox:
      SetChecked(dom, *node, !IsChecked(*node));
      break;
    case ControlKind::Radio:
      SetChecked(dom, *node, true);
      break;
    case ControlKind::Select:
      open_list_ = open_list_ == node->id ? 0 : node->id;
      break;
    case ControlKind::Submit:
      if (Node* form = FormOf(node)) Submit(form, node);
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
    SetSelectedIndex(*select, row);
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
  if (ControlKindOf(*node) != ControlKind::Select) return false;
  const int count = static_cast<int>(OptionsOf(*node).size());
  const int at = SelectedIndex(*node);
  switch (vk) {
    case VK_UP:
      if (at > 0) SetSelectedIndex(*node, at - 1);
      break;
    case VK_DOWN:
      if (at + 1 < count) SetSelectedIndex(*node, at + 1);
      break;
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
  Dom& dom = document_->dom;
  const ControlKind kind = ControlKindOf(*node);
  switch (kind) {
    case ControlKind::Text:
    case ControlKind::Password:
    case ControlKind::TextArea: {
      if (node->Attribute("readonly")) return true;
      std::string value = ControlValue(dom, *node);
      if (cp == '\b') {
        EraseLastChar(value);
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
        Submit(form, submitter);
        return true;
      } else if (cp == '\r' || cp == '\n') {
        value += '\n';
      } else if (cp >= 0x20 && cp != 0x7F) {
        const int limit = NumberAttribute(*node, "maxlength");
        if (node->Attribute("maxlength") && static_cast<int>(CountChars(value)) >= limit) return true;
        AppendUtf8(value, cp);
      } else {
        return true;
      }
      SetControlValue(dom, *node, value);
      break;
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
