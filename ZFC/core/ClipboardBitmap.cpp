/*
 * Copies a bitmap pixel by pixel through two memory DCs, for a caller who then owns the result.
 */
#include "ClipboardBitmap.h"

#include "GdiScopes.h"

namespace clip {

HBITMAP CopyBitmap(HBITMAP source)
{
    BITMAP info{};
    if (!source || !GetObjectA(source, sizeof info, &info) || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return nullptr;
    gdi::ClientDC screen(nullptr);
    gdi::Bitmap copy(CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight));
    if (!copy) return nullptr;
    {
        // The inner block ends the selections and both DCs before the copy's handle is handed out.
        gdi::MemoryDC from(screen);
        gdi::MemoryDC to(screen);
        gdi::SelectScope readFrom(from, source);
        gdi::SelectScope writeTo(to, copy.get());
        if (!BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY)) return nullptr;
    }
    return copy.release();
}

HBITMAP PasteBitmapCopy(HWND owner)
{
    // The format is tested first, so neither early return leaves the clipboard open.
    if (!IsClipboardFormatAvailable(CF_BITMAP) || !OpenClipboard(owner)) return nullptr;
    HBITMAP copy = CopyBitmap(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
    CloseClipboard();
    return copy;
}

}  // namespace clip
