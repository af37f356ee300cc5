// The printable interface: one virtual page painter, and the two output routines that
// call it once per page on a printer chosen in the system's print dialog, or on the
// "Microsoft Print to PDF" printer into a file chosen in a save dialog. The routines map
// one logical unit to one screen pixel on paper, so a page laid out in screen pixels
// (the page image, ZBitMapPrintPaper.h) prints at its true size.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZDialogControlX;

// What an output routine did: the pages it sent (0 when it did nothing: no pages, a
// cancelled dialog, no printer), or ZPRINT_FAILED when the spooler refused a step (the
// user has been told and the job was abandoned).
constexpr int ZPRINT_FAILED = -1;

class ZFC_API ZPrintable {
public:
    virtual ~ZPrintable() = default;

    // Paints page `page` (1-based) of a document whose last page is `lastPage`; `dpi` is
    // the font-size denominator of the texts. Nothing here.
    virtual void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi);

    // The system print dialog proposes pages `page` to `lastPage`; every page printed
    // reads "n / lastPage", a chosen range included. `orientation` ("縦", "横") and
    // `paper` ("A4", "A3", "B5", "B4") are forced onto the device; `title` names the job.
    int OutputPrint(HWND hwnd, ZDialogControlX* dialog, int page, int lastPage, char* orientation,
                    char* paper, char* title);
    // Writes the whole document, pages 1 to `lastPage`, whatever page the page box shows,
    // to a PDF file chosen in the save dialog (proposed name `title`).
    int OutputPDF(HWND hwnd, ZDialogControlX* dialog, int page, int lastPage, char* orientation,
                  char* paper, char* title);

protected:
    // Shows (on) or takes down the busy indication of the dialog that runs an output;
    // nothing here: a print dialog dims itself with its shadow panel and spinner.
    virtual void ShowOutputBusy(ZDialogControlX* dialog, bool on);
};

// The name of the printer that writes PDF files.
constexpr const char* ZPDF_PRINTER_NAME = "Microsoft Print to PDF";
