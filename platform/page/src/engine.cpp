/*
 * Runs one browser view: it loads pages, keeps the current document with its scripts, timers and
 * pictures, and lays out, scrolls and paints it. A navigation puts a Job on a detached thread; the
 * thread stores its result under the job's lock and wakes the owner, and Pump then hands the job
 * to FinishLoad and ShowDocument. Pictures and late style sheets take the same route through
 * Resource entries in resources_. Host events and page scripts can re-enter the engine and replace
 * the document, so code that fires them notes navigation_serial_ or document_serial_ first and
 * stops if the number has moved. Painting, hit tests and scrolling share PageRect, which brings
 * the layout up to date before it measures.
 */
#include "engine.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/user/winuser.h"
#include "platform/com/text.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <thread>

namespace platform::com {

namespace {

constexpr int kDefaultViewWidth = 800;
constexpr int kDefaultViewHeight = 600;
constexpr int kBorder = 2;
// Scroll bars: their width, the shortest thumb, an arrow's step.
constexpr int kBar = 16;
// A lower bound for long pages; ThumbLength goes below it when the track itself is shorter than
// this.
constexpr int kMinThumb = 8;
constexpr LONG kArrowStep = 16;
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kTrack = RGB(236, 234, 230);

// An empty or inverted rectangle paints nothing, so callers may pass bars and edges that have
// collapsed. The brush lives for this one call and is freed by its owner.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  gdi::OwnedObject brush(CreateSolidBrush(colour));
  FillRect(dc, &r, brush.get());
}

// A raised button face.
void PaintButton(HDC dc, const RECT& r) {
  Fill(dc, r, kFace);
  Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, kLight);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, kLight);
  // The shadow edges go on after the light ones and so win the two corners they share, bottom left
  // and top right.
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, kShadow);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, kShadow);
}

enum class Arrow { Up, Down, Left, Right };

// A small triangle in the middle of `r`.
void PaintArrow(HDC dc, const RECT& r, Arrow arrow, bool enabled) {
  // Four strips, one pixel thick and 1, 3, 5 and 7 pixels long, make the triangle. For Up, i = 0
  // paints one pixel at row cy - 2 and i = 3 paints seven pixels at row cy + 1; Down starts with
  // its one-pixel tip at cy + 1 and widens upwards.
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const COLORREF colour = enabled ? RGB(0, 0, 0) : kShadow;
  for (int i = 0; i < 4; ++i) {
    switch (arrow) {
      case Arrow::Up: Fill(dc, RECT{cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, colour); break;
      case Arrow::Down: Fill(dc, RECT{cx - i, cy + 1 - i, cx + i + 1, cy + 2 - i}, colour); break;
      case Arrow::Left: Fill(dc, RECT{cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, colour); break;
      case Arrow::Right: Fill(dc, RECT{cx + 1 - i, cy - i, cx + 2 - i, cy + i + 1}, colour); break;
    }
  }
}

// The right and bottom edges are outside, so a point on the line between two adjoining rectangles
// belongs to just one of them.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
// Upper bound on the extra fetches one page load stores, which also bounds how far a chain of
// style sheet imports is followed.
constexpr size_t kMaxPrefetch = 64;
// When resources_ holds this many entries, PictureAt empties it before it starts another load.
constexpr size_t kMaxResources = 256;

// A missing type counts as HTML. The match is on the start of the text, so "text/html;
// charset=gbk" passes too.
bool IsHtmlType(const std::string& content_type) {
  const std::string t = LowerAscii(content_type);
  return t.empty() || t.rfind("text/html", 0) == 0 || t.rfind("application/xhtml", 0) == 0;
}

// The page that shows what a load brought, and the charset it came in.
std::string PageOf(const FetchResult& r, const std::string& url, std::string* charset) {
  // A bare picture becomes a page with one img element that names the same address, so it is drawn
  // through PictureAt like any other picture. On that path charset is left as the caller set it;
  // the other two paths hand it to DecodeDocument.
  const std::string type = LowerAscii(r.content_type);
  if (type.rfind("image/", 0) == 0)
    return "<html><body><img src=\"" + EscapeHtml(url, true) + "\"></body></html>";
  if (type.rfind("text/plain", 0) == 0)
    return "<html><body><pre>" + EscapeHtml(DecodeDocument(r.body, r.content_type, charset), false) +
           "</pre></body></html>";
  return DecodeDocument(r.body, r.content_type, charset);
}

// What a failed navigation shows: the address and why it did not load.
std::string ErrorPage(const std::string& url, HRESULT status) {
  // The status is either a failure HRESULT or an HTTP code. Failure HRESULTs are negative as
  // signed numbers, so they can't fall into the range 400 to 999: 404 gives the HTTP text with its
  // number, and an unlisted HRESULT gets the general text at the end.
  std::string reason;
  if (status == INET_E_CANNOT_CONNECT) {
    reason = reinterpret_cast<const char*>(u8"无法连接到服务器。");
  } else if (status == INET_E_RESOURCE_NOT_FOUND) {
    reason = reinterpret_cast<const char*>(u8"找不到该网页或文件。");
  } else if (status == INET_E_SECURITY_PROBLEM) {
    reason = reinterpret_cast<const char*>(u8"出于安全原因，不能打开此地址。");
  } else if (status == INET_E_UNKNOWN_PROTOCOL) {
    reason = reinterpret_cast<const char*>(u8"不支持此地址的协议。");
  } else if (status >= 400 && status < 1000) {
    reason = reinterpret_cast<const char*>(u8"服务器答复错误 HTTP ") + std::to_string(status) + reinterpret_cast<const char*>(u8"。");
  } else {
    reason = reinterpret_cast<const char*>(u8"网页下载失败。");
  }
  // A card in the family's colours: a round warning mark and the title on the
  // first line, so an area only one line high still says what happened.
  return reinterpret_cast<const char*>(
             u8"<html><head><meta charset=\"utf-8\"><title>无法显示网页</title><style>"
             u8"html, body { margin: 0; padding: 0; overflow: hidden; }"
             u8"body { background: linear-gradient(#F7F4EC, #E4ECF6); color: #1E2633; font-size: 12px; }"
             u8"#card { border-left: 3px solid #E9822D; padding: 3px 8px 4px 6px; }"
             u8"#mark { width: 15px; height: 15px; line-height: 15px; border-radius: 8px; text-align: center;"
             u8" background: linear-gradient(#F5A45E, #D86F1C); color: #FFFFFF; font-size: 11px; font-weight: bold; }"
             u8"#title { padding-left: 5px; font-size: 13px; font-weight: bold; color: #1F5597; white-space: nowrap; }"
             u8"#reason { margin: 3px 0 0 0; color: #4A5668; }"
             u8"#address { margin: 2px 0 0 0; color: #6A7482; font-size: 11px; white-space: nowrap; }"
             u8"</style></head><body><div id=\"card\"><table cellpadding=\"0\" cellspacing=\"0\"><tr>"
             u8"<td><div id=\"mark\">!</div></td><td id=\"title\">无法显示此网页</td></tr></table>"
             u8"<p id=\"reason\">") +
         EscapeHtml(reason, false) + "</p><p id=\"address\">" + EscapeHtml(url, false) + "</p></div></body></html>";
}

// The type attribute decides when it is present, and language is looked at only without it. A
// script with neither attribute, or with an empty one, counts as runnable; type="text/vbscript"
// does not, whatever language says.
bool IsScriptType(const Node* script) {
  const std::string* type = script->Attribute("type");
  const std::string* language = script->Attribute("language");
  if (type) {
    const std::string t = LowerAscii(*type);
    return t.empty() || t.find("javascript") != std::string::npos || t.find("jscript") != std::string::npos ||
           t.find("ecmascript") != std::string::npos;
  }
  if (language) {
    const std::string l = LowerAscii(*language);
    return l.empty() || l.find("javascript") != std::string::npos || l.find("jscript") != std::string::npos;
  }
  return true;
}

// The addresses a style sheet imports, resolved against the sheet's own.
std::vector<std::string> ImportsOf(std::string_view css, const std::string& sheet_url) {
  // Keywords are searched in a lower-case copy but addresses are cut from the original, since
  // their case matters. Positions found in one are used in the other, so both must have the same
  // length.
  std::vector<std::string> out;
  const std::string lower = LowerAscii(css);
  for (size_t at = lower.find("@import"); at != std::string::npos; at = lower.find("@import", at + 7)) {
    size_t i = at + 7;
    while (i < css.size() && std::isspace(static_cast<unsigned char>(css[i]))) ++i;
    // Here i is at most css.size(), a start that compare accepts, so a sheet ending right after
    // "@import" doesn't throw.
    if (lower.compare(i, 4, "url(") == 0) {
      i += 4;
      while (i < css.size() && std::isspace(static_cast<unsigned char>(css[i]))) ++i;
    }
    // A zero quote means a bare address, which ends at a bracket, a semicolon or white space; a
    // quoted one ends at the same quote mark. For @import url("a.css"); the scan passes url( to
    // position 12, steps over the quote to 13 and stops at 18, which gives a.css.
    char quote = i < css.size() && (css[i] == '"' || css[i] == '\'') ? css[i] : 0;
    if (quote) ++i;
    size_t end = i;
    while (end < css.size() && (quote ? css[end] != quote : css[end] != ')' && css[end] != ';' &&
                                                                !std::isspace(static_cast<unsigned char>(css[end]))))
      ++end;
    // An empty address is dropped, because resolving it would not name a sheet of its own.
    if (end > i) out.push_back(ResolveAddress(sheet_url, std::string(css.substr(i, end - i))).url);
  }
  return out;
}

bool IsStyleSheet(const FetchResult& r, const std::string& url) {
  const std::string type = LowerAscii(r.content_type);
  if (type.rfind("text/css", 0) == 0) return true;
  const std::string path = LowerAscii(url.substr(0, url.find_first_of("?#")));
  return type.empty() && path.size() > 4 && path.compare(path.size() - 4, 4, ".css") == 0;
}

// Addresses of the pictures, style sheets and scripts a page names.
std::vector<std::string> SubresourcesOf(const std::string& html, const std::string& page_url) {
  // The page is parsed into a tree of its own, because this runs on the loading thread and must
  // not touch the engine's document.
  Dom dom;
  dom.Load(html);
  std::string base = page_url;
  for (Node* b : dom.Elements("base")) {
    if (const std::string* href = b->Attribute("href")) base = ResolveAddress(page_url, *href).url;
  }
  std::vector<std::string> out;
  // Addresses are compared after they are resolved, so two spellings that resolve to the same
  // address are fetched once. The list keeps the order in which the page first names them, which
  // matters once the prefetch limit cuts it short.
  auto add = [&](const std::string* ref) {
    if (!ref || ref->empty()) return;
    const std::string url = ResolveAddress(base, *ref).url;
    if (std::find(out.begin(), out.end(), url) == out.end()) out.push_back(url);
  };
  for (Node* n : dom.Elements()) {
    if (n->tag == "img") add(n->Attribute("src"));
    if (n->tag == "script") add(n->Attribute("src"));
    if (n->tag == "link") {
      const std::string* rel = n->Attribute("rel");
      // A search within rel rather than an exact match, so "alternate stylesheet" is fetched as
      // well.
      if (rel && LowerAscii(*rel).find("stylesheet") != std::string::npos) add(n->Attribute("href"));
    }
    if (n->tag == "body" || n->tag == "td" || n->tag == "table") add(n->Attribute("background"));
    if (n->tag == "style") {
      // Imports inside a style element are resolved against the page's base, while those in a
      // fetched sheet are resolved against that sheet's address.
      for (const std::string& url : ImportsOf(dom.TextContent(n), base)) add(&url);
    }
  }
  return out;
}

// The schemes that go to a fetch. Pages of other schemes are handled without one: ShowDocument
// builds about pages and RunScript takes javascript addresses.
bool Loadable(const Address& a) {
  return a.scheme == Scheme::File || a.scheme == Scheme::Http || a.scheme == Scheme::Https;
}

}  // namespace

// One page load, shared by the engine and its thread. The engine fills in the request before the
// thread starts; done, result and extras are written by the thread under lock, and cancel is the
// one field the engine sets while the thread runs. Shared ownership lets a cancelled thread finish
// after the engine has let go of the job.
struct Engine::Job {
  FetchRequest request;
  // What the page's pictures, sheets and scripts may bring.
  std::shared_ptr<ByteBudget> budget;
  // The value of navigation_serial_ when the load began. If it differs from the current one, a
  // newer navigation has taken over.
  uint64_t serial = 0;
  LONG flags = 0;
  // The history entry to move to once the page is shown; when empty, the page gets a new entry
  // unless the flags forbid it.
  std::optional<size_t> history_target;
  std::atomic<bool> cancel{false};
  std::mutex lock;
  bool done = false;
  FetchResult result;
  std::vector<std::pair<std::string, FetchResult>> extras;
};

// One cached address: a picture, style sheet or script. The loading thread writes result and then
// done under lock and leaves the entry alone afterwards; the remaining fields, cancel apart,
// belong to the engine's side.
struct Engine::Resource {
  std::atomic<bool> cancel{false};
  std::mutex lock;
  bool done = false;
  FetchResult result;
  // Set once FinishResources has counted the arrival, so an entry causes one new layout and not
  // one at each pump.
  bool absorbed = false;
  // Says that decoding was tried, not that it worked; a null picture with this set is a final
  // answer for the current page.
  bool decoded = false;
  bool style_sheet = false;   // asked for as a style sheet
  bool body_freed = false;    // the picture holds what it was
  std::shared_ptr<Picture> picture;
};

namespace {

// The body of the page thread: it fetches the page, then one after another the things the page
// names, and hands everything over in one step. Scripts and sheets that were fetched are therefore
// at hand when the page is first shown.
template <typename JobType>
void RunPageLoad(std::shared_ptr<JobType> job, std::shared_ptr<Waker> waker) {
  FetchResult result = Fetch(job->request, job->cancel);
  std::vector<std::pair<std::string, FetchResult>> extras;
  if (SUCCEEDED(result.error) && IsHtmlType(result.content_type)) {
    // After a redirect, relative addresses must be resolved against the place the page really came
    // from.
    const std::string page = result.final_url.empty() ? job->request.address.url : result.final_url;
    std::vector<std::string> wanted = SubresourcesOf(DecodeDocument(result.body, result.content_type), page);
    // Sheets imported by the sheets come next; each address once, so an
    // import loop ends.
    for (size_t next = 0; next < wanted.size(); ++next) {
      if (job->cancel || extras.size() >= kMaxPrefetch) break;
      // A copy and not a reference, since adding imports to wanted below may move its storage. The
      // loop goes by index for the same reason.
      const std::string url = wanted[next];
      FetchRequest sub;
      sub.address = NormalizeAddress(url);
      if (!Loadable(sub.address)) continue;
      sub.referer = page;
      // The page and all its parts draw on one byte budget, so many small files count together as
      // one large one would.
      sub.budget = job->budget;
      FetchResult fetched = Fetch(sub, job->cancel);
      if (SUCCEEDED(fetched.error) && IsStyleSheet(fetched, url)) {
        for (const std::string& imported : ImportsOf(DecodeDocument(fetched.body, fetched.content_type), url)) {
          if (std::find(wanted.begin(), wanted.end(), imported) == wanted.end()) wanted.push_back(imported);
        }
      }
      // Failed fetches are stored too. PictureAt then finds an entry with an error and doesn't ask
      // for the same address again.
      extras.emplace_back(url, std::move(fetched));
    }
  }
  {
    // The engine looks at result and extras after it has seen done under this lock, so all three
    // are set in one locked step.
    std::lock_guard<std::mutex> guard(job->lock);
    job->result = std::move(result);
    job->extras = std::move(extras);
    job->done = true;
  }
  // Waking comes after the lock is released and done is set; a pump that ran on an earlier wake
  // would find nothing to take.
  waker->Wake();
}

// The same hand-over for a single address, used for what the page thread did not bring.
template <typename ResourceType>
void RunResourceLoad(std::shared_ptr<ResourceType> resource, const FetchRequest& request,
                     const std::shared_ptr<Waker>& waker) {
  FetchResult result = Fetch(request, resource->cancel);
  {
    std::lock_guard<std::mutex> guard(resource->lock);
    resource->result = std::move(result);
    resource->done = true;
  }
  waker->Wake();
}

}  // namespace

Engine::Engine(EngineEvents& events) : events_(events), waker_(std::make_shared<Waker>()), view_(*this) {
  PrepareFetching();
}

// Running threads are told to stop but not waited for. They hold their own references to the job
// or resource and to the waker, and have no pointer to the engine, so they can end after it is
// gone.
Engine::~Engine() {
  CancelLoad();
  for (auto& [url, r] : resources_) r->cancel = true;
  if (external_) external_->Release();
  document_.reset();
}

// ---- navigation ---------------------------------------------------------------

HRESULT Engine::Navigate(const NavigationRequest& request) {
  // The checks go from cheap to binding: refusals and other targets first, then the host's veto,
  // and only then is the running load given up. A refused or vetoed navigation thus leaves the
  // current page and any load in progress untouched.
  const Address address = NormalizeAddress(request.url);
  // A network page never opens the computer's files (they would be the
  // host's own, trusted pages).
  const bool from_page =
      request.origin == NavigationRequest::Origin::Link || request.origin == NavigationRequest::Origin::Page;
  if (from_page && address.scheme == Scheme::File && document_ && !document_->trusted) {
    record_.ignored.push_back("file page from a network page: " + address.url);
    return E_ACCESSDENIED;
  }
  const std::string target = LowerAscii(request.target_frame);
  if ((request.flags & navOpenInNewWindow) || target == "_blank") return OpenNewWindow(address, request);
  // "_self", "_top", "_parent" and "_main" all mean this view. Any other name is looked up among
  // the page's frames without regard to case, and an unknown name opens a new window.
  if (!target.empty() && target != "_self" && target != "_top" && target != "_parent" && target != "_main") {
    if (document_) {
      for (size_t i = 0; i < document_->frames.size(); ++i) {
        // Events number frames from 1, since 0 stands for the page itself; the frame at index 0 is
        // passed on as 1.
        if (LowerAscii(document_->frames[i].name) == target) return NavigateFrame(static_cast<int>(i + 1), address, request);
      }
    }
    return OpenNewWindow(address, request);
  }
  const bool cancel = Fire([&] {
    return events_.BeforeNavigate(0, address.url, request.flags, request.target_frame,
                                  request.has_post ? &request.post_data : nullptr, request.headers);
  });
  // A veto by the host is a normal outcome, so the caller is told S_OK.
  if (cancel) return S_OK;
  if (address.scheme == Scheme::JavaScript) {
    // Everything after the first colon is the program: "javascript:go(%221%22)" runs go("1") in
    // the current page. No load starts and the history stays as it is.
    RunScript(PercentDecode(address.url.substr(address.url.find(':') + 1)));
    return S_OK;
  }
  // Remembered from the host's own navigations alone; ShowDocument compares later pages with it to
  // decide whether they may reach the host's object.
  if (request.origin == NavigationRequest::Origin::Host) host_origin_ = OriginOf(address.url);
  CancelLoad();
  // Each navigation takes a new number. If the handler of DownloadBegin navigates again, say from
  // 7 to 8, the outer call sees 8 where it holds 7 and leaves the field to the newer one.
  const uint64_t serial = ++navigation_serial_;
  ready_ = READYSTATE_LOADING;
  Fire([&] { events_.DownloadBegin(); });
  if (serial != navigation_serial_) return S_OK;

  std::optional<size_t> history_target;
  if (request.origin == NavigationRequest::Origin::History) {
    for (size_t i = 0; i < history_.size(); ++i) {
      if (history_[i].url == request.url && i != history_index_) history_target = i;
    }
  }
  // About pages need no fetch, so they are shown before this call returns, with an empty tree.
  if (address.scheme == Scheme::About) {
    ShowDocument(address.url, "", true, history_target, request.flags, serial);
    return S_OK;
  }
  auto job = std::make_shared<Job>();
  job->request.address = address;
  job->request.headers = request.headers;
  job->request.post = request.has_post;
  job->request.post_data = request.post_data;
  // An address the host asks for isn't tied to the page that happens to be open, so it carries no
  // referer.
  if (document_ && request.origin != NavigationRequest::Origin::Host) job->request.referer = document_->url;
  job->serial = serial;
  job->flags = request.flags;
  job->history_target = history_target;
  job->budget = std::make_shared<ByteBudget>(CurrentPictureLimits().page_bytes);
  // load_ is the engine's claim on the result. Pump looks at this job alone, so the outcome of a
  // load that was replaced is never shown.
  load_ = job;
  std::thread(RunPageLoad<Job>, job, waker_).detach();
  return S_OK;
}

// A frame's content is not loaded here: the new address is recorded and the host gets the usual
// events with the frame's number.
HRESULT Engine::NavigateFrame(int frame, const Address& address, const NavigationRequest& request) {
  const bool cancel = Fire([&] {
    return events_.BeforeNavigate(frame, address.url, request.flags, request.target_frame,
                                  request.has_post ? &request.post_data : nullptr, request.headers);
  });
  // The host may have changed the page during the event, so the document and the 1-based frame
  // number are checked again before they are used as an index.
  if (cancel || !document_ || frame > static_cast<int>(document_->frames.size())) return S_OK;
  document_->frames[static_cast<size_t>(frame - 1)].url = address.url;
  const uint64_t serial = document_serial_;
  Fire([&] { events_.NavigateComplete(frame, address.url); });
  if (serial == document_serial_) Fire([&] { events_.DocumentComplete(frame, address.url); });
  return S_OK;
}

// The host supplies the browser object for the new window, and the reference it hands over is
// released on each path out of here. Only the address is passed to the new window; without an
// object the attempt is just recorded.
HRESULT Engine::OpenNewWindow(const Address& address, const NavigationRequest&) {
  IDispatch* other = nullptr;
  const bool cancel = Fire([&] { return events_.NewWindow(&other); });
  // A host may cancel and still have filled in an object, which must be released as well.
  if (cancel) {
    if (other) other->Release();
    return S_OK;
  }
  if (!other) {
    record_.ignored.push_back("new window: " + address.url);
    return S_OK;
  }
  IWebBrowser2* browser = nullptr;
  if (SUCCEEDED(other->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))) && browser) {
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = Utf8ToBstr(address.url);
    browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
    // Frees the string made for the call, which the variant owns.
    VariantClear(&url);
    browser->Release();
  }
  other->Release();
  return S_OK;
}

// Doesn't wait for the thread. Dropping the reference is what makes the result unreachable; the
// flag merely lets the thread stop sooner.
void Engine::CancelLoad() {
  if (load_) {
    load_->cancel = true;
    load_.reset();
  }
}

// The job comes by value because load_ is cleared at once and r below refers into the job; the
// parameter keeps it alive to the end. No lock is needed, since Pump has seen done and the thread
// no longer writes.
void Engine::FinishLoad(std::shared_ptr<Job> job) {
  load_.reset();
  // Put aside for NewDocument, so that later pictures of the page draw on the same budget as the
  // load that brought it.
  next_budget_ = job->budget;
  for (auto& [url, result] : job->extras) {
    auto resource = std::make_shared<Resource>();
    resource->result = std::move(result);
    resource->done = true;
    // These arrive before the page exists, and the single step of resources_version_ below stands
    // for all of them, so FinishResources has nothing to add.
    resource->absorbed = true;
    resources_[url] = resource;
  }
  ++resources_version_;
  const FetchResult& r = job->result;
  const uint64_t serial = job->serial;
  if (FAILED(r.error)) {
    // An aborted load ends without events or an error page.
    if (r.error == E_ABORT) return;
    const std::string url = job->request.address.url;
    const bool cancel = Fire([&] { return events_.NavigateError(0, url, "", r.status); });
    if (serial != navigation_serial_) return;
    // When the host cancels the error page, the old document stays in view; if there has never
    // been one, a blank page takes its place so that later calls have a document to work on.
    if (cancel) {
      Fire([&] { events_.DownloadComplete(); });
      if (serial != navigation_serial_) return;
      if (!document_) NewDocument("about:blank", true);
      ready_ = READYSTATE_COMPLETE;
      return;
    }
    // The error page: the address and the reason, not trusted.
    ShowDocument(url, ErrorPage(url, r.status), false, job->history_target, job->flags, serial);
    return;
  }
  // The address shown and put in the history is the one the redirects ended at.
  const std::string url = r.final_url.empty() ? job->request.address.url : NormalizeAddress(r.final_url).url;
  std::string charset;
  const std::string page = PageOf(r, url, &charset);
  ShowDocument(url, page, job->request.address.scheme == Scheme::File, job->history_target, job->flags, serial,
               charset);
}

// Swaps in an empty document and resets what belonged to the old one: timers, scroll position,
// focus, the host's object and the picture count. Raising document_serial_ is how callers further
// up the stack learn that their document is gone.
void Engine::NewDocument(const std::string& url, bool trusted) {
  if (script_depth_ > 0 && document_) {
    // A page can replace itself from its own script. The old document owns the Script that is
    // still running, so it is set aside instead of destroyed under it.
    retired_.push_back(std::move(document_));
  } else {
    document_.reset();
  }
  document_ = std::make_unique<Document>();
  // Pictures count against the page that shows them: the new one decodes
  // again what it uses, loading again those whose bytes were freed.
  for (auto it = resources_.begin(); it != resources_.end();) {
    Resource& resource = *it->second;
    // The encoded bytes were dropped after decoding, so there is nothing to decode again; with the
    // entry gone, the next PictureAt starts a fresh load.
    if (resource.body_freed) {
      resource.cancel = true;
      it = resources_.erase(it);
      continue;
    }
    resource.picture.reset();
    // Entries that kept their bytes are decoded anew on demand and charged to the new page, which
    // is why picture_bytes_ can start at zero.
    resource.decoded = false;
    ++it;
  }
  picture_bytes_ = 0;
  // A loaded page goes on with the budget of its load; a blank or written one gets a fresh budget.
  budget_ = next_budget_ ? std::move(next_budget_) : std::make_shared<ByteBudget>(CurrentPictureLimits().page_bytes);
  next_budget_.reset();
  document_->url = url;
  document_->trusted = trusted;
  ++document_serial_;
  timers_.clear();
  if (external_) {
    external_->Release();
    external_ = nullptr;
  }
  scroll_x_ = scroll_y_ = 0;
  laid_out_version_ = 0;
  focus_ = open_list_ = 0;
  pending_lead_ = -1;
  events_.TimersChanged();
}

// Turns HTML into the current document and fires the host's events in order: navigation complete,
// title, frames, progress, command state, document complete. Host code or scripts can start
// another navigation at many of these steps, so the serials are compared again before the document
// is used further.
void Engine::ShowDocument(const std::string& url, const std::string& html, bool trusted,
                          std::optional<size_t> history_target, LONG flags, uint64_t serial,
                          const std::string& charset) {
  const bool about = NormalizeAddress(url).scheme == Scheme::About;
  NewDocument(url, trusted || about);
  Document& doc = *document_;
  doc.charset = charset;
  doc.dom.Load(html);
  // Decides whether the page's scripts can get the host's object. An empty host_origin_ must not
  // match, or a page with an empty origin would pass before the host had navigated anywhere.
  doc.external = doc.trusted || (!host_origin_.empty() && OriginOf(url) == host_origin_);
  for (Node* n : doc.dom.Elements()) {
    if (n->tag != "iframe" && n->tag != "frame") continue;
    Frame frame;
    const std::string* name = n->Attribute("name");
    // A frame without a name goes by its id. Frames without an address are listed too, so that the
    // numbers in events match their order in the page.
    if (!name) name = n->Attribute("id");
    frame.name = name ? *name : "";
    const std::string* src = n->Attribute("src");
    frame.url = src && !src->empty() ? ResolveAddress(url, *src).url : "";
    doc.frames.push_back(frame);
  }
  ready_ = READYSTATE_INTERACTIVE;
  // A move within the history only shifts the index. A new page cuts off what lay ahead: with A,
  // B, C and index 1, opening D keeps A and B, and D becomes entry 2. With navNoHistory neither
  // happens.
  if (history_target) {
    history_index_ = *history_target;
  } else if (!(flags & navNoHistory)) {
    if (!history_.empty()) history_.resize(history_index_ + 1);
    history_.push_back(HistoryEntry{url});
    history_index_ = history_.size() - 1;
  }
  Fire([&] { events_.NavigateComplete(0, url); });
  if (serial != navigation_serial_) return;
  UpdateTitle();
  if (serial != navigation_serial_) return;
  // Without the host's consent no Script is made, and a null script is what the rest of the engine
  // takes as "scripts off" for this page.
  if (Fire([&] { return events_.ScriptAllowed(url); })) {
    document_->script = std::make_unique<Script>(static_cast<ScriptHost&>(*this), document_->dom);
    RunPageScripts();
    if (serial != navigation_serial_ || !document_) return;
  }
  const uint64_t doc_serial = document_serial_;
  for (size_t i = 0; i < document_->frames.size(); ++i) {
    // A copy, because the handlers below may replace the document that holds the list.
    const Frame frame = document_->frames[i];
    if (frame.url.empty()) continue;
    const int id = static_cast<int>(i + 1);
    const bool cancel = Fire([&] { return events_.BeforeNavigate(id, frame.url, 0, frame.name, nullptr, ""); });
    if (doc_serial != document_serial_) return;
    if (cancel) continue;
    Fire([&] { events_.NavigateComplete(id, frame.url); });
    if (doc_serial != document_serial_) return;
    Fire([&] { events_.DocumentComplete(id, frame.url); });
    if (doc_serial != document_serial_) return;
  }
  const LONG size = static_cast<LONG>(html.size());
  Fire([&] { events_.ProgressChange(size, size); });
  Fire([&] { events_.DownloadComplete(); });
  if (serial != navigation_serial_) return;
  // Both are worked out before the first event. With three entries and index 1 both commands are
  // on; with a single entry both are off.
  const bool back = history_index_ > 0, forward = history_index_ + 1 < history_.size();
  Fire([&] { events_.CommandStateChange(CSC_NAVIGATEBACK, back); });
  Fire([&] { events_.CommandStateChange(CSC_NAVIGATEFORWARD, forward); });
  if (serial != navigation_serial_) return;
  if (document_->script) {
    Script* script = document_->script.get();
    // InScript passes on the value of the function it is given, so a step with no result returns
    // 0.
    InScript([&] {
      script->RunOnload();
      return 0;
    });
    if (serial != navigation_serial_ || doc_serial != document_serial_) return;
  }
  // Set before DocumentComplete, so a host that asks for the state in its handler finds the page
  // complete.
  ready_ = READYSTATE_COMPLETE;
  Fire([&] { events_.DocumentComplete(0, url); });
  events_.Invalidate();
}

// Runs the scripts that have not run yet, in page order: the texts are collected first and run
// afterwards. It can be called again as a document is written piece by piece, since ran_scripts
// lets each element through once.
void Engine::RunPageScripts() {
  if (!document_ || !document_->script) return;
  const uint64_t serial = document_serial_;
  // Copies of the texts: scripts may change the tree they come from.
  std::vector<std::pair<std::string, std::string>> programs;
  int index = 0;
  // A script still being written (the insertion point or inside it) waits for its end tag.
  Node* open = document_->stream_open ? document_->dom.InsertionPoint() : nullptr;
  for (Node* n : document_->dom.Elements("script")) {
    // Counts every script element, also those skipped, so the name "#script3" in an error points
    // to the third one in the page whichever call ran it.
    ++index;
    bool unfinished = false;
    // Walks up from the insertion point: a script that is the point itself or one of its ancestors
    // still lacks its end and must not run half written.
    for (Node* a = open; a && !unfinished; a = a->parent) unfinished = a == n;
    // The element is marked before its type and source are checked, so one with a foreign type or
    // a missing file is not tried again on the next write.
    if (unfinished || !document_->ran_scripts.insert(n->id).second) continue;
    if (!IsScriptType(n)) continue;
    if (const std::string* src = n->Attribute("src"); src && !src->empty()) {
      const std::string url = ResolveAddress(document_->url, *src).url;
      auto it = resources_.find(url);
      // External scripts come from what was fetched with the page; none is loaded or waited for
      // here. One that is not at hand is recorded, and the rest still run.
      if (it == resources_.end() || !it->second->done || FAILED(it->second->result.error)) {
        record_.ignored.push_back("script not loaded: " + url);
        continue;
      }
      programs.emplace_back(DecodeDocument(it->second->result.body, it->second->result.content_type), url);
    } else {
      programs.emplace_back(document_->dom.TextContent(n), document_->url + "#script" + std::to_string(index));
    }
  }
  for (const auto& program : programs) {
    // An earlier program may have replaced the page, and the remaining ones belong to the old
    // page.
    if (!document_ || serial != document_serial_) return;
    Script* script = document_->script.get();
    InScript([&] { return script->Run(program.first, program.second); });
  }
}

// The index doesn't move here but in ShowDocument, once the page has come, so a cancelled or
// aborted move leaves the history where it was. At the first entry the call fails.
HRESULT Engine::GoBack() {
  record_.history.push_back("GoBack");
  if (history_index_ == 0 || history_.empty()) return E_FAIL;
  NavigationRequest request;
  request.url = history_[history_index_ - 1].url;
  request.origin = NavigationRequest::Origin::History;
  return Navigate(request);
}

HRESULT Engine::GoForward() {
  record_.history.push_back("GoForward");
  // Adding 1 to the index rather than subtracting from the size keeps this right for an empty
  // history, where an unsigned size minus one would wrap round.
  if (history_index_ + 1 >= history_.size()) return E_FAIL;
  NavigationRequest request;
  request.url = history_[history_index_ + 1].url;
  request.origin = NavigationRequest::Origin::History;
  return Navigate(request);
}

HRESULT Engine::GoHome() {
  record_.history.push_back("GoHome");
  NavigationRequest request;
  request.url = "about:blank";
  return Navigate(request);
}

HRESULT Engine::GoSearch() {
  record_.history.push_back("GoSearch");
  NavigationRequest request;
  request.url = "about:blank";
  return Navigate(request);
}

HRESULT Engine::Refresh(const std::string& what) {
  record_.history.push_back(what);
  // While a load is running there is nothing to repeat, so the call is recorded and otherwise
  // ignored.
  if (!document_ || load_) return S_OK;
  const Address address = NormalizeAddress(document_->url);
  CancelLoad();
  const uint64_t serial = ++navigation_serial_;
  ready_ = READYSTATE_LOADING;
  Fire([&] { events_.DownloadBegin(); });
  if (serial != navigation_serial_) return S_OK;
  if (!Loadable(address)) {
    // A refreshed blank or written page is blank again.
    NewDocument(address.url, true);
    document_->dom.Load("");
    Fire([&] { events_.DownloadComplete(); });
    if (serial == navigation_serial_) ready_ = READYSTATE_COMPLETE;
    events_.Invalidate();
    return S_OK;
  }
  auto job = std::make_shared<Job>();
  job->request.address = address;
  job->serial = serial;
  // Points at the current entry, so the reloaded page takes its place instead of adding a second
  // one.
  job->history_target = history_index_;
  job->budget = std::make_shared<ByteBudget>(CurrentPictureLimits().page_bytes);
  load_ = job;
  std::thread(RunPageLoad<Job>, job, waker_).detach();
  return S_OK;
}

HRESULT Engine::Stop() {
  record_.history.push_back("Stop");
  // Without a load there is nothing to end, and DownloadComplete must not be fired for a download
  // that never began.
  if (!load_) return S_OK;
  CancelLoad();
  ++navigation_serial_;
  // The previous page was never taken down while the new one loaded, so the view is complete again
  // as soon as the load is dropped.
  ready_ = document_ ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
  Fire([&] { events_.DownloadComplete(); });
  return S_OK;
}

// ---- the document ---------------------------------------------------------------

HRESULT Engine::OpenDocument() {
  if (!document_) return E_FAIL;
  if (load_) {
    // Otherwise the load would finish later and replace what is being written.
    CancelLoad();
    ++navigation_serial_;
  }
  const std::string url = document_->url;
  NewDocument(url, true);
  document_->external = true;
  document_->stream_open = true;
  record_.written_html.clear();
  ready_ = READYSTATE_COMPLETE;
  DomChanged();
  return S_OK;
}

HRESULT Engine::WriteDocument(const std::string& html) {
  if (!document_) return E_FAIL;
  // Writing to a closed document starts a new one and drops the old content; further writes add to
  // it until CloseDocument.
  if (!document_->stream_open) {
    const HRESULT hr = OpenDocument();
    if (FAILED(hr)) return hr;
  }
  record_.written_html += html;
  document_->dom.Write(html);
  DomChanged();
  // Scripts run as their end tags are written, without closing the document.
  if (PrepareWrittenScripts()) RunPageScripts();
  return S_OK;
}

// Asks the host once per document and keeps the answer: an empty scripts_allowed means not asked
// yet. The result is false as well if the document was replaced during the question, and the
// caller then must not run anything.
bool Engine::PrepareWrittenScripts() {
  const uint64_t serial = document_serial_;
  if (!document_->scripts_allowed) {
    const bool allowed = Fire([&] { return events_.ScriptAllowed(document_->url); });
    if (!document_ || serial != document_serial_) return false;
    document_->scripts_allowed = allowed;
  }
  if (!*document_->scripts_allowed) return false;
  if (!document_->script) document_->script = std::make_unique<Script>(static_cast<ScriptHost&>(*this), document_->dom);
  return true;
}

HRESULT Engine::CloseDocument() {
  if (!document_) return E_FAIL;
  if (!document_->stream_open) return S_OK;
  // Cleared before the scripts run. RunPageScripts holds back a script at the insertion point only
  // while the stream is open, so a last script without an end tag gets its turn now.
  document_->stream_open = false;
  const uint64_t serial = document_serial_;
  UpdateTitle();
  if (!document_ || serial != document_serial_) return S_OK;
  if (PrepareWrittenScripts()) {
    RunPageScripts();
    // The page's own scripts may have replaced the document, and onload belongs to the one that
    // was closed.
    if (document_ && serial == document_serial_ && document_->script) {
      Script* script = document_->script.get();
      InScript([&] {
        script->RunOnload();
        return 0;
      });
    }
  }
  DomChanged();
  return S_OK;
}

// False means no document, no such node, or an insertion the tree refused; a repaint is asked for
// only after a change.
bool Engine::InsertHtml(uint32_t node, InsertWhere where, const std::string& html) {
  if (!document_) return false;
  Node* target = document_->dom.ByNodeId(node);
  if (!target || !document_->dom.InsertHtml(target, where, html)) return false;
  DomChanged();
  return true;
}

bool Engine::HasPageFunction(const std::string& name) {
  if (!document_ || !document_->script) return false;
  Script* script = document_->script.get();
  return InScript([&] { return script->HasFunction(name); });
}

bool Engine::CallPageFunction(const std::string& name, const std::vector<ScriptValue>& args, ScriptValue* result) {
  if (!document_ || !document_->script) return false;
  Script* script = document_->script.get();
  return InScript([&] { return script->Call(name, args, result); });
}

void Engine::UpdateTitle() {
  if (!document_) return;
  const std::string title = document_->dom.Title();
  // An unchanged title is not sent again. An empty one is always passed on, since the address
  // shown in its place may have changed.
  if (title == document_->title && !title.empty()) return;
  document_->title = title;
  // The title goes to windows that show GBK: what GBK lacks takes its
  // nearest form instead of '?'.
  const std::string shown = NearestGbkForm(title.empty() ? document_->url : title);
  Fire([&] { events_.TitleChange(shown); });
}

// ---- ScriptHost -----------------------------------------------------------------

void Engine::DomChanged() { events_.Invalidate(); }

void Engine::TitleChanged() { UpdateTitle(); }

IDispatch* Engine::ExternalObject() {
  if (!document_ || !document_->external) return nullptr;
  IDispatch* fresh = Fire([&] { return events_.External(); });
  // The new reference is taken before the old one is released, so an object the host returns twice
  // never drops to zero in between. The caller gets the engine's own reference, which lasts until
  // the next call or the next document.
  if (external_) external_->Release();
  external_ = fresh;
  return external_;
}

bool Engine::ShowMessage(const std::string& text, bool confirm) {
  record_.messages.push_back(text);
  return Fire([&] { return events_.ShowMessage(text, confirm); });
}

void Engine::ScrollWindow(int x, int y) { ScrollTo(x, y); }

uint32_t Engine::AddTimer(uint32_t delay_ms, bool repeat) {
  const uint32_t id = next_timer_++;
  // The due time is absolute, while the delay is kept as the interval for repeats.
  timers_.push_back(Timer{id, clock::NowMs() + delay_ms, delay_ms, repeat});
  events_.TimersChanged();
  return id;
}

void Engine::RemoveTimer(uint32_t id) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; }),
                timers_.end());
  events_.TimersChanged();
}

void Engine::ScriptError(const std::string& message) {
  record_.script_errors.push_back(message);
  OutputDebugStringA(("page script: " + message + "\n").c_str());
}

// Runs timers whose time has come, earliest first. The search starts afresh in each round because
// a timer's script may add or remove timers or replace the page, any of which can invalidate an
// iterator.
void Engine::RunDueTimers() {
  // A bounded number per pump, so zero-delay intervals cannot starve the queue.
  for (int round = 0; round < 100 && document_ && document_->script; ++round) {
    const uint64_t now = clock::NowMs();
    auto due = std::min_element(timers_.begin(), timers_.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (due == timers_.end() || due->due > now) break;
    const uint32_t id = due->id;
    const bool last = !due->repeat;
    // A one-shot timer leaves the list before its script runs, so the script can set a new one
    // without meeting the old.
    if (last) {
      timers_.erase(due);
    } else {
      // Counted from now and not from the missed time: a 50 ms timer due at 1000 and run at 1230
      // is next due at 1280, and the ticks in between are not made up. The floor of 10 ms applies
      // to repeats, not to the first run.
      due->due = now + std::max<uint32_t>(due->interval, 10);
    }
    Script* script = document_->script.get();
    InScript([&] {
      script->RunTimer(id, last);
      return 0;
    });
  }
  events_.TimersChanged();
}

// Milliseconds until the next timer: -1 for none, 0 for one already due. The comparison comes
// before the subtraction because the times are unsigned and would wrap.
int64_t Engine::NextDeadline() const {
  if (timers_.empty()) return -1;
  uint64_t first = timers_.front().due;
  for (const Timer& t : timers_) first = std::min(first, t.due);
  const uint64_t now = clock::NowMs();
  return first <= now ? 0 : static_cast<int64_t>(first - now);
}

// ---- resources ----------------------------------------------------------------------

std::shared_ptr<Picture> Engine::PictureAt(const std::string& url) {
  // Null covers three cases: still loading, not loadable, and loaded but not a picture;
  // PictureMissing tells the first from the others. The first request for an address starts its
  // load, and FinishResources causes a new layout when it arrives.
  auto it = resources_.find(url);
  if (it == resources_.end()) {
    const Address address = NormalizeAddress(url);
    if (!Loadable(address)) return nullptr;
    if (resources_.size() >= kMaxResources) {
      // Loads still under way hold their own references and end harmlessly in entries nobody looks
      // up any more.
      resources_.clear();
      picture_bytes_ = 0;
    }
    auto resource = std::make_shared<Resource>();
    resources_[url] = resource;
    FetchRequest request;
    request.address = address;
    if (document_) request.referer = document_->url;
    request.budget = budget_;
    RunOnLoadThread([resource, request, waker = waker_] { RunResourceLoad<Resource>(resource, request, waker); });
    return nullptr;
  }
  Resource& r = *it->second;
  {
    // The lock is needed to read done. Once that is true the thread writes no more, and the code
    // below reads the result without it.
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.done) return nullptr;
  }
  if (!r.decoded) {
    // Set before decoding, so data that can't be decoded is tried once and not at each paint.
    r.decoded = true;
    if (SUCCEEDED(r.result.error)) {
      const PictureLimits limits = CurrentPictureLimits();
      // What the page may still spend on decoded pictures: with a limit of 100 and 70 used, 30
      // remain; with 110 used the answer is 0, where a plain unsigned subtraction would give a
      // huge number.
      const uint64_t room = limits.page_bytes > picture_bytes_ ? limits.page_bytes - picture_bytes_ : 0;
      r.picture = Picture::Decode(r.result.body, limits.pixels, room);
      if (r.picture) picture_bytes_ += r.picture->bytes();
      // The picture holds what the bytes were; bytes of a picture that did
      // not decode are of no use either.
      if (!r.style_sheet && (r.picture || LowerAscii(r.result.content_type).rfind("image/", 0) == 0)) {
        // Swapping with an empty string gives the memory back; clear() may keep the capacity.
        std::string().swap(r.result.body);
        r.body_freed = true;
      }
    }
  }
  return r.picture;
}

// True means that no picture will come: the address can't be loaded, or the load has ended without
// one. A load in progress, or one not yet asked for, is not missing, and this call starts none.
bool Engine::PictureMissing(const std::string& url) {
  auto it = resources_.find(url);
  if (it == resources_.end()) return !Loadable(NormalizeAddress(url));
  {
    // The inner block ends the lock before PictureAt takes the same mutex, which would otherwise
    // lock against itself.
    std::lock_guard<std::mutex> guard(it->second->lock);
    if (!it->second->done) return false;
  }
  return PictureAt(url) == nullptr;
}

// Gives the sheet's text if it is there and an empty string if not. The entry is marked as a style
// sheet either way, so when a late one arrives FinishResources raises styles_version_ and
// EnsureLayout loads the page again with it.
std::string Engine::StyleSheetAt(const std::string& url) {
  auto it = resources_.find(url);
  if (it == resources_.end()) {
    PictureAt(url);  // starts the load
    // Looked up again, since PictureAt makes no entry for an address that can't be loaded.
    it = resources_.find(url);
    if (it != resources_.end()) it->second->style_sheet = true;
    return {};
  }
  it->second->style_sheet = true;
  std::lock_guard<std::mutex> guard(it->second->lock);
  if (!it->second->done || FAILED(it->second->result.error)) return {};
  return DecodeDocument(it->second->result.body, it->second->result.content_type);
}

void Engine::FinishResources() {
  bool arrived = false;
  for (auto& [url, r] : resources_) {
    // Entries that came with the page or were counted before are passed over, and only new
    // arrivals cause a layout.
    if (r->absorbed) continue;
    std::lock_guard<std::mutex> guard(r->lock);
    if (r->done) {
      r->absorbed = true;
      arrived = true;
      // A sheet that came after the page was laid out restyles it.
      if (r->style_sheet) ++styles_version_;
    }
  }
  if (arrived) {
    ++resources_version_;
    events_.Invalidate();
  }
}

// ---- pump ---------------------------------------------------------------------------

void Engine::Pump() {
  // Host events and scripts may run a message loop, such as a message box, which can pump again. A
  // nested call returns at once, so a load is not finished while code further up the stack is
  // using the document.
  if (firing_ > 0 || pumping_) return;
  pumping_ = true;
  if (load_) {
    bool done = false;
    {
      std::lock_guard<std::mutex> guard(load_->lock);
      done = load_->done;
    }
    // Runs after the lock is released. A finished page goes first, then its late resources, then
    // timers, so timers run against the page now in place.
    if (done) FinishLoad(load_);
  }
  FinishResources();
  RunDueTimers();
  pumping_ = false;
}

// ---- view ---------------------------------------------------------------------------

void Engine::SetViewRect(const RECT& rect) {
  view_rect_ = rect;
  record_.moves.push_back(rect);
  events_.Invalidate();
}

void Engine::SetHostFlags(DWORD flags) {
  // The record keeps changes only; asking for the same flags again adds nothing.
  if (record_.host_flags.empty() || record_.host_flags.back() != flags) record_.host_flags.push_back(flags);
  host_flags_ = flags;
}

bool Engine::ScrollBarsShown() const {
  return !(host_flags_ & DOCHOSTUIFLAG_SCROLL_NO) && !(document_ && view_.HidesScrollBars());
}

// The client area less the border and the vertical bar: 800 by 600 becomes 2, 2 to 782, 598. Each
// edge stops at its opposite, so a tiny view gives an empty rectangle and not an inverted one. It
// must not ask for a layout, because EnsureLayout calls it.
RECT Engine::ContentRect(const RECT& client) const {
  RECT r = client;
  if (!(host_flags_ & DOCHOSTUIFLAG_NO3DBORDER)) {
    r.left += kBorder;
    r.top += kBorder;
    r.right = std::max(r.left, r.right - kBorder);
    r.bottom = std::max(r.top, r.bottom - kBorder);
  }
  if (ScrollBarsShown()) r.right = std::max(r.left, r.right - kBar);
  return r;
}

// The part of the view where the page shows: ContentRect less the horizontal bar when the page is
// too wide. The layout comes first because that width is known only afterwards. With 800 by 600
// and a page 1000 wide, the bottom moves from 598 to 582.
RECT Engine::PageRect(const RECT& client) {
  EnsureLayout();
  RECT r = ContentRect(client);
  if (ScrollBarsShown() && document_ && view_.ContentWidth() > r.right - r.left)
    r.bottom = std::max(r.top, r.bottom - kBar);
  return r;
}

namespace {

bool IsTextBlock(const Node& node) {
  static const char* const kBlocks[] = {"body", "div", "p", "li", "ul", "ol", "dl", "dt", "dd", "table", "tr",
                                        "td", "th", "pre", "blockquote", "h1", "h2", "h3", "h4", "h5", "h6",
                                        "caption", "center", "address", "form"};
  if (node.kind != Node::Kind::Element) return false;
  for (const char* tag : kBlocks)
    if (node.tag == tag) return true;
  return false;
}

// Looks through inline elements as well, so a div with a p inside a span counts as holding a
// block.
bool HoldsBlocks(const Node& node) {
  for (const auto& child : node.children)
    if (IsTextBlock(*child) || HoldsBlocks(*child)) return true;
  return false;
}

}  // namespace

std::vector<Engine::TextBlock> Engine::TextBlocks() {
  std::vector<TextBlock> out;
  if (!document_) return out;
  const RECT page = PageRect(Client());
  Dom& dom = document_->dom;
  for (Node* node : dom.Elements()) {
    // Takes just the innermost blocks, so a cell around a paragraph doesn't report the paragraph's
    // text a second time.
    if (!IsTextBlock(*node) || HoldsBlocks(*node)) continue;
    std::string text = CollapseSpaces(dom.TextContent(node));
    if (text.empty()) continue;
    RECT box = view_.ContentBoxOf(node->id);
    // From page coordinates to those of the view: add the page's corner and take off the scroll
    // position.
    OffsetRect(&box, page.left - scroll_x_, page.top - scroll_y_);
    out.push_back({std::move(text), box});
  }
  return out;
}

RECT Engine::Client() const {
  // The view in its own coordinates, with the origin at its top left whatever its place in the
  // parent.
  return RECT{0, 0, view_rect_.right - view_rect_.left, view_rect_.bottom - view_rect_.top};
}

// ---- scroll bars: the vertical one always (unless the host turns them off),
// the horizontal one when the page is wider than the view.

struct Engine::ScrollBar {
  bool vertical = true;
  RECT rect{0, 0, 0, 0};  // the whole bar
  LONG page = 0;          // the visible length of the page
  LONG total = 0;         // the page's length
  LONG pos = 0;           // the scroll position

  int Start() const { return vertical ? rect.top : rect.left; }
  int Length() const { return vertical ? rect.bottom - rect.top : rect.right - rect.left; }
  // A bar works when there is something to scroll and the two arrow buttons leave a track between
  // them.
  bool Enabled() const { return total > page && Length() > 2 * kBar; }
  int ThumbLength() const {
    const int room = Length() - 2 * kBar;
    // The thumb is to the track as the visible part is to the page. For a bar of 232 the track is
    // 200; with 200 of 800 visible the thumb is 50. The product is taken in 64 bits because long
    // pages would overflow 32.
    const int64_t length = static_cast<int64_t>(room) * page / std::max<LONG>(total, 1);
    // The lower bound is cut to the track's length, since std::clamp needs a lower bound no
    // greater than the upper one.
    return static_cast<int>(std::clamp<int64_t>(length, std::min(kMinThumb, room), room));
  }
  // From the bar's start.
  int ThumbOffset() const {
    const int room = Length() - 2 * kBar - ThumbLength();
    const LONG range = total - page;
    // Continuing with the track of 200 and the thumb of 50, 150 pixels stand for a range of 600:
    // position 300 gives 16 + 75 = 91, and the end position 600 gives 166, where the thumb touches
    // the lower arrow.
    return kBar + (range > 0 ? static_cast<int>(static_cast<int64_t>(room) * pos / range) : 0);
  }
  RECT Part(int from, int to) const {  // along the bar, from its start
    return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                    : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
  }
};

// The vertical bar comes first and the horizontal one, if there is one, second; PaintScrollBars
// relies on this order for the corner.
std::vector<Engine::ScrollBar> Engine::ScrollBars(const RECT& client) {
  std::vector<ScrollBar> bars;
  if (!ScrollBarsShown()) return bars;
  const RECT page = PageRect(client);
  const RECT inner = ContentRect(client);
  ScrollBar v;
  v.vertical = true;
  v.rect = RECT{page.right, page.top, std::min<LONG>(page.right + kBar, client.right), page.bottom};
  v.page = page.bottom - page.top;
  v.total = document_ ? view_.ContentHeight() : 0;
  v.pos = scroll_y_;
  bars.push_back(v);
  // PageRect has already decided on the horizontal bar, so the strip it left free is the test, and
  // both places agree.
  if (page.bottom < inner.bottom) {
    ScrollBar h;
    h.vertical = false;
    h.rect = RECT{page.left, page.bottom, page.right, inner.bottom};
    h.page = page.right - page.left;
    h.total = document_ ? view_.ContentWidth() : 0;
    h.pos = scroll_x_;
    bars.push_back(h);
  }
  return bars;
}

void Engine::PaintScrollBars(HDC dc, const RECT& client) {
  const std::vector<ScrollBar> bars = ScrollBars(client);
  for (const ScrollBar& bar : bars) {
    Fill(dc, bar.rect, kTrack);
    const int length = bar.Length();
    const bool enabled = bar.Enabled();
    // On a bar shorter than two buttons each gets half: with a length of 20 they cover 0 to 10 and
    // 10 to 20 and don't overlap.
    const RECT first = bar.Part(0, std::min(kBar, length / 2));
    const RECT last = bar.Part(std::max(length - kBar, length / 2), length);
    PaintButton(dc, first);
    PaintButton(dc, last);
    PaintArrow(dc, first, bar.vertical ? Arrow::Up : Arrow::Left, enabled);
    PaintArrow(dc, last, bar.vertical ? Arrow::Down : Arrow::Right, enabled);
    if (enabled) {
      const int offset = bar.ThumbOffset();
      PaintButton(dc, bar.Part(offset, offset + bar.ThumbLength()));
    }
  }
  if (bars.size() == 2) Fill(dc, RECT{bars[0].rect.left, bars[1].rect.top, bars[0].rect.right, bars[1].rect.bottom}, kFace);
}

// Returns true when the click belongs to the bars, even if nothing scrolls, so that it doesn't
// reach the page beneath. A click on the thumb itself leaves step at 0.
bool Engine::ClickScrollBar(int x, int y) {
  if (!ScrollBarsShown()) return false;
  const RECT client = Client();
  for (const ScrollBar& bar : ScrollBars(client)) {
    if (!Inside(bar.rect, x, y)) continue;
    // A bar with nothing to scroll still swallows the click.
    if (!bar.Enabled()) return true;
    const int along = (bar.vertical ? y : x) - bar.Start();
    const int thumb = bar.ThumbOffset();
    LONG step = 0;
    if (along < kBar) {
      step = -kArrowStep;
    } else if (along >= bar.Length() - kBar) {
      step = kArrowStep;
    } else if (along < thumb) {
      step = -bar.page;
    } else if (along >= thumb + bar.ThumbLength()) {
      step = bar.page;
    }
    if (bar.vertical) {
      ScrollTo(scroll_x_, scroll_y_ + step);
    } else {
      ScrollTo(scroll_x_ + step, scroll_y_);
    }
    return true;
  }
  // The corner between the two bars.
  const RECT page = PageRect(client), inner = ContentRect(client);
  // ContentRect has already taken the vertical bar off, so its width is added back to reach the
  // corner's right edge.
  return x >= page.right && y >= page.bottom && x < inner.right + kBar && y < inner.bottom;
}

// True only when a thumb has been caught. Presses on arrows and track return false and are left
// for the click to handle.
bool Engine::PressAt(int x, int y) {
  drag_.reset();
  selecting_ = false;
  for (const ScrollBar& bar : ScrollBars(Client())) {
    if (!Inside(bar.rect, x, y) || !bar.Enabled()) continue;
    const int along = (bar.vertical ? y : x) - bar.Start();
    const int thumb = bar.ThumbOffset();
    if (along < thumb || along >= thumb + bar.ThumbLength()) return false;
    // Keeps the pointer and scroll position of the press, from which DragTo measures each move.
    drag_ = Drag{bar.vertical, bar.vertical ? y : x, bar.pos};
    return true;
  }
  // A press in a text field places the caret (Shift: extends the selection).
  if (document_ && !open_list_) {
    const RECT page = PageRect(Client());
    if (Inside(page, x, y)) PressInField(x - page.left + scroll_x_, y - page.top + scroll_y_);
  }
  return false;
}

void Engine::DragTo(int x, int y) {
  if (selecting_ && document_) {
    // Dragging from a press in a field selects up to the pointer.
    Node* node = FocusedNode();
    if (!node) return;
    const RECT page = PageRect(Client());
    ControlLook look;
    LookOfControl(node->id, &look);
    const size_t at = view_.CaretAt(look, view_.ContentBoxOf(node->id), x - page.left + scroll_x_,
                                    y - page.top + scroll_y_);
    // The drag is noted only once the caret really moves, so a press and release on the same
    // letter still counts as a click in EndDrag.
    if (at != caret_) {
      caret_ = at;
      selection_dragged_ = true;
      events_.Invalidate();
    }
    return;
  }
  if (!drag_) return;
  for (const ScrollBar& bar : ScrollBars(Client())) {
    if (bar.vertical != drag_->vertical) continue;
    const int room = bar.Length() - 2 * kBar - bar.ThumbLength();
    // The thumb fills the track, so there is no distance to drag and nothing to divide by below.
    if (room <= 0) return;
    const int moved = (bar.vertical ? y : x) - drag_->start;
    // The reverse of ThumbOffset: with 150 free pixels for a range of 600, a pointer moved by 30
    // scrolls 120. Measured from the start of the drag each time, so rounding errors don't add up;
    // ScrollTo trims what goes past the ends.
    const LONG to = drag_->start_scroll + static_cast<LONG>(static_cast<int64_t>(moved) * (bar.total - bar.page) / room);
    if (bar.vertical) {
      ScrollTo(scroll_x_, to);
    } else {
      ScrollTo(to, scroll_y_);
    }
    return;
  }
}

bool Engine::EndDrag() {
  // A selection dragged in a field is not a click.
  const bool dragging = drag_.has_value() || (selecting_ && selection_dragged_);
  drag_.reset();
  selecting_ = selection_dragged_ = false;
  return dragging;
}

// Works in two stages and does nothing when both are current. A changed tree or style sheet loads
// the page into the view again; new resources or a new size only lay it out again. Callers can
// thus ask for it before each measurement at little cost.
void Engine::EnsureLayout() {
  if (!document_) return;
  LONG w = view_rect_.right - view_rect_.left, h = view_rect_.bottom - view_rect_.top;
  if (w <= 0) w = kDefaultViewWidth;
  if (h <= 0) h = kDefaultViewHeight;
  bool render = false;
  if (document_->dom.version() != laid_out_version_ || styles_version_ != laid_out_styles_) {
    // Measured with what is known about the bars before the load. The size is taken again
    // afterwards, because the loaded page may hide them.
    const RECT before = ContentRect(RECT{0, 0, w, h});
    view_.Load(document_->dom.SerializeForLayout(&PageView::FilterCss, nullptr), document_->url,
               before.right - before.left, before.bottom - before.top);
    laid_out_version_ = document_->dom.version();
    laid_out_styles_ = styles_version_;
    render = true;
  }
  // The new page may ask for no scroll bars.
  const RECT content = ContentRect(RECT{0, 0, w, h});
  const int cw = content.right - content.left, ch = content.bottom - content.top;
  if (render || laid_out_resources_ != resources_version_ || cw != laid_out_width_ || ch != laid_out_height_) {
    view_.Layout(cw, ch);
    laid_out_resources_ = resources_version_;
    laid_out_width_ = cw;
    laid_out_height_ = ch;
  }
}

LONG Engine::ScrollWidth() {
  EnsureLayout();
  return document_ ? view_.ContentWidth() : 0;
}

LONG Engine::ScrollHeight() {
  EnsureLayout();
  return document_ ? view_.ContentHeight() : 0;
}

// PageRect is called first because it refreshes the layout that the two content sizes come from. A
// page smaller than the view gives a limit of 0, which puts it back at the top left.
void Engine::ClampScroll() {
  const RECT content = PageRect(Client());
  const LONG max_x = std::max<LONG>(0, view_.ContentWidth() - (content.right - content.left));
  const LONG max_y = std::max<LONG>(0, view_.ContentHeight() - (content.bottom - content.top));
  scroll_x_ = std::clamp<LONG>(scroll_x_, 0, max_x);
  scroll_y_ = std::clamp<LONG>(scroll_y_, 0, max_y);
}

void Engine::ScrollTo(LONG x, LONG y) {
  scroll_x_ = x;
  scroll_y_ = y;
  // Callers may pass any position, such as a negative one or the full page height, and rely on
  // this to bring it into range.
  ClampScroll();
  events_.Invalidate();
}

// One notch of 120 scrolls 48 pixels up and a delta of -240 scrolls 96 down.
void Engine::Wheel(int delta) { ScrollTo(scroll_x_, scroll_y_ - delta / 120 * 48); }

bool Engine::ScrollKey(UINT vk) {
  if (!document_) return false;
  const RECT page = PageRect(Client());
  const LONG view_height = page.bottom - page.top;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (vk) {
    case VK_UP: ScrollTo(scroll_x_, scroll_y_ - kArrowStep); break;
    case VK_DOWN: ScrollTo(scroll_x_, scroll_y_ + kArrowStep); break;
    case VK_LEFT: ScrollTo(scroll_x_ - kArrowStep, scroll_y_); break;
    case VK_RIGHT: ScrollTo(scroll_x_ + kArrowStep, scroll_y_); break;
    case VK_PRIOR: ScrollTo(scroll_x_, scroll_y_ - view_height); break;
    case VK_NEXT: ScrollTo(scroll_x_, scroll_y_ + view_height); break;
    case VK_SPACE: ScrollTo(scroll_x_, scroll_y_ + (shift ? -view_height : view_height)); break;
    case VK_HOME: ScrollTo(0, 0); break;
    // The full height lies beyond the last valid position; ScrollTo cuts it down to the one that
    // shows the page's end.
    case VK_END: ScrollTo(scroll_x_, std::max<LONG>(0, view_.ContentHeight())); break;
    // Other keys are reported as unused.
    default: return false;
  }
  return true;
}

void Engine::Paint(HDC dc, const RECT& client) {
  {
    gdi::OwnedObject white(CreateSolidBrush(RGB(255, 255, 255)));
    FillRect(dc, &client, white.get());
  }
  if (!(host_flags_ & DOCHOSTUIFLAG_NO3DBORDER)) {
    // A sunken edge: dark above and left, light below and right.
    gdi::OwnedObject dark_brush(CreateSolidBrush(RGB(128, 128, 128)));
    gdi::OwnedObject light_brush(CreateSolidBrush(RGB(212, 208, 200)));
    const HBRUSH dark = dark_brush.get(), light = light_brush.get();
    RECT top{client.left, client.top, client.right, client.top + kBorder};
    RECT left{client.left, client.top, client.left + kBorder, client.bottom};
    RECT bottom{client.left, client.bottom - kBorder, client.right, client.bottom};
    RECT right{client.right - kBorder, client.top, client.right, client.bottom};
    // The light edges go first, so the dark ones cover the corners they share.
    FillRect(dc, &bottom, light);
    FillRect(dc, &right, light);
    FillRect(dc, &top, dark);
    FillRect(dc, &left, dark);
  }
  if (document_) {
    // The page may have become shorter since the last scroll, so the position is brought into
    // range before it is drawn from.
    ClampScroll();
    view_.Draw(dc, PageRect(client), scroll_x_, scroll_y_);
    // The open list is drawn over the page, and the scroll bars come last, on top of both.
    PaintOpenList(dc, PageRect(client));
  }
  PaintScrollBars(dc, client);
}

// Offers the click in turn to the scroll bars, an open list, the page's scripts, the control under
// it, the control of a label, and last an enclosing link. The first one to take it ends the
// search.
void Engine::ClickAt(int x, int y) {
  if (!document_ || ClickScrollBar(x, y)) return;
  const RECT content = PageRect(Client());
  const int page_x = x - content.left + scroll_x_, page_y = y - content.top + scroll_y_;
  if (ClickOpenList(page_x, page_y)) return;
  const uint32_t nid = view_.NodeAt(page_x, page_y);
  // A click where there is no element counts as one on the body, so the page's handlers still see
  // it.
  Node* node = nid ? document_->dom.ByNodeId(nid) : document_->dom.Body();
  if (!node) return;
  const uint64_t serial = document_serial_;
  // The id is kept instead of the pointer, because a click handler may remove the node; it is
  // looked up again after each script call.
  const uint32_t id = node->id;
  Script* script = document_->script.get();
  const bool cancelled = script && InScript([&] { return script->DispatchClick(id); });
  if (cancelled || !document_ || serial != document_serial_) return;
  Node* clicked = document_->dom.ByNodeId(id);
  if (clicked && ClickControl(clicked)) return;
  // A click on a label acts on its control, as a click of the control would.
  if (Node* control = clicked ? LabelledControl(clicked) : nullptr; control && !IsDisabled(*control)) {
    const uint32_t control_id = control->id;
    // The control gets a click event of its own, and a handler that cancels it keeps the control
    // from acting.
    const bool kept = script && InScript([&] { return script->DispatchClick(control_id); });
    if (kept || !document_ || serial != document_serial_) return;
    if (Node* still = document_->dom.ByNodeId(control_id)) ClickControl(still);
    return;
  }
  if (focus_) Focus(0);  // a click elsewhere takes the focus from the control
  // The click may have hit text or a picture inside a link, so the search goes up through the
  // parents. The nearest anchor decides, even if it has no address.
  for (Node* n = document_->dom.ByNodeId(id); n; n = n->parent) {
    if (n->IsElement("a")) {
      const std::string* href = n->Attribute("href");
      if (!href) break;
      const std::string* target = n->Attribute("target");
      FollowLink(*href, target ? *target : "");
      return;
    }
  }
}

void Engine::ContextMenuAt(int x, int y) {
  // The kind of menu: over a link, over a picture, or the page's.
  DWORD kind = CONTEXT_MENU_DEFAULT;
  if (document_) {
    const RECT content = PageRect(Client());
    const uint32_t nid = view_.NodeAt(x - content.left + scroll_x_, y - content.top + scroll_y_);
    // Goes outwards from the clicked node and stops at the first match, so a picture inside a link
    // gives the picture's menu.
    for (Node* n = nid ? document_->dom.ByNodeId(nid) : nullptr; n && kind == CONTEXT_MENU_DEFAULT; n = n->parent) {
      if (n->IsElement("img")) kind = CONTEXT_MENU_IMAGE;
      if (n->IsElement("a") && n->Attribute("href")) kind = CONTEXT_MENU_ANCHOR;
    }
  }
  const POINT screen = events_.ToScreen(POINT{x, y});
  const bool handled = Fire([&] { return events_.HostContextMenu(kind, screen); });
  if (!handled) ++record_.own_context_menus;
}

void Engine::FollowLink(const std::string& href, const std::string& target) {
  if (!document_) return;
  const Address address = ResolveAddress(document_->url, href);
  if (address.scheme == Scheme::JavaScript) {
    RunScript(PercentDecode(address.url.substr(address.url.find(':') + 1)));
    return;
  }
  // A jump inside the page moves the view only.
  const std::string here = document_->url.substr(0, document_->url.find('#'));
  if (address.url.find('#') != std::string::npos && address.url.substr(0, address.url.find('#')) == here &&
      target.empty()) {
    const std::string fragment = FragmentOf(address.url);
    Node* anchor = document_->dom.ById(fragment);
    if (!anchor) {
      for (Node* a : document_->dom.Elements("a")) {
        const std::string* name = a->Attribute("name");
        if (name && *name == fragment) anchor = a;
      }
    }
    // The anchor's position comes from the layout, which a script may have just made out of date.
    EnsureLayout();
    // A fragment that names nothing scrolls to the top of the page.
    const int top = anchor ? view_.TopOf(anchor->id) : 0;
    ScrollTo(scroll_x_, std::max(top, 0));
    return;
  }
  std::string url = address.url;
  // "app:" and the like are the host's to translate, in its own pages only.
  if (document_->trusted) {
    std::string translated;
    if (Fire([&] { return events_.TranslateUrl(url, &translated); })) url = translated;
  }
  NavigationRequest request;
  request.url = url;
  request.target_frame = target;
  // Marks the request as coming from the page, which lets Navigate apply its rule about local
  // files and send a referer.
  request.origin = NavigationRequest::Origin::Link;
  Navigate(request);
}

// ---- BrowserEngine hooks --------------------------------------------------------------

void Engine::ClickLink(const std::string& url, const std::string& target) { FollowLink(url, target); }

// The way for scripts to navigate. Unlike FollowLink it doesn't treat a jump within the page
// apart, and javascript addresses are left for Navigate to run.
void Engine::PageNavigate(const std::string& url, const std::string& frame) {
  if (!document_) return;
  std::string resolved = ResolveAddress(document_->url, url).url;
  if (document_->trusted) {
    std::string translated;
    if (Fire([&] { return events_.TranslateUrl(resolved, &translated); })) resolved = translated;
  }
  NavigationRequest request;
  request.url = resolved;
  request.target_frame = frame;
  request.origin = NavigationRequest::Origin::Page;
  Navigate(request);
}

bool Engine::RunScript(const std::string& code) {
  if (!document_ || !document_->script) return false;
  Script* script = document_->script.get();
  // The page's address with "#run" tells errors in such code from those in the page's own numbered
  // scripts.
  const std::string name = document_->url + "#run";
  return InScript([&] { return script->Run(code, name); });
}

std::string Engine::Url() const { return document_ ? document_->url : std::string(); }

std::string Engine::Title() { return document_ ? document_->dom.Title() : std::string(); }

std::string Engine::ElementHtml(const std::string& id) {
  if (!document_) return {};
  Node* node = document_->dom.ById(id);
  return node ? document_->dom.InnerHtml(node) : std::string();
}

// Paints the view into a bitmap in memory by the same path as on screen, so border and scroll bars
// are in the file too.
bool Engine::SavePicture(const std::string& linux_path) {
  LONG w = view_rect_.right - view_rect_.left, h = view_rect_.bottom - view_rect_.top;
  if (w <= 0) w = kDefaultViewWidth;
  if (h <= 0) h = kDefaultViewHeight;
  void* bits = nullptr;
  gdi::OwnedObject bitmap(CreateTopDownDib(w, h, &bits));
  if (!bitmap) return false;
  gdi::OwnedDC dc(CreateCompatibleDC(0));
  // Declared last and so undone first: the bitmap must be out of the device context before either
  // of them is deleted.
  gdi::ScopedSelect with_bitmap(dc.get(), bitmap.get());
  Paint(dc.get(), RECT{0, 0, w, h});
  return gdi::SaveDCPng(dc.get(), linux_path);
}

}  // namespace platform::com
