// The engine behind the browser control (CLSID_WebBrowser), as tests and
// hosts of the layer see it: hooks that act as a user or a page would, and
// the record of what the host asked of the control.
#pragma once

#include "platform/com/exdisp.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::com {

struct NavigationRecord {
  std::string url;  // as given, UTF-8
  LONG flags = 0;
  std::string target_frame;
  std::string headers;
  bool has_post = false;
  std::string post_data;
};

struct BrowserRecord {
  std::vector<NavigationRecord> navigations;  // Navigate and Navigate2 of the host
  std::vector<RECT> moves;                    // placements of the control
  std::vector<DWORD> host_flags;              // as GetHostInfo reported them
  std::vector<std::pair<std::string, LONG>> options;  // property name, value set
  std::vector<std::string> history;           // "GoBack", "Refresh2(3)", "Stop", ...
  std::string written_html;                   // written since the document was opened
  std::vector<std::string> script_errors;
  std::vector<std::string> messages;          // texts of alert and confirm
  std::vector<std::string> ignored;           // asked of the control and not done
  int own_context_menus = 0;                  // the host let the control show its menu
};

class BrowserEngine {
 public:
  // A click on a link of the page with this address (relative to the page)
  // and target frame.
  virtual void ClickLink(const std::string& url, const std::string& target = "") = 0;
  // A navigation the page starts, of its own window ("") or of a frame.
  virtual void PageNavigate(const std::string& url, const std::string& frame) = 0;
  // Runs a program in the page; false when there is no page or it fails.
  virtual bool RunScript(const std::string& code) = 0;
  // A left click at a point of the control's client area.
  virtual void ClickAt(int x, int y) = 0;
  // Finishes loads that arrived and runs due timers (the control's window
  // does this by itself once it exists).
  virtual void Pump() = 0;

  virtual const BrowserRecord& Record() const = 0;
  virtual std::string Url() const = 0;
  virtual std::string Title() = 0;
  // innerHTML of the element with this id, "" when there is none.
  virtual std::string ElementHtml(const std::string& id) = 0;
  // Draws the control's view into a memory picture and saves it as PNG.
  virtual bool SavePicture(const std::string& linux_path) = 0;

 protected:
  ~BrowserEngine() = default;
};

// The engine of a browser control made by CoCreateInstance(CLSID_WebBrowser),
// given any of its interfaces; null for other objects.
BrowserEngine* EngineOf(IUnknown* control);

// Another folder (besides the work tree and $WORK_DIR) file pages may load from.
void AddPageRoot(const std::string& linux_folder);

// What decoded pictures may cost: pixels of one picture, and bytes of the
// pictures of one page together (each picture is held once, four bytes a
// pixel). A picture past either is not drawn (its alt text shows).
struct PictureLimits {
  uint64_t pixels = uint64_t{4096} * 4096;
  uint64_t page_bytes = uint64_t{256} << 20;
};
// Sets the limits of every control of the process; a zero field restores
// its default.
void SetPictureLimits(const PictureLimits& limits);
PictureLimits CurrentPictureLimits();

// How long a page script may run from one start (the page's scripts, a
// handler, a timer, a call of the host) before it is stopped as a script
// error; 0 restores the default of 5 seconds.
void SetScriptTimeLimit(uint32_t ms);

}  // namespace platform::com
