// Form controls of a page: their kinds and current values, the changes a
// user makes to them, and the data a form submits.
#pragma once

#include "dom.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::com {

// The controls the view draws itself. Hidden inputs, image inputs and
// button elements (drawn from their content) are not among them.
enum class ControlKind { None, Text, Password, Checkbox, Radio, Select, TextArea, Submit, Reset, Button };

ControlKind ControlKindOf(const Node& node);
// The picture address a control is laid out and drawn under.
std::string ControlSource(uint32_t node_id);
// The node id in such an address; 0 for other addresses.
uint32_t ControlOfSource(std::string_view src);

bool IsDisabled(const Node& node);

// The current value: what the user typed or a script set, else the value
// attribute (the text of a text area, the chosen option's value of a select).
std::string ControlValue(const Dom& dom, const Node& node);
// A select takes the first option of that value.
void SetControlValue(const Dom& dom, Node& node, std::string value);
// The caption of a button input ("提交" and "重置" without a value).
std::string ButtonCaption(const Node& node);

bool IsChecked(const Node& node);
// Checking a radio button unchecks the others of its group.
void SetChecked(Dom& dom, Node& node, bool checked);

// A select's options in document order (inside option groups too).
std::vector<Node*> OptionsOf(const Node& select);
std::string OptionText(const Dom& dom, const Node& option);
std::string OptionValue(const Dom& dom, const Node& option);
// The chosen option: the one set last, else the last with `selected`,
// else the first; -1 without options.
int SelectedIndex(const Node& select);
void SetSelectedIndex(Node& select, int index);

// Back to the markup's values, as a reset button does.
void ResetForm(Dom& dom, Node& form);

// The form a control belongs to, or null.
Node* FormOf(Node* control);
// The controls of a form in document order.
std::vector<Node*> ControlsOf(Node& form);

struct FormSubmission {
  std::string url;  // the resolved action, with the data as query for GET
  bool post = false;
  std::string body;  // application/x-www-form-urlencoded, POST only
  std::string target;
};
// What a form sends when `submitter` (a submit button, or null) submits it:
// names and values percent-encoded in the page's charset ("utf-8", "gbk" or
// "gb18030"), space as '+'.
FormSubmission BuildSubmission(const Dom& dom, Node& form, const Node* submitter, const std::string& page_url,
                               const std::string& charset);

}  // namespace platform::com
