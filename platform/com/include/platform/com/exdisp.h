// The browser control's automation interface and the numbers of its events
// (DWebBrowserEvents2, delivered through IDispatch::Invoke of the sinks
// advised on its connection point). Only the operations our programs call
// are declared, in COM's slot order.
#pragma once

#include "platform/com/oleidl.h"

// Declares the binary contract between a program and the browser control. A caller creates the
// control by its class id, asks for IWebBrowser2 to steer it, and advises a sink under the event
// interface's id; the control then reports back through the sink's Invoke with one of the event
// numbers below. The ids, numbers and slot order must all stay as they are, since both sides rely
// on them without any check by the compiler.
inline constexpr CLSID CLSID_WebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
inline constexpr IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
inline constexpr IID DIID_DWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

// The values rise with progress, so a state can be compared by order as well as for equality.
enum READYSTATE : LONG {
  READYSTATE_UNINITIALIZED = 0,
  READYSTATE_LOADING = 1,
  READYSTATE_LOADED = 2,
  READYSTATE_INTERACTIVE = 3,
  READYSTATE_COMPLETE = 4,
};

// Navigate flags.
constexpr LONG navOpenInNewWindow = 0x1;
// Each flag is a bit of its own, so they combine with |: no history and no cache read is 0x2 | 0x4
// = 0x6.
constexpr LONG navNoHistory = 0x2;
constexpr LONG navNoReadFromCache = 0x4;
constexpr LONG navNoWriteToCache = 0x8;

// Refresh2 levels.
constexpr LONG REFRESH_NORMAL = 0;
// Levels are plain values, not bits: exactly one goes into the VARIANT given to Refresh2.
constexpr LONG REFRESH_IFEXPIRED = 1;
constexpr LONG REFRESH_COMPLETELY = 3;

// CommandStateChange commands.
constexpr LONG CSC_UPDATECOMMANDS = -1;
// Arrives as the command argument of DISPID_COMMANDSTATECHANGE, beside the new enabled state.
constexpr LONG CSC_NAVIGATEFORWARD = 1;
constexpr LONG CSC_NAVIGATEBACK = 2;

// Event numbers.
constexpr DISPID DISPID_STATUSTEXTCHANGE = 102;
// The numbers have gaps and follow no order of occurrence, so a sink should compare them one by
// one and not by range.
constexpr DISPID DISPID_DOWNLOADCOMPLETE = 104;
constexpr DISPID DISPID_COMMANDSTATECHANGE = 105;
constexpr DISPID DISPID_DOWNLOADBEGIN = 106;
constexpr DISPID DISPID_PROGRESSCHANGE = 108;
constexpr DISPID DISPID_PROPERTYCHANGE = 112;
constexpr DISPID DISPID_TITLECHANGE = 113;
constexpr DISPID DISPID_BEFORENAVIGATE2 = 250;
constexpr DISPID DISPID_NEWWINDOW2 = 251;
constexpr DISPID DISPID_NAVIGATECOMPLETE2 = 252;
constexpr DISPID DISPID_ONQUIT = 253;
constexpr DISPID DISPID_ONVISIBLE = 254;
constexpr DISPID DISPID_ONTOOLBAR = 255;
constexpr DISPID DISPID_ONMENUBAR = 256;
constexpr DISPID DISPID_ONSTATUSBAR = 257;
constexpr DISPID DISPID_ONFULLSCREEN = 258;
constexpr DISPID DISPID_DOCUMENTCOMPLETE = 259;
constexpr DISPID DISPID_ONTHEATERMODE = 260;
constexpr DISPID DISPID_NAVIGATEERROR = 271;

// Calls go by slot position, so inserting, removing or reordering a method shifts every one after
// it for callers and implementers alike.
struct IWebBrowser2 : IDispatch {
  virtual HRESULT GoBack() = 0;
  virtual HRESULT GoForward() = 0;
  virtual HRESULT GoHome() = 0;
  virtual HRESULT GoSearch() = 0;
  virtual HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data, VARIANT* headers) = 0;
  virtual HRESULT Refresh() = 0;
  virtual HRESULT Refresh2(VARIANT* level) = 0;
  virtual HRESULT Stop() = 0;
  // Hands out a counted reference, which the caller must release; the document's own interfaces
  // are reached from it by QueryInterface.
  virtual HRESULT get_Document(IDispatch** document) = 0;
  virtual HRESULT put_Left(LONG left) = 0;
  virtual HRESULT put_Top(LONG top) = 0;
  virtual HRESULT put_Width(LONG width) = 0;
  virtual HRESULT put_Height(LONG height) = 0;
  // A VARIANT_BOOL is true as -1, not 1, so test it against VARIANT_FALSE rather than comparing
  // with 1.
  virtual HRESULT get_Busy(VARIANT_BOOL* busy) = 0;
  virtual HRESULT get_StatusBar(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_StatusBar(VARIANT_BOOL on) = 0;
  // Passes an int, unlike the VARIANT_BOOL of the neighbouring bars.
  virtual HRESULT get_ToolBar(int* value) = 0;
  virtual HRESULT put_ToolBar(int value) = 0;
  virtual HRESULT get_MenuBar(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_MenuBar(VARIANT_BOOL on) = 0;
  virtual HRESULT get_FullScreen(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_FullScreen(VARIANT_BOOL on) = 0;
  // Takes the address in a VARIANT, where Navigate takes a bare BSTR.
  virtual HRESULT Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data,
                            VARIANT* headers) = 0;
  virtual HRESULT get_ReadyState(READYSTATE* state) = 0;
  virtual HRESULT get_Offline(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_Offline(VARIANT_BOOL on) = 0;
  virtual HRESULT get_Silent(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_Silent(VARIANT_BOOL on) = 0;
  virtual HRESULT get_AddressBar(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_AddressBar(VARIANT_BOOL on) = 0;
  virtual HRESULT get_Resizable(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_Resizable(VARIANT_BOOL on) = 0;
};
