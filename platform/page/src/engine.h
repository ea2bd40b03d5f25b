// The browser engine: navigation, history, the document and its scripts,
// layout, scrolling and clicks. Everything runs on the thread that owns the
// control, except the loads, which run on threads of their own and are
// finished by Pump.
#pragma once

#include "address.h"
#include "dom.h"
#include "fetch.h"
#include "page_view.h"
#include "platform/page/browser.h"
#include "platform/com/mshtml.h"
#include "script.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::com {

// What the engine tells and asks the control (and through it the host).
// Frame 0 is the top-level page; frames count from 1.
class EngineEvents {
 public:
  virtual ~EngineEvents() = default;
  // True when the host cancels.
  virtual bool BeforeNavigate(int frame, const std::string& url, LONG flags, const std::string& target_frame,
                              const std::string* post_data, const std::string& headers) = 0;
  virtual bool NewWindow(IDispatch** browser) = 0;
  virtual void NavigateComplete(int frame, const std::string& url) = 0;
  virtual void DocumentComplete(int frame, const std::string& url) = 0;
  virtual bool NavigateError(int frame, const std::string& url, const std::string& target_frame, LONG status) = 0;
  virtual void DownloadBegin() = 0;
  virtual void DownloadComplete() = 0;
  virtual void ProgressChange(LONG progress, LONG maximum) = 0;
  virtual void CommandStateChange(LONG command, bool enable) = 0;
  virtual void TitleChange(const std::string& title) = 0;
  virtual void StatusTextChange(const std::string& text) = 0;
  // The host's translation of a link address; false keeps it.
  virtual bool TranslateUrl(const std::string& url, std::string* translated) = 0;
  // window.external: a new reference, or null.
  virtual IDispatch* External() = 0;
  // True when the host took the context menu (shows its own or none).
  virtual bool HostContextMenu(DWORD kind, POINT screen) = 0;
  virtual bool ShowMessage(const std::string& text, bool confirm) = 0;
  virtual bool ScriptAllowed(const std::string& url) = 0;
  virtual POINT ToScreen(POINT client) = 0;
  virtual void Invalidate() = 0;
  virtual void TimersChanged() = 0;
  // A form control took the focus: the control's window takes the keyboard.
  virtual void TakeFocus() = 0;
  // The system clipboard's text (UTF-8).
  virtual void CopyText(const std::string& text) = 0;
  virtual std::string PastedText() = 0;
};

// Wakes the owner thread when a load ends; outlives the engine, since loads
// may end after it.
class Waker {
 public:
  void Set(std::function<void()> wake) {
    std::lock_guard<std::mutex> guard(lock_);
    wake_ = std::move(wake);
  }
  void Wake() {
    std::lock_guard<std::mutex> guard(lock_);
    if (wake_) wake_();
  }

 private:
  std::mutex lock_;
  std::function<void()> wake_;
};

struct NavigationRequest {
  std::string url;  // UTF-8, as given
  LONG flags = 0;
  std::string target_frame;
  std::string headers;
  bool has_post = false;
  std::string post_data;
  enum class Origin { Host, Link, Page, History } origin = Origin::Host;
};

class Engine final : public BrowserEngine, private ScriptHost, private PageResources {
 public:
  explicit Engine(EngineEvents& events);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  std::shared_ptr<Waker> waker() const { return waker_; }

  // ---- navigation -----------------------------------------------------------
  HRESULT Navigate(const NavigationRequest& request);
  HRESULT GoBack();
  HRESULT GoForward();
  HRESULT GoHome();
  HRESULT GoSearch();
  HRESULT Refresh(const std::string& what);
  HRESULT Stop();
  READYSTATE ReadyState() const { return ready_; }
  bool Busy() const { return load_ != nullptr; }

  // ---- the document ------------------------------------------------------------
  bool HasDocument() const { return document_ != nullptr; }
  // Changes with every new document, so stale element objects can tell.
  uint64_t DocumentSerial() const { return document_serial_; }
  Dom* DocumentDom() { return document_ ? &document_->dom : nullptr; }
  HRESULT OpenDocument();
  HRESULT WriteDocument(const std::string& html);
  HRESULT CloseDocument();
  bool InsertHtml(uint32_t node, InsertWhere where, const std::string& html);
  // The page's global functions, for the host's calls by name.
  bool HasPageFunction(const std::string& name);
  bool CallPageFunction(const std::string& name, const std::vector<ScriptValue>& args, ScriptValue* result);

  // The page's text as a person reads it: each block without blocks inside
  // (div, p, li, td ...) that holds text, with its text (spaces collapsed,
  // UTF-8) and its box in the view's client coordinates, in document order.
  struct TextBlock {
    std::string text;
    RECT rect;
  };
  std::vector<TextBlock> TextBlocks();

  // ---- view --------------------------------------------------------------------
  void SetViewRect(const RECT& rect);
  RECT ViewRect() const { return view_rect_; }
  void SetHostFlags(DWORD flags);
  void Paint(HDC dc, const RECT& client);
  LONG ScrollLeft() const { return scroll_x_; }
  LONG ScrollTop() const { return scroll_y_; }
  void ScrollTo(LONG x, LONG y);
  LONG ScrollWidth();
  LONG ScrollHeight();
  void ContextMenuAt(int x, int y);
  void Wheel(int delta);
  // Arrows, Page Up/Down, space, Home and End scroll a page whose focus is
  // on no form control; false for other keys.
  bool ScrollKey(UINT vk);
  // A left button press: true when it takes a scroll bar's thumb, which
  // then follows DragTo until EndDrag (true when a drag was running).
  bool PressAt(int x, int y);
  void DragTo(int x, int y);
  bool EndDrag();

  // Keys and typed text for the focused form control; true when one took
  // them. TypeByte takes the bytes of WM_CHAR (a double-byte character in
  // two), TypeGbk a whole GBK character code (WM_IME_CHAR).
  bool KeyDown(UINT vk);
  bool TypeByte(unsigned char byte);
  bool TypeGbk(unsigned code);
  // The focused form control's node id, 0 for none.
  uint32_t FocusedControl() const { return focus_; }

  // Milliseconds of the layer clock until the next timer (or a picture's
  // arrival needs attention); -1 when nothing waits.
  int64_t NextDeadline() const;

  BrowserRecord& MutableRecord() { return record_; }

  // ---- BrowserEngine ---------------------------------------------------------
  void ClickLink(const std::string& url, const std::string& target) override;
  void PageNavigate(const std::string& url, const std::string& frame) override;
  bool RunScript(const std::string& code) override;
  void ClickAt(int x, int y) override;
  void Pump() override;
  const BrowserRecord& Record() const override { return record_; }
  std::string Url() const override;
  std::string Title() override;
  std::string ElementHtml(const std::string& id) override;
  bool SavePicture(const std::string& linux_path) override;

 private:
  struct Frame {
    std::string name;
    std::string url;
  };
  struct Document {
    std::string url;
    bool trusted = false;  // a file of the work tree, about:, or written by the host
    bool external = false;  // window.external is offered
    Dom dom;
    std::unique_ptr<Script> script;
    std::string title;
    std::string charset = "utf-8";  // what its form data is encoded in
    bool stream_open = false;
    std::set<uint32_t> ran_scripts;
    std::optional<bool> scripts_allowed;  // asked at the first write  // node ids of the script elements run or skipped
    std::vector<Frame> frames;
  };
  struct Job;
  struct Resource;
  struct Timer {
    uint32_t id;
    uint64_t due;
    uint32_t interval;
    bool repeat;
  };
  struct HistoryEntry {
    std::string url;
  };

  // ScriptHost
  void DomChanged() override;
  IDispatch* ExternalObject() override;
  bool ShowMessage(const std::string& text, bool confirm) override;
  void ScrollWindow(int x, int y) override;
  uint32_t AddTimer(uint32_t delay_ms, bool repeat) override;
  void RemoveTimer(uint32_t id) override;
  void ScriptError(const std::string& message) override;
  void TitleChanged() override;
  void SubmitForm(uint32_t form) override;
  // PageResources
  std::shared_ptr<Picture> PictureAt(const std::string& url) override;
  bool PictureMissing(const std::string& url) override;
  std::string StyleSheetAt(const std::string& url) override;
  bool LookOfControl(uint32_t nid, ControlLook* look) override;

  // Form controls: a click's default action on a control (true when the
  // node is one), submission, focus and the open list of a select.
  bool ClickControl(Node* node);
  void Submit(Node* form, const Node* submitter);
  void Focus(uint32_t nid);
  void FocusNext(bool backwards);
  // A click while a select's list is open: picks a row or closes the list;
  // true when the click belonged to the list.
  bool ClickOpenList(int page_x, int page_y);
  void PaintOpenList(HDC dc, const RECT& page_rect);
  Node* FocusedNode();
  bool TypeChar(char32_t cp);
  // Text fields: the caret and selection keys, the clipboard, editing at
  // the caret, the caret at a click, and the events a change fires.
  bool EditKey(Node& node, UINT vk);
  void ReplaceSelection(Node& node, std::u16string text);
  std::u16string FieldText(const Node& node);
  bool PressInField(int page_x, int page_y);
  // "change" and "input" (both bubble); false when the document went.
  bool FireFormEvent(uint32_t node, const char* type);
  // A submission by the user: the form's onsubmit may keep the page.
  void RequestSubmit(Node* form, const Node* submitter);
  // The control a click on a label acts on, or null.
  Node* LabelledControl(Node* node);

  HRESULT NavigateFrame(int frame, const Address& address, const NavigationRequest& request);
  HRESULT OpenNewWindow(const Address& address, const NavigationRequest& request);
  void FinishLoad(std::shared_ptr<Job> job);
  void ShowDocument(const std::string& url, const std::string& html, bool trusted,
                    std::optional<size_t> history_target, LONG flags, uint64_t serial,
                    const std::string& charset = "utf-8");
  void NewDocument(const std::string& url, bool trusted);
  void RunPageScripts();
  // Asks once whether a written document's scripts may run and makes its
  // script heap; false when they may not or the document went.
  bool PrepareWrittenScripts();
  void FollowLink(const std::string& href, const std::string& target);
  void CancelLoad();
  void FinishResources();
  void RunDueTimers();
  void EnsureLayout();
  void ClampScroll();
  // The page's part of the client area: inside the border, beside the
  // vertical scroll bar. PageRect also leaves out the horizontal bar.
  RECT ContentRect(const RECT& client) const;
  RECT PageRect(const RECT& client);
  RECT Client() const;
  // Unless the host or the laid-out page asks for none.
  bool ScrollBarsShown() const;
  struct ScrollBar;
  std::vector<ScrollBar> ScrollBars(const RECT& client);
  void PaintScrollBars(HDC dc, const RECT& client);
  // A click on a scroll bar's arrow or track scrolls; true when on a bar.
  bool ClickScrollBar(int x, int y);
  void UpdateTitle();
  // Runs an event call; Pump stays out while events run.
  // Runs a call into a page script; replaced documents live until the
  // outermost one returns.
  template <typename F>
  auto InScript(F&& f) {
    struct Depth {
      Engine& e;
      explicit Depth(Engine& engine) : e(engine) { ++e.script_depth_; }
      ~Depth() {
        if (--e.script_depth_ == 0) e.retired_.clear();
      }
    } depth(*this);
    return f();
  }
  template <typename F>
  auto Fire(F&& f) {
    struct Depth {
      int& d;
      explicit Depth(int& depth) : d(depth) { ++d; }
      ~Depth() { --d; }
    } depth(firing_);
    return f();
  }

  EngineEvents& events_;
  std::shared_ptr<Waker> waker_;
  std::unique_ptr<Document> document_;
  // Documents replaced while one of their scripts ran; dropped once no
  // script runs.
  std::vector<std::unique_ptr<Document>> retired_;
  int script_depth_ = 0;
  uint64_t document_serial_ = 0;
  READYSTATE ready_ = READYSTATE_UNINITIALIZED;
  uint64_t navigation_serial_ = 0;
  std::shared_ptr<Job> load_;
  std::string host_origin_;
  std::vector<HistoryEntry> history_;
  size_t history_index_ = 0;
  std::map<std::string, std::shared_ptr<Resource>> resources_;
  uint64_t picture_bytes_ = 0;  // of the pictures decoded in resources_
  // What the current page's loads may still bring; the next page's, made
  // by its load, until it is shown.
  std::shared_ptr<ByteBudget> budget_;
  std::shared_ptr<ByteBudget> next_budget_;
  std::vector<Timer> timers_;
  uint32_t next_timer_ = 1;
  IDispatch* external_ = nullptr;
  BrowserRecord record_;
  int firing_ = 0;
  bool pumping_ = false;

  PageView view_;
  uint64_t laid_out_version_ = 0;
  uint64_t resources_version_ = 1;
  uint64_t laid_out_resources_ = 0;
  uint64_t styles_version_ = 0;
  uint64_t laid_out_styles_ = 0;
  int laid_out_width_ = -1;
  int laid_out_height_ = -1;
  RECT view_rect_{0, 0, 0, 0};
  DWORD host_flags_ = 0;
  LONG scroll_x_ = 0;
  LONG scroll_y_ = 0;
  struct Drag {
    bool vertical = false;
    int start = 0;         // mouse position along the bar
    LONG start_scroll = 0;
  };
  std::optional<Drag> drag_;
  uint32_t focus_ = 0;        // the focused form control
  uint32_t open_list_ = 0;    // the select whose list is open
  int pending_lead_ = -1;     // the first byte of a double-byte character typed in two messages
  // The focused text field: caret and selection anchor (UTF-16 offsets),
  // a selection being dragged, and its value when it took the focus.
  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool selecting_ = false;
  bool selection_dragged_ = false;
  std::string focus_value_;
};

}  // namespace platform::com
