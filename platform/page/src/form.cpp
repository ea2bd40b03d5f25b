#include "form.h"

#include "address.h"
#include "platform/kernel/codepage.h"
#include "platform/com/text.h"

#include <cstdlib>

namespace platform::com {

namespace {

constexpr char kControlScheme[] = "control:";

std::string TypeOf(const Node& node) {
  const std::string* type = node.Attribute("type");
  return type ? LowerAscii(*type) : std::string();
}

std::string AttributeOr(const Node& node, std::string_view name, std::string fallback = {}) {
  const std::string* value = node.Attribute(name);
  return value ? *value : fallback;
}

void CollectOptions(const Node& node, std::vector<Node*>& out) {
  for (const auto& c : node.children) {
    if (c->IsElement("option")) {
      out.push_back(c.get());
    } else if (c->IsElement("optgroup")) {
      CollectOptions(*c, out);
    }
  }
}

void CollectControls(Node& node, std::vector<Node*>& out) {
  for (const auto& c : node.children) {
    if (c->kind != Node::Kind::Element) continue;
    if (c->tag == "input" || c->tag == "select" || c->tag == "textarea" || c->tag == "button") out.push_back(c.get());
    if (c->tag != "form") CollectControls(*c, out);  // nested forms are not part of this one
  }
}

std::string Encode(std::string_view utf8, const std::string& charset) {
  std::string bytes;
  if (charset == "gb18030") {
    bytes = Utf8ToGb18030(utf8);
  } else if (charset == "gbk") {
    bytes = Utf8ToGbk(utf8);
  } else {
    bytes = std::string(utf8);
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
        c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Line ends of submitted text areas are CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

ControlKind ControlKindOf(const Node& node) {
  if (node.kind != Node::Kind::Element) return ControlKind::None;
  if (node.tag == "select") return ControlKind::Select;
  if (node.tag == "textarea") return ControlKind::TextArea;
  if (node.tag != "input") return ControlKind::None;
  const std::string type = TypeOf(node);
  if (type == "hidden" || type == "image" || type == "file") return ControlKind::None;
  if (type == "password") return ControlKind::Password;
  if (type == "checkbox") return ControlKind::Checkbox;
  if (type == "radio") return ControlKind::Radio;
  if (type == "submit") return ControlKind::Submit;
  if (type == "reset") return ControlKind::Reset;
  if (type == "button") return ControlKind::Button;
  return ControlKind::Text;  // text, search, email, number and unknown types
}

std::string ControlSource(uint32_t node_id) { return kControlScheme + std::to_string(node_id); }

uint32_t ControlOfSource(std::string_view src) {
  if (src.substr(0, sizeof kControlScheme - 1) != kControlScheme) return 0;
  return static_cast<uint32_t>(std::strtoul(std::string(src.substr(sizeof kControlScheme - 1)).c_str(), nullptr, 10));
}

bool IsDisabled(const Node& node) { return node.Attribute("disabled") != nullptr; }

std::string ControlValue(const Dom& dom, const Node& node) {
  if (node.form.value) return *node.form.value;
  if (node.IsElement("textarea")) {
    std::string text = dom.TextContent(&node);
    if (!text.empty() && text[0] == '\n') text.erase(0, 1);  // the newline after the start tag is markup
    return text;
  }
  if (node.IsElement("select")) {
    const std::vector<Node*> options = OptionsOf(node);
    const int index = SelectedIndex(node);
    return index >= 0 ? OptionValue(dom, *options[static_cast<size_t>(index)]) : std::string();
  }
  const ControlKind kind = ControlKindOf(node);
  if (kind == ControlKind::Checkbox || kind == ControlKind::Radio) return AttributeOr(node, "value", "on");
  return AttributeOr(node, "value");
}

void SetControlValue(const Dom& dom, Node& node, std::string value) {
  if (node.IsElement("select")) {
    const std::vector<Node*> options = OptionsOf(node);
    for (size_t i = 0; i < options.size(); ++i) {
      if (OptionValue(dom, *options[i]) == value) {
        node.form.selected = static_cast<int>(i);
        return;
      }
    }
    return;
  }
  node.form.value = std::move(value);
}

std::string ButtonCaption(const Node& node) {
  if (const std::string* value = node.Attribute("value")) return *value;
  const ControlKind kind = ControlKindOf(node);
  if (kind == ControlKind::Submit) return reinterpret_cast<const char*>(u8"提交");
  if (kind == ControlKind::Reset) return reinterpret_cast<const char*>(u8"重置");
  return {};
}

bool IsChecked(const Node& node) {
  if (node.form.checked) return *node.form.checked;
  return node.Attribute("checked") != nullptr;
}

void SetChecked(Dom& dom, Node& node, bool checked) {
  node.form.checked = checked;
  if (!checked || ControlKindOf(node) != ControlKind::Radio) return;
  const std::string name = AttributeOr(node, "name");
  if (name.empty()) return;
  Node* form = FormOf(&node);
  for (Node* other : dom.Elements("input")) {
    if (other == &node || ControlKindOf(*other) != ControlKind::Radio || FormOf(other) != form) continue;
    if (AttributeOr(*other, "name") == name) other->form.checked = false;
  }
}

std::vector<Node*> OptionsOf(const Node& select) {
  std::vector<Node*> out;
  CollectOptions(select, out);
  return out;
}

std::string OptionText(const Dom& dom, const Node& option) { return CollapseSpaces(dom.TextContent(&option)); }

std::string OptionValue(const Dom& dom, const Node& option) {
  if (const std::string* value = option.Attribute("value")) return *value;
  return OptionText(dom, option);
}

int SelectedIndex(const Node& select) {
  const std::vector<Node*> options = OptionsOf(select);
  if (options.empty()) return -1;
  if (select.form.selected && *select.form.selected >= -1 &&
      *select.form.selected < static_cast<int>(options.size()))
    return *select.form.selected;
  int chosen = 0;
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i]->Attribute("selected")) chosen = static_cast<int>(i);
  }
  return chosen;
}

void SetSelectedIndex(Node& select, int index) {
  const int count = static_cast<int>(OptionsOf(select).size());
  select.form.selected = index >= 0 && index < count ? index : -1;
}

void ResetForm(Dom&, Node& form) {
  for (Node* control : ControlsOf(form)) control->form = Node::FormState{};
}

Node* FormOf(Node* control) {
  for (Node* n = control ? control->parent : nullptr; n; n = n->parent) {
    if (n->IsElement("form")) return n;
  }
  return nullptr;
}

std::vector<Node*> ControlsOf(Node& form) {
  std::vector<Node*> out;
  CollectControls(form, out);
  return out;
}

FormSubmission BuildSubmission(const Dom& dom, Node& form, const Node* submitter, const std::string& page_url,
                               const std::string& charset) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (Node* control : ControlsOf(form)) {
    const std::string name = AttributeOr(*control, "name");
    if (name.empty() || IsDisabled(*control)) continue;
    if (control->IsElement("button")) {
      if (control == submitter) fields.emplace_back(name, AttributeOr(*control, "value"));
      continue;
    }
    const std::string type = TypeOf(*control);
    switch (ControlKindOf(*control)) {
      case ControlKind::Checkbox:
      case ControlKind::Radio:
        if (IsChecked(*control)) fields.emplace_back(name, ControlValue(dom, *control));
        break;
      case ControlKind::Submit:
        if (control == submitter) fields.emplace_back(name, ButtonCaption(*control));
        break;
      case ControlKind::Reset:
      case ControlKind::Button:
        break;
      case ControlKind::Select:
        if (SelectedIndex(*control) >= 0) fields.emplace_back(name, ControlValue(dom, *control));
        break;
      case ControlKind::TextArea:
        fields.emplace_back(name, WithCrLf(ControlValue(dom, *control)));
        break;
      case ControlKind::None:
        if (type == "hidden") fields.emplace_back(name, ControlValue(dom, *control));
        break;
      default:
        fields.emplace_back(name, ControlValue(dom, *control));
        break;
    }
  }
  std::string data;
  for (const auto& [name, value] : fields) {
    if (!data.empty()) data += '&';
    data += Encode(name, charset) + "=" + Encode(value, charset);
  }
  FormSubmission out;
  const std::string action = AttributeOr(form, "action");
  std::string url = ResolveAddress(page_url, action.empty() ? page_url : action).url;
  out.post = LowerAscii(AttributeOr(form, "method")) == "post";
  out.target = AttributeOr(form, "target");
  if (out.post) {
    out.body = data;
  } else {
    url = url.substr(0, url.find('#'));
    url = url.substr(0, url.find('?')) + "?" + data;
  }
  out.url = url;
  return out;
}

}  // namespace platform::com
