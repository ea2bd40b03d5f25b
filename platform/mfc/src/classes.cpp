// Registration of the layer's window classes.
#include "internal.h"

#include <mutex>

namespace platform::mfc::detail {
void RegisterAfxClass();
void RegisterScrollBarClass();
void RegisterButtonClasses();
void RegisterEditClass();
void RegisterMenuClass();
void RegisterDialogClass();
void RegisterListClasses();
void RegisterTreeClass();
void RegisterListViewClasses();
void RegisterSmallControls();
}  // namespace platform::mfc::detail

namespace platform::mfc {

// Runs the registrations once per process: InitCommonControls, InitCommonControlsEx and
// CWnd::CreateEx all come through here, later calls return at once, and a thread arriving during
// the first call waits until the classes exist.
void RegisterControlClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    detail::RegisterAfxClass();
    detail::RegisterScrollBarClass();
    detail::RegisterButtonClasses();
    detail::RegisterEditClass();
    detail::RegisterMenuClass();
    detail::RegisterDialogClass();
    detail::RegisterListClasses();
    detail::RegisterTreeClass();
    detail::RegisterListViewClasses();
    detail::RegisterSmallControls();
  });
}

}  // namespace platform::mfc

void InitCommonControls() { platform::mfc::RegisterControlClasses(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // Callers must fill in dwSize first; a null pointer or any other size registers nothing.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  // The class mask in `init` is not consulted: the whole set is registered.
  platform::mfc::RegisterControlClasses();
  return TRUE;
}
