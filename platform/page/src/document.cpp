// The page objects the control hands out: document, window, elements and
// the collection of all elements. Each holds a reference to the control and
// acts on the engine's current document; an element of a document that has
// since been replaced answers E_FAIL.
#include "control.h"
#include "platform/com/text.h"

namespace platform::com {

namespace {

// A reference to the control for the life of a page object.
class ControlRef {
 public:
  // The reference taken here keeps the control, and the engine reached through it, alive for as
  // long as a caller holds the page object. Copying is deleted because a copied pointer would be
  // released twice for one AddRef.
  explicit ControlRef(WebBrowserControl* control) : control_(control) { control_->AddRef(); }
  ~ControlRef() { control_->Release(); }
  ControlRef(const ControlRef&) = delete;
  ControlRef& operator=(const ControlRef&) = delete;
  WebBrowserControl* operator->() const { return control_; }
  WebBrowserControl* get() const { return control_; }

 private:
  WebBrowserControl* control_;
};

// Hands out an interface together with the reference the caller will release. T must already be
// the interface asked for: the pointer is stored as void*, so no base-class adjustment can happen
// later.
template <typename T>
HRESULT Answer(T* object, void** out) {
  *out = object;
  object->AddRef();
  return S_OK;
}

// A handle to a tree node that stores the node's id, not its address, so a node removed by a later
// edit is noticed instead of being read after it was freed. All three interfaces share the one
// count in refs_.
class HtmlElement final : public IHTMLElement, public IHTMLElement2, public IHTMLTextContainer {
 public:
  HtmlElement(WebBrowserControl* control, uint32_t node)
      : control_(control), serial_(control->engine().DocumentSerial()), node_(node) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown and IDispatch resolve to the IHTMLElement base whichever interface is asked. COM
    // compares objects by their IUnknown pointer, so the answer has to be the same one each time.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IHTMLElement))
      return Answer(static_cast<IHTMLElement*>(this), out);
    if (IsEqualIID(iid, IID_IHTMLElement2)) return Answer(static_cast<IHTMLElement2*>(this), out);
    if (IsEqualIID(iid, IID_IHTMLTextContainer)) return Answer(static_cast<IHTMLTextContainer*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is copied first because refs_ is gone once the object has deleted itself.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  PLATFORM_COM_NO_AUTOMATION

  HRESULT get_innerHTML(BSTR* html) override {
    if (!html) return E_POINTER;
    *html = nullptr;
    if (!Current()) return E_FAIL;
    Dom& dom = *control_->engine().DocumentDom();
    *html = Utf8ToBstr(dom.InnerHtml(dom.ByNodeId(node_)));
    return *html ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT insertAdjacentHTML(BSTR where, BSTR html) override {
    if (!Current()) return E_FAIL;
    InsertWhere place;
    // The place is read only after the parse succeeded, since a failed parse leaves it unset.
    if (!ParseInsertWhere(BstrToUtf8(where), &place)) return E_INVALIDARG;
    return control_->engine().InsertHtml(node_, place, BstrToUtf8(html)) ? S_OK : E_FAIL;
  }
  HRESULT createControlRange(IDispatch** range) override {
    if (range) *range = nullptr;
    return E_NOTIMPL;
  }
  HRESULT get_scrollHeight(LONG* height) override { return Read(height, &Engine::ScrollHeight); }
  HRESULT get_scrollWidth(LONG* width) override { return Read(width, &Engine::ScrollWidth); }
  HRESULT put_scrollTop(LONG top) override {
    if (!Current()) return E_FAIL;
    // ScrollTo moves both axes, so the present horizontal position is passed back in to keep it;
    // put_scrollLeft does the same with the vertical one.
    control_->engine().ScrollTo(control_->engine().ScrollLeft(), top);
    return S_OK;
  }
  HRESULT get_scrollTop(LONG* top) override {
    if (!top) return E_POINTER;
    if (!Current()) return E_FAIL;
    *top = control_->engine().ScrollTop();
    return S_OK;
  }
  HRESULT put_scrollLeft(LONG left) override {
    if (!Current()) return E_FAIL;
    control_->engine().ScrollTo(left, control_->engine().ScrollTop());
    return S_OK;
  }
  HRESULT get_scrollLeft(LONG* left) override {
    if (!left) return E_POINTER;
    if (!Current()) return E_FAIL;
    *left = control_->engine().ScrollLeft();
    return S_OK;
  }

 private:
  ~HtmlElement() = default;
  // Tells whether the node can still be reached. HasDocument comes first because the tree is
  // dereferenced later in the chain. The serial is compared because node ids are unique within one
  // document only, and the id lookup catches a node that was removed from a document that is still
  // current.
  bool Current() {
    Engine& e = control_->engine();
    return e.HasDocument() && e.DocumentSerial() == serial_ && e.DocumentDom()->ByNodeId(node_);
  }
  // Shared body of the read-only measures: the caller passes the engine getter as a member
  // pointer, and it runs after the pointer and document checks.
  HRESULT Read(LONG* out, LONG (Engine::*what)()) {
    if (!out) return E_POINTER;
    if (!Current()) return E_FAIL;
    *out = (control_->engine().*what)();
    return S_OK;
  }

  ControlRef control_;
  uint64_t serial_;
  uint32_t node_;
  // Starts at one, the creator's own reference, which MakeElement gives up again.
  std::atomic<ULONG> refs_{1};
};

// A new element has a count of 1, a successful QueryInterface makes it 2, and Release brings it
// back to the 1 the caller owns. If the interface is refused, the same Release destroys the
// element, so both outcomes share one path.
HRESULT MakeElement(WebBrowserControl* control, Node* node, REFIID iid, void** out) {
  if (!node) return E_FAIL;
  HtmlElement* element = new HtmlElement(control, node->id);
  const HRESULT hr = element->QueryInterface(iid, out);
  element->Release();
  return hr;
}

// Unlike an element, the window keeps no document serial: its calls go to whichever document is
// current when they are made.
class HtmlWindow final : public Counted<IHTMLWindow2> {
 public:
  explicit HtmlWindow(WebBrowserControl* control) : control_(control) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IHTMLWindow2))
      return Answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // The page's global functions by name; unknown names get DISPID_UNKNOWN.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (count && (!names || !ids)) return E_INVALIDARG;
    HRESULT hr = S_OK;
    // An unknown name does not end the loop. With one known and one unknown name, the first still
    // gets its id, the second gets DISPID_UNKNOWN, and the call as a whole reports
    // DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) {
      const std::string name = Utf16ToUtf8(names[i]);
      if (control_->engine().HasPageFunction(name)) {
        ids[i] = control_->DispidOf(name);
      } else {
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
      }
    }
    return hr;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // Ids come from the control's name table, filled through DispidOf in GetIDsOfNames, so an id
    // the table does not know is not a member.
    const std::string* name = control_->NameOf(id);
    if (!name) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    std::vector<ScriptValue> args;
    if (params) {
      // Automation passes arguments last to first: for f(1, 2), rgvarg[0] is 2 and rgvarg[1] is 1.
      // Counting down from cArgs restores the order the page function expects.
      for (UINT i = params->cArgs; i > 0; --i) args.push_back(FromVariant(params->rgvarg[i - 1]));
    }
    // Asked again at call time, because the id may have been obtained while another page, or
    // another state of its scripts, was loaded.
    if (!control_->engine().HasPageFunction(*name)) return DISP_E_MEMBERNOTFOUND;
    ScriptValue value;
    if (!control_->engine().CallPageFunction(*name, args, &value)) return DISP_E_EXCEPTION;
    if (result) ToVariant(value, result);
    return S_OK;
  }
  HRESULT get_event(IHTMLEventObj** event) override {
    if (!event) return E_POINTER;
    *event = nullptr;
    return S_OK;
  }
  HRESULT scroll(LONG x, LONG y) override {
    control_->engine().ScrollTo(x, y);
    return S_OK;
  }

 private:
  ControlRef control_;
};

// Holds no list of its own. Elements are gathered anew on each item call, so edits to the same
// document show up, while a replaced document is refused by its serial.
class HtmlCollection final : public Counted<IHTMLElementCollection> {
 public:
  explicit HtmlCollection(WebBrowserControl* control)
      : control_(control), serial_(control->engine().DocumentSerial()) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IHTMLElementCollection))
      return Answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  PLATFORM_COM_NO_AUTOMATION

  HRESULT item(VARIANT name, VARIANT index, IDispatch** element) override {
    if (!element) return E_POINTER;
    *element = nullptr;
    Engine& e = control_->engine();
    if (!e.HasDocument() || e.DocumentSerial() != serial_) return E_FAIL;
    Dom& dom = *e.DocumentDom();
    VARIANT n;
    VariantInit(&n);
    // Resolves by-reference variants, which script hosts often pass, into an owned copy that is
    // cleared further down.
    VariantCopyInd(&n, &name);
    // Stays -1 when no usable index was given, which means the first match is taken.
    LONG position = -1;
    VARIANT i;
    VariantInit(&i);
    // An empty variant would convert to 0 and look like a real index, so it is left out before the
    // conversion.
    if (SUCCEEDED(VariantCopyInd(&i, &index)) && i.vt != VT_EMPTY) {
      VARIANT as_number;
      VariantInit(&as_number);
      if (SUCCEEDED(VariantChangeType(&as_number, &i, 0, VT_I4))) position = as_number.lVal;
    }
    VariantClear(&i);
    Node* found = nullptr;
    if (n.vt == VT_BSTR) {
      // By id or name; with an index, the index-th of that name.
      const std::string wanted = BstrToUtf8(n.bstrVal);
      LONG seen = 0;
      for (Node* el : dom.Elements()) {
        const std::string* id = el->Attribute("id");
        const std::string* el_name = el->Attribute("name");
        if ((id && *id == wanted) || (el_name && *el_name == wanted)) {
          // Only matches are counted. For index 1 and three elements named "a", the first raises
          // seen to 1 and the second is returned.
          if (position < 0 || seen == position) {
            found = el;
            break;
          }
          ++seen;
        }
      }
    } else {
      VARIANT as_number;
      VariantInit(&as_number);
      if (SUCCEEDED(VariantChangeType(&as_number, &n, 0, VT_I4))) {
        const std::vector<Node*> all = dom.Elements();
        // The sign is tested before the cast, as a negative number would turn into a huge size_t.
        if (as_number.lVal >= 0 && static_cast<size_t>(as_number.lVal) < all.size()) found = all[as_number.lVal];
      }
    }
    VariantClear(&n);
    if (!found) return S_OK;  // nothing of that name: a null element
    return MakeElement(control_.get(), found, IID_IDispatch, reinterpret_cast<void**>(element));
  }

 private:
  ControlRef control_;
  uint64_t serial_;
};

class HtmlDocument final : public Counted<IHTMLDocument2> {
 public:
  explicit HtmlDocument(WebBrowserControl* control) : control_(control) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IHTMLDocument) ||
        IsEqualIID(iid, IID_IHTMLDocument2))
      return Answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  PLATFORM_COM_NO_AUTOMATION

  HRESULT get_Script(IDispatch** script) override {
    if (!script) return E_POINTER;
    *script = nullptr;
    IHTMLWindow2* window = nullptr;
    // MakeWindow sets window to null on failure, so the script pointer is valid to store either
    // way.
    const HRESULT hr = MakeWindow(control_.get(), &window);
    *script = window;
    return hr;
  }
  HRESULT get_all(IHTMLElementCollection** all) override {
    if (!all) return E_POINTER;
    *all = nullptr;
    if (!control_->engine().HasDocument()) return E_FAIL;
    *all = new HtmlCollection(control_.get());
    return S_OK;
  }
  HRESULT get_body(IHTMLElement** body) override {
    if (!body) return E_POINTER;
    *body = nullptr;
    Dom* dom = control_->engine().DocumentDom();
    if (!dom) return E_FAIL;
    Node* node = dom->Body();
    if (!node) return S_OK;
    return MakeElement(control_.get(), node, IID_IHTMLElement, reinterpret_cast<void**>(body));
  }
  HRESULT get_parentWindow(IHTMLWindow2** window) override {
    if (!window) return E_POINTER;
    return MakeWindow(control_.get(), window);
  }
  HRESULT write(SAFEARRAY* texts) override {
    if (!texts) return E_INVALIDARG;
    VARTYPE vt = VT_EMPTY;
    // Script hosts deliver the arguments of document.write as a one-dimensional array of variants;
    // other shapes are refused before any element is read.
    if (FAILED(SafeArrayGetVartype(texts, &vt)) || vt != VT_VARIANT || SafeArrayGetDim(texts) != 1)
      return E_INVALIDARG;
    // These defaults describe an empty range, so the loop does not run if the bounds cannot be
    // read.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(texts, 1, &lower);
    SafeArrayGetUBound(texts, 1, &upper);
    std::string html;
    for (LONG i = lower; i <= upper; ++i) {
      VARIANT item;
      VariantInit(&item);
      LONG at = i;
      if (FAILED(SafeArrayGetElement(texts, &at, &item))) continue;
      VARIANT text;
      VariantInit(&text);
      // Non-string arguments are written as their text, so 42 adds "42". One that has no text form
      // adds nothing and the rest are still written.
      if (SUCCEEDED(VariantChangeType(&text, &item, 0, VT_BSTR))) html += BstrToUtf8(text.bstrVal);
      VariantClear(&text);
      VariantClear(&item);
    }
    return control_->engine().WriteDocument(html);
  }
  HRESULT open(BSTR, VARIANT, VARIANT, VARIANT, IDispatch** window) override {
    if (window) *window = nullptr;
    const HRESULT hr = control_->engine().OpenDocument();
    if (FAILED(hr) || !window) return hr;
    IHTMLWindow2* w = nullptr;
    MakeWindow(control_.get(), &w);
    *window = w;
    return S_OK;
  }
  HRESULT close() override { return control_->engine().CloseDocument(); }

 private:
  ControlRef control_;
};

}  // namespace

HRESULT MakeDocument(WebBrowserControl* control, IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!control->engine().HasDocument()) return E_FAIL;
  *out = new HtmlDocument(control);
  return S_OK;
}

// Serves get_Script, get_parentWindow and open. Each call creates a separate window object, so two
// answers for the same page are different pointers.
HRESULT MakeWindow(WebBrowserControl* control, IHTMLWindow2** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!control->engine().HasDocument()) return E_FAIL;
  *out = new HtmlWindow(control);
  return S_OK;
}

}  // namespace platform::com
