// The configuration classes of "TextCtrl" and "EditCtrl": their own
// attributes as a table of (key, form, field), read and set in the table's
// order after the common ones.
#pragma once

#include "chess/controls/gui_cfg.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

namespace chess::controls {

// How an attribute's text is read. Apply looks at it just for int32_t and uint32_t fields, where
// the type alone can't tell kNumber, kInteger and kLineAlign apart; for other types the field's
// own type picks the parser.
enum class FieldForm { kNumber, kInteger, kText, kFlag, kChar, kLineAlign, kByte, kPair };

template <typename Fields>
struct FieldRule {
  const char* key;
  FieldForm form;
  // The type of the member pointer selects the variant's alternative, so a rule can name a field
  // without having an object; Apply binds it to fields_ later.
  std::variant<int32_t Fields::*, uint32_t Fields::*, bool Fields::*, std::string Fields::*, char Fields::*,
               uint8_t Fields::*, GuiPair Fields::*>
      field;
};

struct TextCtrlFields {
  int32_t lineLimit = 512;
  std::string text;
  bool endEllipsis = false;
  bool wordBreak = false;
  uint32_t textColor = 0xFFFFFFFFu;
  uint32_t backColor = 0;
  std::string fontName = "宋体";
  int32_t fontSize = 12;
  uint32_t style = 0;
  uint32_t styleEx = 0;
  int32_t horLayout = -1;
  int32_t verLayout = 0;
  bool autoSize = true;
  // The bound belongs in the declaration, because FieldsCfg runs a range-for over kRules and that
  // needs a complete array type. It changes together with the table's definition.
  static const FieldRule<TextCtrlFields> kRules[13];
};

struct EditCtrlFields {
  std::string text;
  int32_t lineLimit = 512;
  char passwordChar = '*';
  bool encrypt = false;
  bool modified = false;
  bool noHideSel = true;
  bool readOnly = false;
  uint32_t caretColor = 0xFF000000u;
  uint32_t textColor = 0xFF000000u;
  uint32_t selectColor = 0xFF00FF00u;
  uint32_t selBackColor = 0xFF000000u;
  std::string fontName = "宋体";
  int32_t fontSize = 12;
  uint32_t style = 0;
  uint32_t styleEx = 0;
  bool focusActive = false;
  static const FieldRule<EditCtrlFields> kRules[16];
};

template <typename Fields>
class FieldsCfg : public GuiCfg {
 public:
  void ResetRecord() override {
    GuiCfg::ResetRecord();
    // Back to the defaults written in the struct, so that a reused record carries nothing over
    // into attributes the next node omits.
    fields_ = Fields{};
  }
  bool ReadExtraAttributes() override {
    for (const FieldRule<Fields>& rule : Fields::kRules) Apply(rule, Attr(rule.key));
    return true;
  }
  // A name that matches no rule changes nothing and still gives true. A null name is stopped
  // before strcmp, which can't take one.
  bool SetExtraAttribute(const char* name, const char* value) override {
    for (const FieldRule<Fields>& rule : Fields::kRules)
      if (name != nullptr && std::strcmp(name, rule.key) == 0) Apply(rule, value);
    return true;
  }
  const Fields& fields() const { return fields_; }

 private:
  // The text in the rule's form; an absent one keeps the field.
  void Apply(const FieldRule<Fields>& rule, const char* text) {
    std::visit(
        [&](auto member) {
          auto& field = fields_.*member;
          using T = std::remove_reference_t<decltype(field)>;
          if constexpr (std::is_same_v<T, bool>) {
            ParseGuiFlag(text, &field, field);
          } else if constexpr (std::is_same_v<T, std::string>) {
            ParseGuiText(text, &field, field);
          } else if constexpr (std::is_same_v<T, char>) {
            ParseGuiChar(text, &field, field);
          } else if constexpr (std::is_same_v<T, uint8_t>) {
            ParseGuiByte(text, &field, field);
          } else if constexpr (std::is_same_v<T, GuiPair>) {
            ParseGuiPair(text, &field, field);
          } else {
            // Both integer types pass through int32_t: a uint32_t default of 0xFFFFFFFF becomes -1
            // here and is cast back to 0xFFFFFFFF when the text is absent. A form other than the
            // three below leaves the field as it was.
            int32_t value = static_cast<int32_t>(field);
            if (rule.form == FieldForm::kInteger) ParseGuiInteger(text, &value, value);
            if (rule.form == FieldForm::kNumber) ParseGuiNumber(text, &value, value);
            if (rule.form == FieldForm::kLineAlign) ParseLineAlign(text, &value, value);
            field = static_cast<T>(value);
          }
        },
        rule.field);
  }
  Fields fields_;
};

using TextCtrlCfg = FieldsCfg<TextCtrlFields>;
using EditCtrlCfg = FieldsCfg<EditCtrlFields>;

}  // namespace chess::controls
