// Presentation of top-level windows. Each top-level window of this process
// keeps a surface of its whole size that it and its children paint into;
// the back end shows the surfaces. Back ends: "headless" (nothing shown,
// pictures on request, the default) and "sdl" (a real window per top-level
// window), chosen by PLATFORM_DISPLAY.
#pragma once

#include "platform/gdi/pixels.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::display {

// Starts the back end named by PLATFORM_DISPLAY ("headless" when unset or
// unknown, "sdl" falls back to headless when no display can be opened) and
// installs the window DCs. Idempotent; false only when nothing could start.
bool Start();
// Stops the back end and removes the window DCs.
void Stop();
// "headless", "sdl", or "" before Start.
std::string BackendName();

// The screen size and work area, for the window layer and GetDeviceCaps.
void SetScreenSize(int width, int height);
void SetWorkArea(const RECT& work_area);

// The surface of a top-level window (or of the top-level window holding a
// child), null for windows of other processes.
std::shared_ptr<gdi::PixelBuffer> WindowSurface(HWND hwnd);
// A top-level window's picture as a PNG (opaque; layered windows keep their
// alpha). False for unknown windows or unwritable paths.
bool SaveWindowPng(HWND hwnd, const std::string& linux_path);
// The screen as composed from the visible top-level windows in z-order,
// with window regions, colour keys and layered alpha.
std::shared_ptr<gdi::PixelBuffer> ComposeScreen();
bool SaveScreenPng(const std::string& linux_path);
// Saves every visible top-level window of this process as
// "<folder>/<pid>-<hwnd in hex>.png", or only those of `only` when it is
// not empty; the number saved.
int SaveAllWindows(const std::string& linux_folder, const std::vector<HWND>& only = {});
// Asks every process of the desktop that runs a display back end to save
// its windows into the folder, as SaveAllWindows does, or only the windows
// of `only` (within a fraction of a second; there is no reply).
void RequestWindowPictures(const std::string& linux_folder, const std::vector<HWND>& only = {});

}  // namespace platform::display
