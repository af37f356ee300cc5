/*
 * Runs a print job over a table of spooler calls and sets up the printer's coordinates. Run takes
 * the table, by default the GDI one, and stops at the first call that returns zero or less. Its
 * Outcome tells how many pages were ended and which step failed. MapScreenPixels lets page
 * painting written in screen pixels come out at true size.
 */
#include "imaging/PrintJob.h"

#include <cstdio>

namespace printjob {

namespace {
// The GDI functions use the WINAPI calling convention and the table holds plain function pointers,
// so these wrappers stand between them.
int GdiStartDoc(HDC dc, const DOCINFOA* doc) { return StartDocA(dc, doc); }
int GdiStartPage(HDC dc) { return StartPage(dc); }
int GdiEndPage(HDC dc) { return EndPage(dc); }
int GdiEndDoc(HDC dc) { return EndDoc(dc); }
int GdiAbortDoc(HDC dc) { return AbortDoc(dc); }
}  // namespace

const SpoolerCalls& GdiSpooler()
{
    static const SpoolerCalls calls{GdiStartDoc, GdiStartPage, GdiEndPage, GdiEndDoc, GdiAbortDoc};
    return calls;
}

Outcome Run(HDC hdc, const char* docName, const char* output, const paper::PrintRange& range,
            const std::function<void(HDC, int, int)>& paint, const SpoolerCalls& calls)
{
    Outcome out;
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = docName;
    doc.lpszOutput = output;
    // No document is open after a failed start, so this path returns without AbortDoc.
    if (calls.startDoc(hdc, &doc) <= 0) {
        out.failedStep = "StartDoc";
        return out;
    }
    for (int n = range.first; n <= range.last; ++n) {
        if (calls.startPage(hdc) <= 0) {
            out.failedStep = "StartPage";
            break;
        }
        paint(hdc, n, range.documentLast);
        if (calls.endPage(hdc) <= 0) {
            out.failedStep = "EndPage";
            break;
        }
        // Counted only after EndPage succeeds; a page that was painted but failed to end is left
        // out.
        ++out.pages;
    }
    if (out.failedStep) {
        calls.abortDoc(hdc);
        return out;
    }
    if (calls.endDoc(hdc) <= 0) out.failedStep = "EndDoc";
    return out;
}

int MapScreenPixels(HDC printer, int screenDpi, SIZE* extent)
{
    const int printerDpi = GetDeviceCaps(printer, LOGPIXELSY);
    // Read before the mapping mode changes, because the caller gets the old extent.
    GetWindowExtEx(printer, extent);
    SetViewportOrgEx(printer, -GetDeviceCaps(printer, PHYSICALOFFSETX),
                     -GetDeviceCaps(printer, PHYSICALOFFSETY), nullptr);
    // The mode comes first, since the fixed modes ignore extents, and isotropic mapping wants the
    // window extent before the viewport's. With a 96 dpi screen and a 600 dpi printer, 96 units
    // cover 600 dots, one inch.
    SetMapMode(printer, MM_ISOTROPIC);
    SetWindowExtEx(printer, screenDpi, screenDpi, nullptr);
    SetViewportExtEx(printer, printerDpi, printerDpi, nullptr);
    return printerDpi;
}

void FailureText(const char* step, char* out, size_t size)
{
    snprintf(out, size, "印刷できませんでした。（%sに失敗しました）", step);
}

}  // namespace printjob
