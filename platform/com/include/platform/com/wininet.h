// Internet cookies: the per-user jar the browser engine sends with its
// requests.
#pragma once

#include "platform/wintypes.h"

// Sets cookie `name` (null: "name=value" comes first in `data`) for the
// http(s) address `url`. `data` is the value followed by optional
// "; expires=<HTTP date>", "; max-age=", "; path=", "; domain=", "; secure";
// a cookie with an expiry date is kept for other processes too, a past date
// removes it. FALSE (ERROR_INVALID_PARAMETER) for a bad address or domain.
BOOL InternetSetCookieA(LPCSTR url, LPCSTR name, LPCSTR data);
