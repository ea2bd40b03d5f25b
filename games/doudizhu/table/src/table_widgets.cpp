/*
 * Builds small table elements from digit pictures and text: a two-digit number, a clock face and a
 * text that fades as it moves. Both digit displays need a successful Create before their setters,
 * which use the digit children made there. A floating text is taken from a shared pool, coloured
 * and started; updates then lower its alpha until the end of the movement restores the colour,
 * hides it and notifies. Handing it back to the pool is left to the caller.
 */
#include "doudizhu/table/table_widgets.h"

#include <memory>
#include <vector>

#include "doudizhu/table/table_sounds.h"

namespace doudizhu {
namespace {

constexpr int32_t kClockSize = 118;
constexpr int32_t kClockDigitX = 30;
constexpr int32_t kClockDigitY = 55;
constexpr int32_t kClockTick = 5;

// A digit picture of `digits` added to `parent` at (x, y); null on failure.
engine::GUI* AddDigit(engine::GUI* parent, const char* name, const char* digits, int32_t x, int32_t y) {
  // The unique_ptr frees the digit on either failure; release() comes after the parent has
  // accepted it.
  auto digit = std::make_unique<engine::GUI>();
  if (digit->CreateWithAnimation(name, digits, 0, 0, parent, nullptr) == 0) return nullptr;
  digit->Enable(0);
  if (parent->AddChild(digit.get(), x, y) == 0) return nullptr;
  return digit.release();
}

std::vector<std::unique_ptr<uiFloatText>>& FloatPool() {
  static std::vector<std::unique_ptr<uiFloatText>> pool;
  return pool;
}

}  // namespace

const engine::EngineTypeInfo NumberDisplay::kTypeInfo{"NumberDisplay", sizeof(NumberDisplay),
                                                      &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* NumberDisplay::GetTypeInfo() const { return &kTypeInfo; }

int NumberDisplay::Create(const char* name, const char* digits, engine::GUI* event_target) {
  // The probe only measures a digit, because the element's own size must be known before
  // GUI::Create.
  engine::GUI probe;
  if (probe.CreateWithAnimation("digit", digits, 0, 0, nullptr, nullptr) == 0) return 0;
  digit_width_ = probe.GetWidth();
  if (GUI::Create(name, 2 * digit_width_, probe.GetHeight(), event_target, nullptr) == 0) return 0;
  left_ = AddDigit(this, "数字左", digits, 0, 0);
  right_ = AddDigit(this, "数字右", digits, digit_width_, 0);
  return left_ != nullptr && right_ != nullptr ? 1 : 0;
}

void NumberDisplay::SetNumber(int32_t n) {
  // Wraps into 0 to 99: 250 shows 50, and -7 shows 93.
  n %= 100;
  if (n < 0) n += 100;
  const int32_t tens = n / 10;
  left_->SetFrame(tens, 0);
  left_->SetVisible(tens != 0);
  right_->SetFrame(n % 10, 0);
  // A single digit is centred: with digits 20 wide it stands at 10.
  right_->SetPosition(tens != 0 ? digit_width_ : digit_width_ / 2, 0);
  Refresh();
}

const engine::EngineTypeInfo TableClock::kTypeInfo{"TableClock", sizeof(TableClock), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* TableClock::GetTypeInfo() const { return &kTypeInfo; }

int TableClock::Create(engine::GUI* event_target) {
  if (CreateWithTexture("时钟", kTableImage, 423, 282, kClockSize, kClockSize, event_target, nullptr) == 0) return 0;
  left_ = AddDigit(this, "数字左", kClockDigits, kClockDigitX, kClockDigitY);
  if (left_ == nullptr) return 0;
  right_ = AddDigit(this, "数字右", kClockDigits, kClockDigitX + left_->GetWidth(), kClockDigitY);
  return right_ != nullptr ? 1 : 0;
}

void TableClock::SetSeconds(int32_t seconds) {
  seconds %= 100;
  if (seconds < 0) seconds += 100;
  left_->SetFrame(seconds / 10, 0);
  right_->SetFrame(seconds % 10, 0);
  // Sounds on each call that leaves 0 to 4, after wrapping, so 100 sounds too.
  if (seconds < kClockTick) PlayTableSound("game.snd_clock");
  Refresh();
}

const engine::EngineTypeInfo uiFloatText::kTypeInfo{"uiFloatText", sizeof(uiFloatText),
                                                    &engine::uiTextCtrl::kTypeInfo};
const engine::EngineTypeInfo* uiFloatText::GetTypeInfo() const { return &kTypeInfo; }

void uiFloatText::Start(int32_t x, int32_t y, int32_t steps) {
  // Keeps the division below from dividing by zero.
  if (steps <= 0) steps = 1;
  saved_colour_ = GetTextColor();
  // Alpha is the top byte: 255 over 10 steps loses 25 an update.
  fade_step_ = (saved_colour_ >> 24) / static_cast<uint32_t>(steps);
  Show();
  MoveLinear(x, y, steps, 0);
}

int uiFloatText::OnUpdate(float seconds) {
  const uint32_t colour = GetTextColor();
  const uint32_t alpha = colour >> 24;
  // Stops at 0, as the unsigned subtraction would wrap round to a large alpha.
  const uint32_t faded = alpha > fade_step_ ? alpha - fade_step_ : 0;
  SetTextColor((colour & 0x00FFFFFF) | (faded << 24));
  return uiTextCtrl::OnUpdate(seconds);
}

void uiFloatText::OnMoveFinished() {
  SetTextColor(saved_colour_);
  Hide();
  Notify(engine::kNotifyMoveFinished, 0, 0);
}

uiFloatText* GetFloatText() {
  auto& pool = FloatPool();
  if (!pool.empty()) {
    // Released before pop_back, which would otherwise delete the text being returned.
    uiFloatText* text = pool.back().release();
    pool.pop_back();
    return text;
  }
  auto text = std::make_unique<uiFloatText>();
  if (text->Create("uiFloatText", 1, 1, nullptr, nullptr) == 0) return nullptr;
  return text.release();
}

void ReleaseFloatText(uiFloatText* text) {
  // The pool owns the text from here on and may delete it.
  if (text != nullptr) FloatPool().emplace_back(text);
}

size_t FloatTextPoolSize() { return FloatPool().size(); }

void ClearFloatTextPool() { FloatPool().clear(); }

}  // namespace doudizhu
