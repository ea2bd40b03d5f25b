#include "chess/controls/text_cfgs.h"

namespace chess::controls {

using F = FieldForm;
using T = TextCtrlFields;
using E = EditCtrlFields;

const FieldRule<TextCtrlFields> TextCtrlFields::kRules[13] = {
    {"LineLimit", F::kNumber, &T::lineLimit},    {"Text", F::kText, &T::text},
    {"EndEllipsis", F::kFlag, &T::endEllipsis},  {"WordBreak", F::kFlag, &T::wordBreak},
    {"TextColor", F::kInteger, &T::textColor},   {"BackColor", F::kInteger, &T::backColor},
    {"FontName", F::kText, &T::fontName},        {"FontSize", F::kNumber, &T::fontSize},
    {"Style", F::kInteger, &T::style},           {"StyleEx", F::kInteger, &T::styleEx},
    {"HorLayout", F::kLineAlign, &T::horLayout}, {"VerLayout", F::kLineAlign, &T::verLayout},
    {"AutoSize", F::kFlag, &T::autoSize},
};

const FieldRule<EditCtrlFields> EditCtrlFields::kRules[16] = {
    {"Text", F::kText, &E::text},                {"LineLimit", F::kNumber, &E::lineLimit},
    {"PasswordChar", F::kChar, &E::passwordChar}, {"Encrypt", F::kFlag, &E::encrypt},
    {"Modified", F::kFlag, &E::modified},        {"NoHideSel", F::kFlag, &E::noHideSel},
    {"ReadOnly", F::kFlag, &E::readOnly},        {"CaretColor", F::kInteger, &E::caretColor},
    {"TextColor", F::kInteger, &E::textColor},   {"SelectColor", F::kInteger, &E::selectColor},
    {"SelBackColor", F::kInteger, &E::selBackColor}, {"FontName", F::kText, &E::fontName},
    {"FontSize", F::kNumber, &E::fontSize},      {"Style", F::kInteger, &E::style},
    {"StyleEx", F::kInteger, &E::styleEx},       {"FocusActive", F::kFlag, &E::focusActive},
};

}  // namespace chess::controls
