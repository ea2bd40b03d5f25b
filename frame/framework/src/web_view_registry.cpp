/*
 * Keeps one process-wide list of owned web shells and finds them by their host window. Create
 * makes a shell and passes it to Register, which takes ownership; Register with a null shell
 * instead removes and ends the entry of that host. Navigate and Move look the shell up through
 * Find and return 0 when the host has none.
 */
#include "frame/framework/web_view_registry.h"

#include <algorithm>
#include <vector>

namespace frame {
namespace {

constexpr DWORD kRegistryFlagsScrolling = 20;  // no 3-D border, no script while inactive
constexpr DWORD kRegistryFlagsPlain = 28;      // and no scroll bars
constexpr int kRegistryOptionSilent = 1;

std::vector<OwnedWebShell>& ListedShells() {
  // Never destroyed: views may leave the list while the process ends.
  static auto* shells = new std::vector<OwnedWebShell>;
  return *shells;
}

std::vector<OwnedWebShell>::iterator FindListed(HWND host) {
  auto& all = ListedShells();
  // A null host matches nothing, even if a listed shell reports no host window.
  if (!host) return all.end();
  return std::find_if(all.begin(), all.end(), [host](const OwnedWebShell& s) { return s->GetHostWindow() == host; });
}

}  // namespace

void WebShellRelease::operator()(TLN::IWebShell* shell) const {
  if (!shell) return;
  shell->Destroy();
  shell->Release();
}

int WebViewRegistry::Create(HWND host, TLN::IWebShellEvents* events, TLN::IWebShell** out) {
  TLN::IWebShell* made = nullptr;
  if (CreateWebShell(&made) != 0 || !made) return 0;
  OwnedWebShell shell(made);
  // On failure the owning pointer destroys and releases the half-made shell, and `out` stays
  // untouched.
  if (shell->Create(host, events) != 0) return 0;
  // The caller gets a borrowed pointer; the list keeps the ownership.
  if (out) *out = shell.get();
  return Register(host, shell.release());
}

TLN::IWebShell* WebViewRegistry::Find(HWND host) {
  auto it = FindListed(host);
  return it == ListedShells().end() ? nullptr : it->get();
}

int WebViewRegistry::Navigate(HWND host, const char* url, uint32_t mode, uint32_t no_silent) {
  TLN::IWebShell* shell = Find(host);
  if (!shell) return 0;
  shell->SetHostFlags(mode ? kRegistryFlagsScrolling : kRegistryFlagsPlain);
  // The parameter is inverted: 0 turns the silent option on, anything else turns it off.
  shell->SetOption(kRegistryOptionSilent, no_silent == 0);
  shell->Navigate(url);
  return 1;
}

int WebViewRegistry::Move(HWND host, int x, int y, int cx, int cy) {
  TLN::IWebShell* shell = Find(host);
  if (!shell) return 0;
  shell->Move(x, y, cx, cy);
  return 1;
}

int WebViewRegistry::Register(HWND host, TLN::IWebShell* shell) {
  if (shell) {
    ListedShells().emplace_back(shell);
    return 1;
  }
  auto it = FindListed(host);
  if (it == ListedShells().end()) return 0;
  // Out of the list before it goes: its end may reach the registry again.
  OwnedWebShell ended = std::move(*it);
  ListedShells().erase(it);
  return 1;
}

}  // namespace frame
