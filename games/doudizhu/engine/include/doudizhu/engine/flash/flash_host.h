// Hosts the Flash control windowless: the control gets no window; its
// current frame is drawn through its view object into a device context (the
// render list's canvas DC, or the host's own DIB-section DC). The host
// polls it for redraw requests, finished playback and FSCommand pairs.
// The control is made from "flash.ocx" of the program's folder (or a given
// library) through its class factory, or from the COM class registry; no
// such control exists on this platform unless a class is registered there.
// UI thread only; Create initialises COM on it.
#pragma once

#include "platform/com/com_ref.h"
#include "platform/com/oleauto.h"
#include "platform/com/oleidl.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace doudizhu::engine {

inline constexpr CLSID CLSID_ShockwaveFlash = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID IID_IShockwaveFlash = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID DIID_IShockwaveFlashEvents = {
    0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// Dispatch identifiers of the control's events.
inline constexpr DISPID kFlashFsCommand = 150;
inline constexpr DISPID kFlashOnProgress = 1958;
inline constexpr DISPID kFlashOnReadyStateChange = -609;

// The control's scripting interface: the operations the host calls, in the
// control's order.
struct IShockwaveFlash : IDispatch {
  virtual HRESULT get_TotalFrames(long* frames) = 0;
  virtual HRESULT get_Playing(VARIANT_BOOL* playing) = 0;
  virtual HRESULT put_Playing(VARIANT_BOOL playing) = 0;
  virtual HRESULT get_BackgroundColor(long* colour) = 0;
  virtual HRESULT put_BackgroundColor(long colour) = 0;
  virtual HRESULT get_Loop(VARIANT_BOOL* loop) = 0;
  virtual HRESULT put_Loop(VARIANT_BOOL loop) = 0;
  virtual HRESULT put_Movie(BSTR path) = 0;
  virtual HRESULT get_FrameNum(long* frame) = 0;
  virtual HRESULT Play() = 0;
  virtual HRESULT Back() = 0;
  virtual HRESULT Forward() = 0;
  virtual HRESULT Rewind() = 0;
  virtual HRESULT StopPlay() = 0;
  virtual HRESULT GotoFrame(long frame) = 0;
  virtual HRESULT CurrentFrame(long* frame) = 0;
  virtual HRESULT IsPlaying(VARIANT_BOOL* playing) = 0;
  virtual HRESULT PercentLoaded(long* percent) = 0;
  virtual HRESULT FlashVersion(long* version) = 0;
  virtual HRESULT put_WMode(BSTR mode) = 0;
  virtual HRESULT put_Quality2(BSTR quality) = 0;
  virtual HRESULT TCurrentLabel(BSTR target, BSTR* label) = 0;
  virtual HRESULT SetVariable(BSTR name, BSTR value) = 0;
  virtual HRESULT GetVariable(BSTR name, BSTR* value) = 0;
  virtual HRESULT TCallFrame(BSTR target, int frame) = 0;
  virtual HRESULT TCallLabel(BSTR target, BSTR label) = 0;
};

class FlashSite;
class FlashEventSink;

class FlashHost {
 public:
  enum State : int32_t { kPaused = 0, kPlaying = 1, kFinished = 2 };

  FlashHost() = default;
  ~FlashHost() { Release(); }
  FlashHost(const FlashHost&) = delete;
  FlashHost& operator=(const FlashHost&) = delete;

  // The control through `library_path` (falling back to "flash.ocx"), or,
  // when no library loads, from the COM registry. False when neither gives
  // it, or a library has no class factory for it.
  bool Create(const char* library_path);
  // 0 "Low", 1 "Medium", 2 "High"; others are not passed on.
  void SetQuality(int level);
  // Starts playing unless paused; with a window the frames can also be
  // drawn into the host's own DIB (a zero size: the movie's).
  bool LoadMovie(const char* path, int32_t width, int32_t height, HWND window, int32_t dib_width, int32_t dib_height);
  void CreateDib(HWND window, int32_t width, int32_t height);
  bool DrawTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool fill);
  // 0 once when a playing movie stopped by itself (then finished), else 1.
  int CheckFinished();
  // 1 once after any number of redraw requests; `rect` gets the movie's.
  int TakeRedraw(RECT* rect);
  void Pause();
  void Resume();

  void PushCommand(std::string command, std::string args);
  bool PopCommand(std::string* command, std::string* args);

  bool IsPlaying();
  void StopPlaying();
  void Back();
  void Rewind();
  void Forward();
  void GotoFrame(long frame);
  long CurrentFrame();
  long TotalFrames();
  long FrameNum();
  long PercentLoaded();
  long GetBackgroundColor();
  void SetBackgroundColor(long colour);
  bool IsLooping();
  void SetLoop(bool loop);
  void CallFrame(const char* target, int frame);
  void CallLabel(const char* target, const char* label);
  void SetVariable(const char* name, const char* value);
  std::string GetVariable(const char* name);
  std::string CurrentLabel(const char* target);
  void SendMouseMove(int32_t x, int32_t y);
  void SendMouseDown(int32_t x, int32_t y);
  void SendMouseUp(int32_t x, int32_t y);
  LRESULT SendWindowMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // Lets the control go and frees the DIB, the DC and the library.
  void Release();

  State state() const { return state_; }
  SIZE movie_size() const { return SIZE{movie_size_.cx, movie_size_.cy}; }
  SIZE dib_size() const { return SIZE{dib_size_.cx, dib_size_.cy}; }
  HDC dc() const { return dc_.get(); }
  HBITMAP dib() const { return dib_.get(); }
  void* bits() const { return bits_; }
  const RECT& movie_rect() const { return movie_rect_; }

  // From the site and the sink.
  void RequestRedraw() { redraw_ = 1; }
  void Hold() { ++ref_count_; }
  void Unhold() { --ref_count_; }
  int32_t holds() const { return ref_count_; }

 private:
  void Play();

  State state_ = kPaused;
  HMODULE library_ = 0;
  FlashSite* site_ = nullptr;
  FlashEventSink* sink_ = nullptr;
  platform::com::ComRef<IShockwaveFlash> flash_;
  platform::com::ComRef<IOleObject> ole_object_;
  platform::com::ComRef<IOleInPlaceObjectWindowless> windowless_;
  platform::com::ComRef<IViewObject> view_;
  int32_t ref_count_ = 0;
  int32_t pause_count_ = 0;
  int32_t redraw_ = 0;
  RECT movie_rect_{};
  std::deque<std::pair<std::string, std::string>> commands_;
  SIZE movie_size_{};
  SIZE dib_size_{};
  platform::gdi::OwnedDC dc_;
  platform::gdi::OwnedObject dib_;
  HGDIOBJ replaced_bitmap_ = 0;
  void* bits_ = nullptr;
  bool com_initialised_ = false;
};

// The control's major version, 0 when it cannot be made.
double GetFlashPlayerVersion();

}  // namespace doudizhu::engine
