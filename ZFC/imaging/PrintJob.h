// One print job's page loop, apart from the dialogs and devices around it: the document
// is started, each page of the range started, painted and ended, and the document ended.
// The spooler calls come through a table so that a test can make any of them fail; a
// failed call abandons the job (AbortDoc) and names the step that failed.
#pragma once

#include <windows.h>

#include <functional>

#include "imaging/PaperGeometry.h"

namespace printjob {

struct SpoolerCalls {
    int (*startDoc)(HDC, const DOCINFOA*);
    int (*startPage)(HDC);
    int (*endPage)(HDC);
    int (*endDoc)(HDC);
    int (*abortDoc)(HDC);
};
// StartDocA, StartPage, EndPage, EndDoc and AbortDoc of GDI.
const SpoolerCalls& GdiSpooler();

struct Outcome {
    int pages = 0;  // pages ended successfully
    const char* failedStep =
        nullptr;  // "StartDoc", "StartPage", "EndPage", "EndDoc"; null when done
};

// Paints pages range.first to range.last, each as paint(hdc, n, range.documentLast).
// `output` is the file the document goes to (null: the printer's port).
Outcome Run(HDC hdc, const char* docName, const char* output, const paper::PrintRange& range,
            const std::function<void(HDC, int, int)>& paint,
            const SpoolerCalls& calls = GdiSpooler());

// Maps one logical unit to one screen pixel on the printer and puts logical (0, 0) at the
// physical corner of the sheet. Returns the printer's LOGPIXELSY; `extent` receives the
// window extent the context had before.
int MapScreenPixels(HDC printer, int screenDpi, SIZE* extent);

// The message shown when a step fails.
void FailureText(const char* step, char* out, size_t size);

}  // namespace printjob
