// The controls of this generation: a GDI-painted picture, a four-frame push
// button, a one-font label and the line breaker of the client's text views,
// the one-line edit, the scroll bar and the two-state push button.
#pragma once

#include "platform/gdi/owned.h"
#include "tilematch/engine/canvas/canvas_dc.h"
#include "tilematch/engine/gui/gui.h"

#include <list>
#include <mutex>
#include <string>

namespace tilematch::engine {

class XFont;

// The values differ across the controls, so a single OnNotify handler that serves several of them
// can branch on the code alone.
inline constexpr UINT kNotifyButtonClick = 528;
inline constexpr UINT kNotifyPushButton = 529;
inline constexpr UINT kNotifyEditFocus = 513;
inline constexpr UINT kNotifyEditEnter = 514;
inline constexpr UINT kNotifyEditTab = 515;
inline constexpr UINT kNotifyEditEsc = 516;
inline constexpr UINT kNotifyScrollHorizontal = 544;
inline constexpr UINT kNotifyScrollVertical = 545;

// A memory DC with a 24-bit top-down DIB section and the texture the
// picture is drawn from; textures replaced by a resize are kept one more
// resize for commands recorded before it.
class PaintCanvas {
 public:
  PaintCanvas();
  ~PaintCanvas();
  // A copy would hold the same raw texture and pixel pointers as the original, so two objects
  // would claim one set of resources.
  PaintCanvas(const PaintCanvas&) = delete;
  PaintCanvas& operator=(const PaintCanvas&) = delete;

  BOOL Resize(int32_t width, int32_t height);
  HDC dc() const { return memoryDC_.get(); }
  // Step from row to row with stride(), not width() * 3: DIB rows are padded to four bytes, so a
  // 24-bit row of 5 pixels takes 16 bytes, not 15.
  uint8_t* bits() const { return bits_; }
  int32_t stride() const { return stride_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  Bitmap* texture() const { return texture_; }
  // Returns the list by value, so a caller can walk it while a resize changes the original. The
  // bitmaps themselves are not copied and still belong to the canvas.
  std::list<Bitmap*> OldTextures() const;

 private:
  platform::gdi::OwnedDC memoryDC_;
  // Declared after memoryDC_ and so destroyed before it. GDI does not delete a bitmap that is
  // still selected into a DC, so another object has to be selected there first.
  platform::gdi::OwnedObject dib_;
  HGDIOBJ firstObject_ = 0;
  // Points into the DIB section's own memory: it is valid only as long as dib_ holds that section
  // and is not freed separately.
  uint8_t* bits_ = nullptr;
  int32_t stride_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint16_t bitsPerPixel_ = 24;
  Bitmap* texture_ = nullptr;
  // Mutable so that the const OldTextures() can lock it.
  mutable std::mutex lock_;
  std::list<Bitmap*> oldTextures_;
};

class uiPaintCtrl : public GUI {
 public:
  uiPaintCtrl() = default;
  ~uiPaintCtrl() override;
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Drawing here changes the 24-bit DIB only. The 32-bit texture that gets painted is a separate
  // image, which UpdateCanvas has to bring up to date.
  HDC GetCanvasDC() const;
  BOOL ClearCanvas();
  // The canvas pixels carry no alpha, so a colour has to mark the transparent ones. Do not use the
  // key colour for anything that should stay visible.
  BOOL UpdateCanvas(uint32_t keyColour);
  BOOL ShowCanvas(uint8_t opacity);
  PaintCanvas* canvas() const { return canvas_; }

 private:
  // Null after construction, so canvas() can return null on a control that has not been created
  // yet.
  PaintCanvas* canvas_ = nullptr;
  // Refers to its bitmap by a bare pointer, so it must be pointed at the new texture whenever a
  // resize replaces the old one.
  SceneImageItem picture_ = {};
};

class uiButton : public GUI {
 public:
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  BOOL OnUpdate(float time) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  // The numbers are virtual table slots. A virtual method added above this one, or in GUI, moves
  // them for every override built against the old order.
  virtual void OnClick();                          // 40
  virtual void SetState(int32_t state, BOOL silent);  // 41

  BOOL Create(const char* name, const char* animation, GUI* eventTarget);
  // The button's four frames count from firstFrame, so several buttons can share one animation:
  // with 4, this one takes frames 4 to 7.
  BOOL CreateEx(const char* name, const char* animation, uint32_t firstFrame, GUI* eventTarget);
  void SetEnable(BOOL flag);
  BOOL IsButtonEnabled() const { return enabled_; }
  // Repeating needs time to pass, so switching it on also asks for updates. Switching it off only
  // clears the flag and leaves that request in place.
  void SetAutoRepeat(BOOL flag) {
    autoRepeat_ = flag;
    if (flag) WantUpdates();
  }
  void SetDoubleClickIsClick(BOOL flag) { doubleClickIsClick_ = flag; }

 private:
  // Asks GUI which element has the left button instead of keeping a press flag here that could
  // fall out of step.
  bool HoldsLeftButton() const { return GetLButtonElement() == this; }
  // Unsigned 32-bit, so the difference to a later time survives a counter wrap: 0x00000010 -
  // 0xFFFFFFF0 gives 32.
  DWORD pressTime_ = 0;
  BOOL enabled_ = TRUE;
  BOOL autoRepeat_ = FALSE;
  BOOL doubleClickIsClick_ = FALSE;
};

class uiTextCtrl : public GUI {
 public:
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  int32_t SetText(const char* text);
  // The attribute counts the hidden this pointer as argument 1, which makes the format argument 2
  // and the first value argument 3.
  int32_t SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Measure(BOOL autoSize);
  XFont* SetFont(XFont* font);
  uint32_t SetTextColor(uint32_t colour);
  // Only stores the two values; it neither measures the text nor asks for a redraw.
  void SetAlignment(int32_t h, int32_t v) {
    hAlign_ = h;
    vAlign_ = v;
  }
  const std::string& text() const { return text_; }
  int32_t textWidth() const { return textWidth_; }
  int32_t textHeight() const { return textHeight_; }

 private:
  int32_t textWidth_ = 0;
  int32_t textHeight_ = 0;
  BOOL autoSize_ = TRUE;
  uint32_t colour_ = 0xFFFFFFFF;
  // A new label has no font, as neither a constructor nor an OnCreate override here picks one.
  XFont* font_ = nullptr;
  int32_t hAlign_ = -1;
  int32_t vAlign_ = -1;
  std::string text_;
};

// Copies source into destination with line breaks (LF) for CR, LF and
// lines that would pass maxBytes; the number of lines.
int32_t WrapText(char* destination, const char* source, int32_t maxBytes);

class uiEditCtrl : public GUI {
 public:
  static constexpr int32_t kTextSize = 1024;
  uiEditCtrl();
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnShellRole(int32_t role, BOOL gained) override;
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnChar(UINT code, LPARAM lparam) override;
  LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  virtual BOOL FilterChar(UINT code, BOOL doubleByte);  // 40
  virtual void OnTextChanged();                         // 41

  const char* GetText() const { return text_; }
  BOOL Clear();
  uint32_t SetTextColor(uint32_t colour);
  uint32_t SetCaretColor(uint32_t colour);
  int32_t InsertText(const char* text);
  void DeleteChar(BOOL backward);
  void CaretLeft(int32_t n);
  void CaretRight(int32_t n);

  int32_t caretX() const { return caretX_; }
  // An offset in bytes, not characters: after one double-byte character and one letter it is 3.
  int32_t caretIndex() const { return static_cast<int32_t>(caret_ - text_); }
  int32_t caretHeight() const { return caretHeight_; }
  int32_t textOffsetX() const { return offsetX_; }
  BOOL caretShown() const { return caretShown_; }
  XFont* font() const { return font_; }

 private:
  // The byte count allows a piece of the text to be measured without writing a terminator into it,
  // such as the part before the caret.
  int32_t Measure(const char* from, size_t bytes) const;
  void Redraw();
  void Refresh();

  // Holds at most 1023 bytes of text, since the terminator needs the last one.
  char text_[kTextSize] = {};
  char display_[kTextSize] = {};
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  int32_t caretX_ = 0;
  int32_t caretY_ = 0;
  // Points into this object's own text_, so it must be moved back whenever the text is cleared or
  // cut before it. A memberwise copy would point into the other object's buffer.
  char* caret_ = text_;
  int32_t caretHeight_ = 11;
  int32_t maxLength_ = kTextSize;
  uint32_t textColour_ = 0xFFFFFFFF;
  XFont* font_ = nullptr;
  BOOL caretShown_ = FALSE;
  uint32_t caretColour_ = 0xFFFFFFFF;
  DWORD nextBlink_ = 0;
  RECT drawnRect_ = {0, 0, 0, 0};
};

// The caller's style record of a scroll bar.
struct ScrollBarStyle {
  uint32_t vertical;
  const char* animation;
};

class uiScrollBar : public GUI {
 public:
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  BOOL OnRealize(int32_t width, int32_t height, GuiCreation& creation) override;
  // The size comes by reference, so the bar can correct it before it takes effect; OnSize gets
  // plain values.
  BOOL OnSizing(int32_t& width, int32_t& height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  // The position is a reference too, which lets the bar hold the dragged thumb to its track.
  void OnChildDragging(GUI* child, POINT& position) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  BOOL Create(const char* name, const ScrollBarStyle* style, int32_t length, GUI* eventTarget);
  BOOL SetRange(int32_t range, int32_t page, int32_t step);
  // A position has meaning only against the range, so set the range first: 150 lies outside the
  // default of 100.
  BOOL SetPos(int32_t position);
  void UpdateLayout();
  void NotifyPosition();
  int32_t position() const { return position_; }
  int32_t range() const { return range_; }
  GUI* back() const { return back_; }
  uiButton* last() const { return last_; }
  uiButton* thumb() const { return thumb_; }
  uiButton* next() const { return next_; }

 private:
  // Keeps the address, not a copy, so the caller's record and its animation name must stay valid
  // for as long as the bar reads them.
  const ScrollBarStyle* style_ = nullptr;
  int32_t position_ = 0;
  int32_t step_ = 1;
  int32_t page_ = 10;
  int32_t range_ = 100;
  BOOL vertical_ = TRUE;
  // The parts are null until they are made, so back(), last(), thumb() and next() can return null
  // on a bar that is only constructed.
  GUI* back_ = nullptr;
  uiButton* last_ = nullptr;
  uiButton* thumb_ = nullptr;
  uiButton* next_ = nullptr;
  int32_t dragX_ = 0;
  int32_t dragY_ = 0;
};

class uiPushButton : public GUI {
 public:
  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  virtual void UpdateLook();  // 40

  BOOL Create(const char* name, const char* animation, GUI* eventTarget);
  void SetCheck(BOOL checked);
  BOOL IsChecked() const { return checked_; }
  // Stores the number and touches no check state: buttons already checked when they join one group
  // stay checked.
  void SetGroup(int32_t group) { group_ = group; }
  // Only sets the flag; UpdateLook is not called, so the frame shown does not change here.
  void SetPushEnabled(BOOL flag) { enabled_ = flag; }

 private:
  BOOL enabled_ = TRUE;
  BOOL checked_ = FALSE;
  int32_t group_ = -1;
};

}  // namespace tilematch::engine
