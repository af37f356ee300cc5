/*
 * Prints an object's pages through the Windows print dialog, or into a PDF file through the
 * "Microsoft Print to PDF" printer. Both entry points obtain a printer context and a device mode,
 * force the caller's orientation and paper onto them, and pass the context to RunOnPrinter, which
 * has the object draw through PrintPage. ShowOutputBusy(true) and ShowOutputBusy(false) bracket
 * the work. The result is 0 when there was nothing to print or the user cancelled, ZPRINT_FAILED
 * when a print step failed, and otherwise the page count of the job.
 */
#include "ZPrintable.h"

#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <vector>

#include "ZModalHook.h"
#include "core/GdiScopes.h"
#include "imaging/PaperGeometry.h"
#include "imaging/PrintJob.h"

namespace {

// The print header's orientation and paper forced onto a device mode; a paper text
// outside the table leaves the device's size alone.
void ApplyChoices(DEVMODEA* mode, const char* orientation, const char* paperText)
{
    // A driver heeds a DEVMODE member when its bit in dmFields is set, so value and bit change
    // together.
    mode->dmOrientation = paper::DevModeOrientation(orientation);
    mode->dmFields |= DM_ORIENTATION;
    if (short size = paper::DevModePaperSize(paperText)) {
        mode->dmPaperSize = size;
        mode->dmFields |= DM_PAPERSIZE;
    }
}

INT_PTR ShowPrintDialog(void* data) { return PrintDlgA(static_cast<PRINTDLGA*>(data)); }
INT_PTR ShowSaveDialog(void* data) { return GetSaveFileNameA(static_cast<OPENFILENAMEA*>(data)); }

}  // namespace

void ZPrintable::PrintPage(HDC, RECT, int, int, int) {}

void ZPrintable::ShowOutputBusy(ZDialogControlX*, bool) {}

// Sends the range to a printer context that has its device mode: maps screen pixels,
// runs the page loop and tells the user when the spooler refused a step.
static int RunOnPrinter(ZPrintable* printable, HWND hwnd, HDC printer, const char* title,
                        const char* output, const paper::PrintRange& range)
{
    int screenDpi;
    {
        // The inner block lets go of the window's context before the print job starts; just the
        // number is needed from it.
        gdi::ClientDC screen(hwnd);
        screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    }
    SIZE extent{};
    const int printerDpi = printjob::MapScreenPixels(printer, screenDpi, &extent);
    const RECT whole{0, 0, extent.cx, extent.cy};
    printjob::Outcome outcome = printjob::Run(
        printer, title, output, range,
        [&](HDC dc, int n, int last) { printable->PrintPage(dc, whole, n, last, printerDpi); });
    if (!outcome.failedStep) return outcome.pages;
    char text[256];
    printjob::FailureText(outcome.failedStep, text, sizeof text);
    ZMessageBoxA(hwnd, text, "印刷エラー", MB_OK | MB_ICONERROR);
    return ZPRINT_FAILED;
}

int ZPrintable::OutputPrint(HWND hwnd, ZDialogControlX* dialog, int page, int lastPage,
                            char* orientation, char* paperText, char* title)
{
    if (lastPage < 1) return 0;
    ShowOutputBusy(dialog, true);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    pd.nFromPage = static_cast<WORD>(page < 1 ? 1 : page);
    pd.nToPage = static_cast<WORD>(lastPage);
    pd.nMinPage = 1;
    pd.nMaxPage = static_cast<WORD>(lastPage);
    pd.nCopies = 1;
    int result = 0;
    if (ZRunModal(ZMODAL_PRINTDLG, nullptr, &pd, ShowPrintDialog) && pd.hDC && pd.hDevMode) {
        if (auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode))) {
            ApplyChoices(mode, orientation, paperText);
            // The reset comes while the block is still locked, because mode points into it, and
            // before RunOnPrinter, so that the page extent is measured on the chosen paper.
            ResetDCA(pd.hDC, mode);
            GlobalUnlock(pd.hDevMode);
            // The page fields hold the user's choice only when PD_PAGENUMS is set.
            const paper::PrintRange range = paper::RangeFromDialog(
                (pd.Flags & PD_PAGENUMS) != 0, pd.nFromPage, pd.nToPage, lastPage);
            result = RunOnPrinter(this, hwnd, pd.hDC, title, nullptr, range);
        }
    }
    // The dialog leaves the context and both memory handles to its caller, so they are freed after
    // a cancelled or failed print too.
    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    ShowOutputBusy(dialog, false);
    return result;
}

int ZPrintable::OutputPDF(HWND hwnd, ZDialogControlX* dialog, int, int lastPage, char* orientation,
                          char* paperText, char* title)
{
    if (lastPage < 1) return 0;
    char printerName[] = "Microsoft Print to PDF";
    HANDLE printer = nullptr;
    if (!OpenPrinterA(printerName, &printer, nullptr)) return 0;
    ShowOutputBusy(dialog, true);
    int result = 0;
    // With mode 0 the call returns the bytes the device mode needs, the driver's private data
    // included, which can be more than sizeof(DEVMODEA).
    const LONG size = DocumentPropertiesA(hwnd, printer, printerName, nullptr, nullptr, 0);
    std::vector<char> block(size > 0 ? static_cast<size_t>(size) : sizeof(DEVMODEA), 0);
    auto* mode = reinterpret_cast<DEVMODEA*>(block.data());
    HDC dc = nullptr;
    if (size > 0 &&
        DocumentPropertiesA(hwnd, printer, printerName, mode, nullptr, DM_OUT_BUFFER) == IDOK) {
        dc =
            CreateDCA(nullptr, reinterpret_cast<const char*>(mode->dmDeviceName), nullptr, nullptr);
    }
    if (dc) {
        ApplyChoices(mode, orientation, paperText);
        ResetDCA(dc, mode);
        char file[MAX_PATH];
        // The buffer works both ways: the title goes in as the suggested name, cut to MAX_PATH - 1
        // bytes, and the chosen path comes out to become the job's output file.
        snprintf(file, sizeof file, "%s", title ? title : "");
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = hwnd;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrDefExt = ".pdf";
        ofn.lpstrFilter = "pdfファイル(*.pdf)\0*.pdf\0\0";
        ofn.lpstrTitle = "PDFファイルを保存します。";
        ofn.Flags = OFN_OVERWRITEPROMPT;
        if (ZRunModal(ZMODAL_SAVEFILE, hwnd, &ofn, ShowSaveDialog)) {
            // The PDF path offers no range: the whole document is what was asked for.
            result =
                RunOnPrinter(this, hwnd, dc, title, file, paper::PrintRange{1, lastPage, lastPage});
        }
        DeleteDC(dc);
    }
    ClosePrinter(printer);
    ShowOutputBusy(dialog, false);
    return result;
}
