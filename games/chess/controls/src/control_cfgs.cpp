/*
 * Binds the attribute names of configuration nodes to members of the field structs. Each row gives
 * the attribute's text, the form its value is read in and the member that receives it. The tables
 * hold data only; the CreateSelf methods of the controls later read the filled structs. The text
 * is what a configuration must spell, so changing it breaks existing nodes, while a member can be
 * renamed freely. An array's length is part of its declaration too: surplus rows fail to compile,
 * and missing rows would leave blank entries.
 */
#include "chess/controls/control_cfgs.h"

namespace chess::controls {

using F = FieldForm;

// The two offsets use the pair form because each one attribute carries both an x and a y.
const FieldRule<HtmlViewFields> HtmlViewFields::kRules[3] = {
    {"URL", F::kText, &HtmlViewFields::url},
    {"HtmlOffset", F::kPair, &HtmlViewFields::htmlOffset},
    {"HtmlEndOffset", F::kPair, &HtmlViewFields::htmlEndOffset},
};

const FieldRule<RichViewFields> RichViewFields::kRules[1] = {{"HtmlFile", F::kText, &RichViewFields::htmlFile}};

using L = ListViewFields;
// Color and BkColor are read as text, unlike the other colours, because each holds lists that
// ListViewStyleOf splits with ParseColourLists.
const FieldRule<ListViewFields> ListViewFields::kRules[19] = {
    {"ResLeft", F::kText, &L::resLeft},         {"ResMiddle", F::kText, &L::resMiddle},
    {"ResRight", F::kText, &L::resRight},       {"TextColor", F::kInteger, &L::textColor},
    {"BorderColor", F::kInteger, &L::borderColor}, {"UseChild", F::kFlag, &L::useChild},
    {"ResHor", F::kText, &L::resHor},           {"ResVer", F::kText, &L::resVer},
    {"DisHor", F::kNumber, &L::disHor},         {"DisVer", F::kNumber, &L::disVer},
    {"StartXHor", F::kNumber, &L::startXHor},   {"StartYVer", F::kNumber, &L::startYVer},
    {"AutoHideHor", F::kFlag, &L::autoHideHor}, {"AutoHideVer", F::kFlag, &L::autoHideVer},
    {"Color", F::kText, &L::color},             {"SelectColor", F::kInteger, &L::selectColor},
    {"SelectBkColor", F::kInteger, &L::selectBkColor}, {"HeadCols", F::kText, &L::headCols},
    {"BkColor", F::kText, &L::bkColor},
};

using B = BorderFontFields;
// FontName is kept at full length here; BoundBorderFont cuts it to 31 bytes when it makes the
// font.
const FieldRule<BorderFontFields> BorderFontFields::kRules[7] = {
    {"Text", F::kText, &B::text},         {"TextColor", F::kInteger, &B::textColor},
    {"BackColor", F::kInteger, &B::backColor}, {"FontName", F::kText, &B::fontName},
    {"FontSize", F::kNumber, &B::fontSize}, {"Style", F::kInteger, &B::style},
    {"StyleEx", F::kInteger, &B::styleEx},
};

using M = MenuCtrlFields;
const FieldRule<MenuCtrlFields> MenuCtrlFields::kRules[5] = {
    {"ItemBackRes", F::kText, &M::itemBackRes},   {"ItemWidth", F::kNumber, &M::itemWidth},
    {"EnableColor", F::kInteger, &M::enableColor}, {"DisableColor", F::kInteger, &M::disableColor},
    {"Vertical", F::kFlag, &M::vertical},
};

// TextColor is applied to the control's warning text, if it has one.
const FieldRule<BlogEditFields> BlogEditFields::kRules[2] = {
    {"Vertical", F::kFlag, &BlogEditFields::vertical},
    {"TextColor", F::kInteger, &BlogEditFields::textColor},
};

using V = MovingTextFields;
// Freq ends up as the interval between texts, and MoveFrame as the number of steps a text moves.
const FieldRule<MovingTextFields> MovingTextFields::kRules[13] = {
    {"LineLimit", F::kNumber, &V::lineLimit},     {"TextColor", F::kInteger, &V::textColor},
    {"BackColor", F::kInteger, &V::backColor},    {"FontName", F::kText, &V::fontName},
    {"FontSize", F::kNumber, &V::fontSize},       {"Style", F::kInteger, &V::style},
    {"StyleEx", F::kInteger, &V::styleEx},        {"Freq", F::kInteger, &V::freq},
    {"MoveWidth", F::kNumber, &V::moveWidth},     {"MoveHeight", F::kNumber, &V::moveHeight},
    {"MoveFrame", F::kNumber, &V::moveFrame},     {"FadeInFrame", F::kNumber, &V::fadeInFrame},
    {"FadeOutFrame", F::kNumber, &V::fadeOutFrame},
};

using C = TextClockFields;
// Text becomes the prefix before the time, and Asc picks counting up instead of down.
const FieldRule<TextClockFields> TextClockFields::kRules[14] = {
    {"LineLimit", F::kNumber, &C::lineLimit},    {"Text", F::kText, &C::text},
    {"EndEllipsis", F::kFlag, &C::endEllipsis},  {"WordBreak", F::kFlag, &C::wordBreak},
    {"TextColor", F::kInteger, &C::textColor},   {"BackColor", F::kInteger, &C::backColor},
    {"FontName", F::kText, &C::fontName},        {"FontSize", F::kNumber, &C::fontSize},
    {"Style", F::kInteger, &C::style},           {"StyleEx", F::kInteger, &C::styleEx},
    {"HorLayout", F::kLineAlign, &C::horLayout}, {"VerLayout", F::kLineAlign, &C::verLayout},
    {"AutoSize", F::kFlag, &C::autoSize},        {"Asc", F::kFlag, &C::asc},
};

const FieldRule<ClockFields> ClockFields::kRules[4] = {
    {"ResNum", F::kText, &ClockFields::resNum},
    {"PtNum", F::kPair, &ClockFields::ptNum},
    {"Time", F::kNumber, &ClockFields::time},
    {"Effect", F::kText, &ClockFields::effect},
};

// ScrollPage and ScrollLine are passed to SetRange beside a fixed range of 100.
const FieldRule<ScrollBarFields> ScrollBarFields::kRules[3] = {
    {"ScrollLine", F::kNumber, &ScrollBarFields::scrollLine},
    {"ScrollPage", F::kNumber, &ScrollBarFields::scrollPage},
    {"Vertical", F::kFlag, &ScrollBarFields::vertical},
};

}  // namespace chess::controls
