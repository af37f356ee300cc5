// The test prefix's printer: Wine's PostScript driver installed under the name
// "Microsoft Print to PDF", printing to a PostScript file. A job without an output file
// lands in PrinterPortFile(); one with an output file (the PDF routine's) lands there.
// The PostScript's DSC comments tell pages, their order, paper and orientation;
// Ghostscript renders its pages and converts it to PDF.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ZModalCall;

// Installs the printer when the prefix has none of that name; false when it cannot.
bool EnsureFilePrinter();
std::string PrinterPortFile();

// What a PostScript file says about itself.
struct PostScriptPages {
    int pages = 0;                   // "%%Pages: n" of the trailer
    std::vector<std::string> marks;  // the page texts the test's painter passed through
    std::string orientation;         // "%%Orientation:"
    std::string paperSize;           // the "*PageSize" feature
};
PostScriptPages ReadPostScript(const std::string& path);
// The document title of PostScript text: its "%%Title: (...)" string, octal escapes read
// back into bytes ("" when there is none).
std::string PostScriptTitle(const std::string& ps);

// One printed page rendered in colour by Ghostscript and turned the way it reads: the
// test printer lays a landscape page ("%%Orientation: Landscape") on a portrait sheet,
// turned a quarter to the left, and the picture is turned back. Empty when Ghostscript
// gave nothing.
struct ColourPage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, top row first
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
ColourPage RenderPageAsItReads(const std::string& psPath, int page, int dpi);
// The pixels of `page` that `pick` takes, in the part of the sheet from the fractions
// (left, top) of its width and height to (right, bottom).
int PixelsIn(const ColourPage& page, double left, double top, double right, double bottom,
             const std::function<bool(uint32_t)>& pick);

// Renders the first page, turned the way it reads, to build/gallery/<name>.png with
// Ghostscript, when installed.
bool RenderFirstPageToGallery(const std::string& psPath, const std::string& name);

// One printed page rendered in grey levels by Ghostscript: the sheet at `dpi`, top row
// first, one byte a pixel (0 black, 255 white). Empty when Ghostscript gave nothing.
struct GrayPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    unsigned char At(int x, int y) const
    {
        return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]);
    }
};
GrayPage RenderPage(const std::string& psPath, int page, int dpi);

// The dark pixels (grey level below 100) of a sheet: inside the part that lies more than
// 2 % of the sheet's size in from every edge, and in the margins around it.
struct SheetInk {
    int inside = 0;
    int margins = 0;
};
SheetInk InkOf(const GrayPage& sheet);

// The PostScript that the test printer wrote made into the PDF that the real "Microsoft
// Print to PDF" writes, by Ghostscript, in place at `path`; false when it failed.
bool PostScriptToPdf(const std::string& path);

// The print dialog answered as a user would: the printer chosen, all pages or a range.
// Hand AnswerPrintDialog to ModalRecorder::Handler.
struct PrintDialogAnswer {
    bool cancel = false;
    bool range = false;
    WORD from = 0, to = 0;
    WORD proposedFrom = 0, proposedTo = 0;  // what the routine proposed
    DWORD flags = 0;
    HDC useDC = nullptr;  // a context to return instead of the printer's
};
INT_PTR AnswerPrintDialog(ZModalCall* call, PrintDialogAnswer* a);
