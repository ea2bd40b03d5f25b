/*
 * Shows a chat page in an embedded browser and runs functions of a page's script. The add methods
 * build an HTML fragment and pass it to AppendHtml, which writes it to a ready page or queues it;
 * OnDocumentComplete sends the queue once the page has loaded. The host window comes from OnCreate
 * and must exist before a browser is started in it. CallPageScript stands apart from the view: it
 * needs only a shell, and reaches the script through the browser's document.
 */
#include "chat/chat_page_view.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "chat/chat_html.h"
#include "engine/file/work_folders.h"
#include "page_script_call.h"
#include "platform/com/mshtml.h"
#include "platform/kernel/codepage.h"
#include "platform/user/winuser.h"
#include "room_strings.h"

namespace TableRoomOne {

namespace {

struct ComRelease {
  void operator()(IUnknown* object) const {
    if (object) object->Release();
  }
};
template <class T>
using ComHold = std::unique_ptr<T, ComRelease>;

// Owns a BSTR until the end of the scope.
struct BstrHold {
  BSTR text = nullptr;
  ~BstrHold() { SysFreeString(text); }
};

// The length is passed on, so a zero character inside the text does not cut it. The caller frees
// the string.
BSTR GbkToBstr(const std::string& text) {
  const std::u16string wide = AnsiToUtf16(text);
  return SysAllocStringLen(reinterpret_cast<LPCOLESTR>(wide.data()), static_cast<UINT>(wide.size()));
}

}  // namespace

// Gives an empty string when the path cannot be built.
std::string WorkFilePath(const char* relative) {
  char path[260] = {};
  return engine::GetWorkDirPath(relative, path, sizeof path) ? path : "";
}

ChatPageView::~ChatPageView() {
  // The browser goes before the window it was started in.
  shell_.Reset();
  host_.Reset();
  queue_.clear();
}

BOOL ChatPageView::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  host_.Reset(CreateWebShellHost(GetShellWindow()));
  // Only the public page starts its browser here; the private one gets its browser from
  // AttachBrowser, with the external object.
  if (kind_ == ChatPageKind::kPublic && StartWebShell(shell_, host_.get(), this, kHostFlagsChat, FALSE)) Navigate();
  return TRUE;
}

void ChatPageView::AttachBrowser(IUnknown* external) {
  // Does nothing before OnCreate has made the host, or when a browser is already there.
  if (!host_ || shell_) return;
  if (StartWebShell(shell_, host_.get(), this, kHostFlagsChat, FALSE, external)) Navigate();
}

void ChatPageView::Navigate() {
  const std::string page = WorkFilePath(kind_ == ChatPageKind::kPublic ? kPublicPage : kPrivatePage);
  shell_->Navigate(page.c_str());
}

void ChatPageView::Reload() {
  if (!shell_) return;
  // Lines given before the new page is complete wait for it.
  reloading_ = true;
  Navigate();
}

void ChatPageView::Place() {
  if (!host_) return;
  // The host is placed in screen coordinates, so a move needs this as much as a resize does. The
  // public page keeps 3 pixels free on each side. The private page leaves 24 above and 1 on the
  // other sides: a 300 x 200 view gives it 298 x 175.
  const int x = GetScreenX(), y = GetScreenY(), w = GetWidth(), h = GetHeight();
  if (kind_ == ChatPageKind::kPublic) {
    PlaceWebShell(host_.get(), shell_.get(), x + 3, y + 3, w - 6, h - 6);
  } else {
    PlaceWebShell(host_.get(), shell_.get(), x + 1, y + 24, w - 2, h - 25);
    if (shell_) shell_->ScrollTo(0, -1);
  }
}

void ChatPageView::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  Place();
}

void ChatPageView::OnMove(int32_t x, int32_t y) {
  uiStyleCtrl::OnMove(x, y);
  Place();
}

void ChatPageView::OnShow(BOOL visible) {
  uiStyleCtrl::OnShow(visible);
  // The host is a window of its own, so the public page's must be shown and hidden along with the
  // element.
  if (kind_ == ChatPageKind::kPublic && host_) ShowWindow(host_.get(), visible ? SW_SHOW : SW_HIDE);
}

void ChatPageView::AppendHtml(const std::string& html) {
  if (!shell_) return;
  int state = 0;
  // Waiting lines go out before the new one, which keeps the order in which they were added.
  // During a reload the ready state is not even asked for, and the line is queued.
  if (!reloading_ && shell_->WaitReadyState(&state, 0) == 0 && state == 1) {
    FlushQueue();
    shell_->AppendHtml(html.c_str());
    shell_->ScrollTo(0, -1);
  } else {
    queue_.push_back(html);
  }
}

void ChatPageView::FlushQueue() {
  if (!shell_) return;
  while (!queue_.empty()) {
    // The line leaves the queue before the page gets it, so a flush nested in the append would not
    // send it twice.
    const std::string html = std::move(queue_.front());
    queue_.pop_front();
    shell_->AppendHtml(html.c_str());
  }
  shell_->ScrollTo(0, -1);
}

void ChatPageView::AddText(const char* text, uint32_t colour) {
  if (!text || !*text) return;
  AppendHtml(FillTextTemplate(kPublicLineTemplate, colour, text));
}

std::string ChatPageView::FormattedText(const char* text, uint32_t colour) {
  return text && *text ? FillTextTemplate(kPrivateTextTemplate, colour, text) : std::string();
}

std::string ChatPageView::SystemText(const char* text, uint32_t colour) {
  // Null or empty text still yields the tag picture, unlike the other two kinds of line, which are
  // then left out.
  return FillTagTemplate(WorkFilePath(kSystemTagImage), kSystemTagAlt) +
         FillTextTemplate(kSystemTextTemplate, colour, text ? text : "");
}

void ChatPageView::AddFormattedText(const char* text, uint32_t colour) {
  if (!text || !*text) return;
  AppendHtml(FormattedText(text, colour));
}

void ChatPageView::AddSystemText(const char* text, uint32_t colour) { AppendHtml(SystemText(text, colour)); }

void ChatPageView::OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned,
                                     const char*, BOOL* cancel) {
  // The private page's "PM:" links are its script's; the view stays on the page.
  if (kind_ == ChatPageKind::kPrivate && url && cancel && platform::EqualsNoCase(std::string_view(url).substr(0, 3), "PM:"))
    *cancel = TRUE;
}

void ChatPageView::OnDocumentComplete(TLN::IWebShell*, const char*) {
  // Ends the wait begun by Reload; the first load comes through here as well.
  reloading_ = false;
  FlushQueue();
}

// Returns 1 when the function ran and 0 on any failure, in which case the call's result is left
// untouched. Each interface is put in a holder as soon as it is obtained, so every early return
// releases those taken so far.
int CallPageScript(TLN::IWebShell* shell, PageScriptCall& call, bool wide) {
  if (!shell) return 0;
  IWebBrowser2* raw_browser = nullptr;
  if (shell->QueryBrowser(&raw_browser) != 0 || !raw_browser) return 0;
  ComHold<IWebBrowser2> browser(raw_browser);
  IDispatch* raw_document = nullptr;
  if (FAILED(browser->get_Document(&raw_document)) || !raw_document) return 0;
  ComHold<IDispatch> document(raw_document);
  IHTMLDocument* raw_html = nullptr;
  if (FAILED(document->QueryInterface(IID_IHTMLDocument, reinterpret_cast<void**>(&raw_html))) || !raw_html) return 0;
  ComHold<IHTMLDocument> html(raw_html);
  IDispatch* raw_script = nullptr;
  if (FAILED(html->get_Script(&raw_script)) || !raw_script) return 0;
  ComHold<IDispatch> script(raw_script);

  BstrHold name{GbkToBstr(call.function())};
  LPOLESTR names[] = {name.text};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id)) || id == DISPID_UNKNOWN) return 0;

  // The dispatch arguments run last first.
  const auto& arguments = call.arguments();
  std::vector<VARIANT> values(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    // With three arguments, the first goes to values[2] and the last to values[0].
    VARIANT& v = values[arguments.size() - 1 - i];
    VariantInit(&v);
    if (arguments[i].numeric) {
      v.vt = VT_I4;
      v.lVal = static_cast<LONG>(std::strtol(arguments[i].text.c_str(), nullptr, 10));
    } else {
      v.vt = VT_BSTR;
      const std::string& text = arguments[i].text;
      // Wide text already holds UTF-16 bytes and is copied without conversion; an odd last byte is
      // dropped, so 7 bytes become 6.
      v.bstrVal = wide ? SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size() & ~size_t{1}))
                       : GbkToBstr(text);
    }
  }
  DISPPARAMS params{values.data(), nullptr, static_cast<UINT>(values.size()), 0};
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = script->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                                    nullptr);
  // The argument strings still belong to the caller after Invoke, so they are freed whether or not
  // it succeeded.
  for (VARIANT& v : values) VariantClear(&v);
  if (FAILED(hr)) {
    VariantClear(&result);
    return 0;
  }
  if (result.vt == VT_BSTR) {
    // A null BSTR counts as an empty string. A result of another type is not converted; the fixed
    // text below stands in for it.
    const BSTR text = result.bstrVal;
    call.result() = text ? Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)))
                         : std::string();
  } else {
    call.result() = "OK...";
  }
  VariantClear(&result);
  return 1;
}

}  // namespace TableRoomOne
