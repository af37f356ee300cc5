// Inside the library only: a pasted picture that outlives the clipboard. The handle that
// GetClipboardData(CF_BITMAP) hands out belongs to the clipboard, which deletes it at the
// next clipboard change; whoever keeps a pasted picture keeps a copy of its own.
#pragma once

#include <windows.h>

namespace clip {

// A copy of `source` of the same size, compatible with the screen, owned by the caller;
// null when there is nothing to copy or the copy cannot be made.
HBITMAP CopyBitmap(HBITMAP source);

// Opens the clipboard for `owner` (may be null), copies the bitmap it holds and closes it.
// Null, and nothing changed, when it holds no bitmap or cannot be opened.
HBITMAP PasteBitmapCopy(HWND owner);

}  // namespace clip
