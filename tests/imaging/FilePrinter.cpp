/*
 * Installs a printer that writes PostScript to a file, then reads, renders or converts what was
 * printed. ReadPostScript takes the facts from the file's comment lines, while the rendering
 * functions and PostScriptToPdf go through RunGhostscript. That function starts a host program and
 * polls a callback until the output is whole; for pictures the callback is the parser itself,
 * which fills the caller's page once it succeeds. InkOf and PixelsIn then count pixels on such
 * pages. AnswerPrintDialog needs the printer to be installed, so EnsureFilePrinter has to come
 * first.
 */
#include "FilePrinter.h"

#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "Gallery.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZModalHook.h"

namespace {
// AnswerPrintDialog spells this name out again in an array of its own, so the two must change
// together.
constexpr const char* kPrinter = "Microsoft Print to PDF";
constexpr const char* kDriver = "Wine PostScript Driver";
}  // namespace

// Used as the port name at installation. A printer that is already installed keeps its port,
// because EnsureFilePrinter refreshes only its description file.
std::string PrinterPortFile() { return "C:\\zsuite-printed.ps"; }

bool EnsureFilePrinter()
{
    HANDLE h = nullptr;
    // A writable copy, since the printing functions take the name as a non-const pointer.
    char name[64];
    strcpy(name, kPrinter);
    if (OpenPrinterA(name, &h, nullptr)) {
        // A printer installed from an older description gets the current one.
        DWORD size = 0;
        // The first call has no buffer and only asks for the size. If that stays 0, `info` still
        // gets one byte, `known` is false, and the driver fields are never read.
        GetPrinterDriverA(h, nullptr, 2, nullptr, 0, &size);
        std::vector<BYTE> info(size ? size : 1);
        const bool known = size && GetPrinterDriverA(h, nullptr, 2, info.data(), size, &size);
        ClosePrinter(h);
        // The strings in this structure lie inside `info`, so they are valid only while that
        // buffer lives.
        const auto* driver = reinterpret_cast<const DRIVER_INFO_2A*>(info.data());
        const std::string ppd = HostToWindowsPath(ZSUITE_PRINTER_PPD);
        // Whole contents are compared, and the copy is made only when they differ. A printer whose
        // driver cannot be queried is accepted as it is.
        if (!known || !driver->pDataFile || ReadWholeFile(driver->pDataFile) == ReadWholeFile(ppd)) return true;
        return CopyFileA(ppd.c_str(), driver->pDataFile, FALSE) != 0;
    }
    char dir[MAX_PATH];
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir,
                                    &needed))
        return false;
    const std::string ppd = std::string(dir) + "\\zsuite-printer.ppd";
    if (!CopyFileA(HostToWindowsPath(ZSUITE_PRINTER_PPD).c_str(), ppd.c_str(), FALSE)) return false;
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                        APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2A info{};
    // A named string because pPortName points into it until AddPrinterA has returned.
    std::string port = PrinterPortFile();
    info.pPrinterName = name;
    info.pPortName = port.data();
    info.pDriverName = const_cast<char*>(kDriver);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!h) return false;
    ClosePrinter(h);
    return true;
}

std::string PostScriptTitle(const std::string& ps)
{
    const size_t at = ps.find("%%Title: (");
    if (at == std::string::npos) return "";
    std::string out;
    // Starts after the 10 characters of the prefix and ends at the first raw ')' or line end. A
    // parenthesis written as \051 does not end the title, because the test sees the backslash and
    // not the decoded byte.
    for (size_t i = at + 10; i < ps.size() && ps[i] != ')' && ps[i] != '\n'; ++i) {
        // A backslash and three octal digits become one byte: \202 gives 0x82. The extra step of
        // 3, with the loop's own, passes all four characters. A backslash without a digit after it
        // is copied as it stands.
        if (ps[i] == '\\' && i + 3 < ps.size() && std::isdigit(static_cast<unsigned char>(ps[i + 1]))) {
            out += static_cast<char>(std::stoi(ps.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += ps[i];
        }
    }
    return out;
}

PostScriptPages ReadPostScript(const std::string& path)
{
    PostScriptPages out;
    std::istringstream in(ReadWholeFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A header may defer the count with "(atend)"; such a line is skipped, so the number comes
        // from the trailer. rfind with position 0 tests only the start of the line.
        if (line.rfind("%%Pages:", 0) == 0 && line.find("atend") == std::string::npos) {
            out.pages = atoi(line.c_str() + 8);
        } else if (line.rfind("%%Orientation:", 0) == 0) {
            out.orientation = line.substr(15);
        } else if (line.rfind("%%BeginFeature: *PageSize ", 0) == 0) {
            // The 26 characters dropped are the prefix with its blank. If the feature occurs more
            // than once, the last one stays.
            out.paperSize = line.substr(26);
        } else if (line.rfind("%zsuite-page: ", 0) == 0) {
            out.marks.push_back(line.substr(14));
        }
    }
    return out;
}

namespace {

bool HaveGhostscript()
{
    const std::string gs = HostToWindowsPath("/usr/bin/gs");
    return !gs.empty() && FileExists(gs);
}

// Runs the host's Ghostscript on `input` (copied under a plain name beside the output)
// with `options`, writing `output`, and waits until `complete` says the output is whole:
// a host program has no handle to wait on.
bool RunGhostscript(const std::string& options, const std::string& input,
                    const std::string& output, const std::function<bool()>& complete)
{
    if (!HaveGhostscript()) return false;
    const std::string copy = output + ".in.ps";
    // An output left from an earlier run could make `complete` true before Ghostscript has written
    // anything.
    DeleteFileA(output.c_str());
    if (!CopyFileA(input.c_str(), copy.c_str(), FALSE)) return false;
    const std::string arguments = "-q -dSAFER -dBATCH -dNOPAUSE " + options + " \"-sOutputFile=" +
                                  WindowsToHostPath(output) + "\" \"" + WindowsToHostPath(copy) + "\"";
    bool done = StartHostProgram("/usr/bin/gs", arguments);
    // `complete` is asked repeatedly while the file may be half written, so it has to answer false
    // to partial output and bear being called again.
    if (done) done = PumpUntil(complete, 20000);
    // The copy goes whether the run succeeded or not.
    DeleteFileA(copy.c_str());
    return done;
}

// A binary PNM picture ("P5" grey or "P6" colour): the magic, width, height and 255
// (blank-separated, '#' comments between them), one blank, then the pixels, whole; the
// pixels' bytes and the size, or false.
bool ParsePnm(const std::string& bytes, const char* magic, int channels, int* width, int* height,
              std::string* pixels)
{
    // The read position, shared by all calls of `field`: each call skips blanks and comments,
    // returns the next word and leaves the position just behind it.
    size_t at = 0;
    auto field = [&]() -> std::string {
        for (;;) {
            while (at < bytes.size() && isspace(static_cast<unsigned char>(bytes[at]))) ++at;
            if (at >= bytes.size() || bytes[at] != '#') break;
            at = bytes.find('\n', at);
            if (at == std::string::npos) return std::string();
        }
        const size_t from = at;
        while (at < bytes.size() && !isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        return bytes.substr(from, at - from);
    };
    if (field() != magic) return false;
    // The three declarations are evaluated from left to right, which is the order of the fields in
    // the header.
    const int w = atoi(field().c_str()), h = atoi(field().c_str()), max = atoi(field().c_str());
    ++at;  // the one blank after the maximum
    const size_t size = size_t(w) * size_t(h) * size_t(channels);
    // Too few bytes usually means that the picture is still being written. The outputs are set
    // only after this test, so a caller can poll with the same page. A 2 by 3 colour picture needs
    // 2 * 3 * 3 = 18 bytes here.
    if (max != 255 || w <= 0 || h <= 0 || bytes.size() < at + size) return false;
    *width = w;
    *height = h;
    *pixels = bytes.substr(at, size);
    return true;
}

bool ParsePgm(const std::string& bytes, GrayPage* page)
{
    return ParsePnm(bytes, "P5", 1, &page->width, &page->height, &page->pixels);
}

// The colour pixels of a "P6" picture, turned a quarter to the right when `turn`: the
// left column becomes the top row.
bool ParsePpm(const std::string& bytes, bool turn, ColourPage* page)
{
    int w = 0, h = 0;
    std::string px;
    if (!ParsePnm(bytes, "P6", 3, &w, &h, &px)) return false;
    // A quarter turn swaps the sides. The new width is also the row length used when storing
    // pixels below, so it must be set first.
    page->width = turn ? h : w;
    page->height = turn ? w : h;
    page->rgb.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(px.data()) + (size_t(y) * w + x) * 3;
            const uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            // Turned, the pixel (x, y) goes to (h - 1 - y, x). With h = 3 the left column, y = 0,
            // 1, 2, lands in the top row at 2, 1, 0, so the bottom left corner becomes the top
            // left one.
            const int tx = turn ? h - 1 - y : x, ty = turn ? x : y;
            page->rgb[size_t(ty) * page->width + tx] = c;
        }
    return true;
}

}  // namespace

ColourPage RenderPageAsItReads(const std::string& psPath, int page, int dpi)
{
    const bool landscape = ReadPostScript(psPath).orientation == "Landscape";
    TempDir dir("gspage");
    const std::string ppm = dir.File("page.ppm");
    ColourPage out;
    const std::string options = "-sDEVICE=ppmraw -r" + std::to_string(dpi) + " -dFirstPage=" +
                                std::to_string(page) + " -dLastPage=" + std::to_string(page);
    // The result is not needed: without a whole picture `out` keeps its width of 0, which
    // RenderFirstPageToGallery tests for.
    RunGhostscript(options, psPath, ppm, [&] { return ParsePpm(ReadWholeFile(ppm), landscape, &out); });
    return out;
}

int PixelsIn(const ColourPage& page, double left, double top, double right, double bottom,
             const std::function<bool(uint32_t)>& pick)
{
    int n = 0;
    for (int y = int(top * page.height); y < int(bottom * page.height); ++y)
        for (int x = int(left * page.width); x < int(right * page.width); ++x) n += pick(page.At(x, y));
    return n;
}

bool RenderFirstPageToGallery(const std::string& psPath, const std::string& name)
{
    const ColourPage page = RenderPageAsItReads(psPath, 1, 50);
    if (page.width <= 0) return false;
    TestCanvas picture(page.width, page.height);
    BITMAPINFO info{};
    // The negative height marks the rows as top first, the order in which ColourPage holds them;
    // its 0x00RRGGBB values are already the 32-bit BI_RGB layout.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), page.width, -page.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBitsToDevice(picture.dc(), 0, 0, page.width, page.height, 0, 0, 0, page.height, page.rgb.data(), &info,
                      DIB_RGB_COLORS);
    return picture.Save(name);
}

// Unlike RenderPageAsItReads this does not turn the page, so a landscape page stays as it lies on
// the sheet.
GrayPage RenderPage(const std::string& psPath, int page, int dpi)
{
    TempDir dir("gspage");
    const std::string pgm = dir.File("page.pgm");
    GrayPage out;
    const std::string options = "-sDEVICE=pgmraw -r" + std::to_string(dpi) + " -dFirstPage=" +
                                std::to_string(page) + " -dLastPage=" + std::to_string(page);
    RunGhostscript(options, psPath, pgm, [&] { return ParsePgm(ReadWholeFile(pgm), &out); });
    return out;
}

SheetInk InkOf(const GrayPage& sheet)
{
    SheetInk ink;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            if (sheet.At(x, y) >= 100) continue;
            const double fx = static_cast<double>(x) / sheet.width, fy = static_cast<double>(y) / sheet.height;
            // The conditional chooses which counter is incremented. On a width of 100, columns 3
            // to 97 can count as inside; columns 2 and 98 lie exactly on the limits and belong to
            // the margins.
            ++(fx > 0.02 && fx < 0.98 && fy > 0.02 && fy < 0.98 ? ink.inside : ink.margins);
        }
    return ink;
}

bool PostScriptToPdf(const std::string& path)
{
    TempDir dir("gspdf");
    const std::string pdf = dir.File("out.pdf");
    // Whole: it ends with the end-of-file marker and has stopped growing.
    size_t seen = 0;
    // Keeps the last size in `seen`, so at least two calls must find the same size. The marker has
    // 5 characters, and the 8 leaves room for up to 3 bytes of line end after it.
    auto whole = [&] {
        const std::string bytes = ReadWholeFile(pdf);
        const size_t end = bytes.rfind("%%EOF");
        const bool settled = bytes.size() == seen;
        seen = bytes.size();
        Sleep(20);
        return settled && end != std::string::npos && end + 8 >= bytes.size();
    };
    // The file at `path` is overwritten only once the PDF is whole; if the conversion fails, it is
    // still the PostScript.
    return RunGhostscript("-sDEVICE=pdfwrite", path, pdf, whole) &&
           CopyFileA(pdf.c_str(), path.c_str(), FALSE) != 0;
}

INT_PTR AnswerPrintDialog(ZModalCall* call, PrintDialogAnswer* a)
{
    auto* pd = static_cast<PRINTDLGA*>(call->data);
    // Recorded before anything else, so the proposal is known even when the answer is to cancel.
    a->proposedFrom = pd->nFromPage;
    a->proposedTo = pd->nToPage;
    a->flags = pd->Flags;
    if (a->cancel) return FALSE;
    char name[] = "Microsoft Print to PDF";
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr)) return FALSE;
    // With no buffer and mode 0 the call returns the bytes needed, which can exceed
    // sizeof(DEVMODEA) because drivers append data of their own.
    const LONG size = DocumentPropertiesA(nullptr, printer, name, nullptr, nullptr, 0);
    // The dialog structure carries a global memory handle, not a pointer, so the block is locked
    // only while it is filled. It is left for the caller to free, as with the real dialog.
    pd->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd->hDevMode));
    DocumentPropertiesA(nullptr, printer, name, mode, nullptr, DM_OUT_BUFFER);
    mode->dmOrientation = DMORIENT_PORTRAIT;  // the user's own choice, to be overridden
    GlobalUnlock(pd->hDevMode);
    ClosePrinter(printer);
    pd->hDC = a->useDC ? a->useDC : CreateDCA(nullptr, name, nullptr, nullptr);
    // Without a range the flags and page numbers stay as the routine proposed them.
    if (a->range) {
        pd->Flags |= PD_PAGENUMS;
        pd->nFromPage = a->from;
        pd->nToPage = a->to;
    }
    return TRUE;
}
