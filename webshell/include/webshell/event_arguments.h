// Reading the browser control's events and its "app:" links, for every host
// of the control.
#pragma once

#include "platform/com/oleauto.h"

#include <cstdint>
#include <string>

namespace TLN {

// The i-th argument in the event's own order, by-reference VARIANTs followed.
// Missing arguments read as empty.
const VARIANT& Argument(const DISPPARAMS* params, UINT i);
// The GBK text of a VT_BSTR argument; false (no text) for anything else.
bool ArgumentText(const VARIANT& v, std::string* out);
inline const char* TextOrNull(bool has, const std::string& text) { return has ? text.c_str() : nullptr; }
inline LONG ArgumentLong(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : 0; }
inline BOOL ArgumentTrue(const VARIANT& v) { return v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE; }
// The bytes of a POST data argument: an array in the VARIANT it points to.
bool PostBytes(const VARIANT& v, std::string* out);
// Whether an event's browser argument is the top-level browser (the control's
// own IDispatch), not a frame of its page.
inline bool IsTopLevelBrowser(const VARIANT& browser, IDispatch* control) {
  return control && browser.vt == VT_DISPATCH && browser.pdispVal == control;
}

// The control's Cancel flag: read in, written back after the sink's answer.
class CancelFlag {
 public:
  explicit CancelFlag(const VARIANT& v)
      : flag_(v.vt == (VT_BYREF | VT_BOOL) ? v.pboolVal : nullptr), value_(flag_ && *flag_ != VARIANT_FALSE) {}
  BOOL* get() { return &value_; }
  void WriteBack() {
    if (flag_) *flag_ = value_ ? VARIANT_TRUE : VARIANT_FALSE;
  }

 private:
  VARIANT_BOOL* flag_;
  BOOL value_;
};

// An "app:<n>" link (four characters or more, "app:" in any letter case):
// true with the number after the colon (ParseDecimalW).
bool ReadAppLink(const OLECHAR* url, uint32_t* number);
// "about:blank" in a CoTaskMemAlloc block, the translation of an "app:" link;
// null when memory is short.
LPWSTR AllocateBlankAddress();

}  // namespace TLN
